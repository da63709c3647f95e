// The sort menu: reorders the whole member table by one field.  Member
// numbers are positions, so every member may get a new number.
#pragma once

#include "club/program.h"

namespace pawnloft {

// Shows the sort menu and sorts once by the chosen field.
void SortMenu(Program& p);

// Sorts members by text field SortKey (1 to 4), A to Z, letter case ignored.
void SortByText(Program& p);

// Asks for the rating block, then sorts members by its rating, points or
// games (SortKey 1 to 3 on entry), highest first.
void SortByNumber(Program& p);

}  // namespace pawnloft
