// A 500-member club on disk with a history file for every member, some of
// them spelt in capitals, shared by every benchmark that appends game records
// (in the shared scratch directory, which is the current one).
#pragma once

#include <string>
#include <vector>

#include "support/bench_club.h"

namespace pawnloft::bench {

struct ClubWithHistories {
  ClubWithHistories();

  ScratchDirectory& scratch = SharedScratchDirectory();
  LocalProgram local;
  // The history files as they are spelt on disk, by member number from 1.
  std::vector<std::string> pathsOnDisk;
};

ClubWithHistories& SharedClubWithHistories();

// The games every append benchmark posts, 10,000 of them among the 500
// members: the two players of game `game`, never the same member.
inline constexpr int kBenchGames = 10'000;
int FirstPlayer(int game);
int SecondPlayer(int game);

// The same games as 20,000 appends, two a game with the first player's
// first: the member whose history file append `append` goes to.  So the bare
// loop opens the very files the program opens, in the same order.
int MemberOfAppend(int append);

}  // namespace pawnloft::bench
