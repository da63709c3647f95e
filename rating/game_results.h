// The game-results command: results entered pair by pair or read from an
// auto-input file, each posted at once, and the closing menu that applies or
// drops the rating changes gathered meanwhile.
#pragma once

#include "club/program.h"

namespace pawnloft {

// The whole command, from clearing every member's pending changes to the end
// of the closing menu.
void GameResults(Program& p);

// Asks the points of the pair in p.game in the points window, asks again until
// they make a result, and posts it once the user confirms.  A pair of one
// member against itself is refused after its points were read.
void EnterGamePoints(Program& p);

}  // namespace pawnloft
