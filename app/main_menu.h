// The main menu loop and the commands it carries out itself.
#pragma once

#include "club/program.h"

namespace pawnloft {

// Where the program goes on: the load of the club data, the welcome frame,
// the head of the main menu loop, or the end.
enum class Location { kLoadClubData, kWelcome, kMainMenu, kEnd };

// One pass of the main menu loop: the exit confirmation when InputText is
// "Q", otherwise the menu and the chosen command.
Location RunMainMenu(Program& p);

}  // namespace pawnloft
