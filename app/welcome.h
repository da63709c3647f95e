// The welcome frame at the top of the screen and the club date prompt.
#pragma once

#include "club/program.h"

namespace pawnloft {

void ShowWelcomeFrame(Program& p);

}  // namespace pawnloft
