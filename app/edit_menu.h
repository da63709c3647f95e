// The edit menu: game results, new members, deleting and editing members.
#pragma once

#include "club/program.h"

namespace pawnloft {

// Runs the menu until its Quit item is chosen; InputText is left empty so
// that the main menu does not take the Quit letter for its own.
void EditMenu(Program& p);

}  // namespace pawnloft
