// The menu selector: items laid out in columns from the cursor, a highlight
// moved with the cursor keys, a choice by letter or Enter.
#pragma once

#include <array>
#include <string>

#include "toolkit/screen.h"

namespace pawnloft {

// Entries 1..20 are a menu's items; entry 0 is never used and the list ends at
// the first empty entry.
using MenuItemList = std::array<std::string, 21>;

// Returns the chosen item's first letter in capitals.  The cursor must stand
// where the first item's "(" goes and the colours be the window's.
std::string ChooseFromMenu(Screen& screen, const MenuItemList& items);

}  // namespace pawnloft
