#include "app/edit_menu.h"

#include "club/member_editing.h"
#include "core/failure.h"
#include "rating/game_results.h"
#include "toolkit/menu.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

// Draws the menu and leaves the letter of the chosen item in InputText.
void ChooseFromEditMenu(Program& p) {
  ClearWindow(p.screen, 1, 80, 6, 25, 0);
  DrawBox(p.screen, {41, 80, 6, 12, 4, 7});
  p.screen.MoveTo(6, 51);
  p.screen.Write("Edit menu");
  p.screen.MoveTo(7, 45);
  p.MenuItems = {"", "Quit", "Game results", "New member", "Delete member", "Edit member"};
  p.InputText = ChooseFromMenu(p.screen, p.MenuItems);
}

}  // namespace

void EditMenu(Program& p) {
  InSection(2000, [&] {
    for (;;) {
      ChooseFromEditMenu(p);
      const std::string letter = p.InputText;
      if (letter == "Q") {
        p.InputText.clear();
        ClearWindow(p.screen, 41, 80, 6, 12, 0);
        return;
      }
      if (letter == "G") GameResults(p);
      if (letter == "N") AddMembers(p);
      if (letter == "D") DeleteMember(p);
      if (letter == "E") EditMembers(p);
    }
  });
}

}  // namespace pawnloft
