#include "club/command_menu.h"

#include <algorithm>

#include "toolkit/menu.h"
#include "toolkit/window.h"

namespace pawnloft {

void RunCommandMenu(Program& p, const CommandMenu& menu) {
  for (;;) {
    ClearWindow(p.screen, 1, 80, 6, 25, 0);
    DrawTitledBox(p.screen, menu.window, menu.titleColumn, menu.title);
    // The items start one row below the top edge, behind three blank columns.
    p.screen.MoveTo(menu.window.top + 1, menu.window.left + 4);
    p.MenuItems = {};
    p.MenuItems[1] = "Quit";
    for (std::size_t i = 0; i < menu.commands.size(); ++i) p.MenuItems[i + 2] = menu.commands[i].item;
    p.InputText = ChooseFromMenu(p.screen, p.MenuItems);
    if (p.InputText == "Q") break;
    // The command may leave any key in InputText, so the choice is made first.
    const auto chosen = std::find_if(menu.commands.begin(), menu.commands.end(), [&](const MenuCommand& command) {
      return command.item.substr(0, 1) == p.InputText;
    });
    if (chosen != menu.commands.end()) chosen->run();
  }
  const TextWindow& w = menu.window;
  if (menu.clearOnQuit) ClearWindow(p.screen, w.left, w.right, w.top, w.bottom, 0);
}

}  // namespace pawnloft
