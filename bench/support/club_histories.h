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

}  // namespace pawnloft::bench
