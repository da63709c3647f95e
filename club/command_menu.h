// The small command menus below the main menu: a framed window of items, run
// until "Quit" is chosen.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "club/program.h"
#include "toolkit/window.h"

namespace pawnloft {

struct MenuCommand {
  std::string_view item;  // its first letter chooses it
  std::function<void()> run;
};

struct CommandMenu {
  TextWindow window;
  int titleColumn;  // the title stands on the top border
  std::string_view title;
  bool clearOnQuit;  // blank the window again when leaving
  std::vector<MenuCommand> commands;  // "Quit" comes first by itself
};

// Redraws rows 6 to 25 and the menu after every command.  Returns with "Q"
// in InputText.
void RunCommandMenu(Program& p, const CommandMenu& menu);

}  // namespace pawnloft
