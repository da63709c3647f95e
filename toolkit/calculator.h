// The four-function calculator window of the main menu.
#pragma once

#include "toolkit/screen.h"

namespace pawnloft {

// Runs until Q; division by zero is failure 11, overflow failure 6.
void RunCalculator(Screen& screen);

}  // namespace pawnloft
