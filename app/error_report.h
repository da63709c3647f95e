// The program's one recovery point: a failure that no local handler takes is
// shown at the bottom of the screen, and the main menu follows.
#pragma once

#include "club/program.h"
#include "core/failure.h"

namespace pawnloft {

// Shows the failure in the red report window and waits for a key.
void ErrorReport(Program& p, const Failure& failure);

}  // namespace pawnloft
