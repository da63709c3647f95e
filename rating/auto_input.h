// Game results read from a text file of three lines per game: the first
// player's name (or its beginning), the second player's, and the first
// player's score.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "club/program.h"

namespace pawnloft {

// Asks the file name (AutoInputFileName, kept for the next time) and the game
// type, then posts every game of the file without showing the changes.  A
// game that cannot be posted as it stands (a score that is not one number or
// is below 0, both names finding one member, a name finding no member, or a
// rating or change that would go beyond 16 bits) is skipped and named to the
// user.  The file is read whole and the history
// file names of its games checked first: a file that cannot be found, ends
// inside a game or names a history file that would be refused is reported in
// the dialogue, and none of its games is posted.  A game whose history lines
// fail as they are written (a disk that fills) is reported with the games
// after it, none of them posted.
void RunAutoInput(Program& p);

// The members' names in upper case and in order, so that a file of many games
// finds each player without going through the whole table.  Made for one
// file: names that change afterwards are not seen.
class MemberNameFinder {
 public:
  explicit MemberNameFinder(const Program& p);

  // The member whose name shares the longest beginning with `text`, letter
  // case aside; the lowest number among equals; `defaultMember` when no name
  // shares even the first character.
  std::int16_t Find(std::string_view text, std::int16_t defaultMember) const;

 private:
  struct Entry {
    std::string name;
    std::int16_t member;
  };
  std::vector<Entry> sorted_;
};

}  // namespace pawnloft
