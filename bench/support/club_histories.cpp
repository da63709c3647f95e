#include "support/club_histories.h"

#include <fstream>

#include "club/member_file_name.h"
#include "core/text.h"

namespace pawnloft::bench {
namespace {

// Every third member's file is spelt in capitals on disk.
bool SpeltInCapitals(int member) { return member % 3 == 0; }

}  // namespace

ClubWithHistories::ClubWithHistories() {
  Program& p = local.program;
  FillClub(p, MemberCapacity);
  p.DataDirectory = kClubDirectory;
  for (int member = 1; member <= MemberCapacity; ++member) {
    const std::string stem(RecordFileStem(p.MemberTable[member].Name()));
    const std::string path =
        std::string(kClubDirectoryOnDisk) + (SpeltInCapitals(member) ? UpperCase(stem) : stem) + ".DAT";
    std::ofstream(path, std::ios::binary) << "\"11-30-2026\",\" 1\",\"CLUB\",1500,\"Clark003, Bo\",1450,12\r\n";
    pathsOnDisk.push_back(path);
  }
}

int FirstPlayer(int game) { return game % MemberCapacity + 1; }
// Never the first player: 6 * game + 3 is odd, so never a multiple of 500.
int SecondPlayer(int game) { return (game * 7 + 3) % MemberCapacity + 1; }

int MemberOfAppend(int append) { return append % 2 == 0 ? FirstPlayer(append / 2) : SecondPlayer(append / 2); }

ClubWithHistories& SharedClubWithHistories() {
  static ClubWithHistories club;
  return club;
}

}  // namespace pawnloft::bench
