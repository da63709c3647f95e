// Game results read from a text file of three lines per game: the first
// player's name (or its beginning), the second player's, and the first
// player's score.
#pragma once

#include <cstdint>
#include <string_view>

#include "club/program.h"

namespace pawnloft {

// Asks the file name (AutoInputFileName, kept for the next time) and the game
// type, then posts every game of the file without showing the changes.  A
// game that cannot be posted as it stands (a score that is not one number or
// is below 0, both names finding one member, or a name finding no member) is
// skipped and named to the user.  The file is read whole and the history
// file names of its games checked first: a file that ends inside a game
// (failure 62) or a game whose history file would be refused (failure 64)
// fails before any game of the file is posted.
void RunAutoInput(Program& p);

// The member whose name shares the longest beginning with `text`, letter case
// aside; the lowest number among equals; `defaultMember` when no name shares
// even the first character.
std::int16_t FindMemberByName(const Program& p, std::string_view text, std::int16_t defaultMember);

}  // namespace pawnloft
