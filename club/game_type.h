// The "Game type" menu: normal (club) games or speed games.
#pragma once

#include "club/program.h"

namespace pawnloft {

// Sets GameKind to the rating block's column base and GameTypeWord to match:
// 1 and "CLUB" for "Normal", 4 and "SPEED" for "Speed".
void ChooseGameType(Program& p);

}  // namespace pawnloft
