// The auto-input file of the game results on any bytes, posted through the
// real dialogue into a small club whose names include ones whose history
// files are refused.  Whatever the file holds, every game posted adds one
// game to each of its two players and one well-formed line to each of their
// history files, and nothing else is written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text_reader.h"
#include "fuzz_check.h"
#include "fuzz_program.h"
#include "rating/game_results.h"
#include "records/game_record.h"

namespace pawnloft {
namespace {

constexpr char kGamesFile[] = "GAMES.TXT";
// A key for each refused game; the run ends when they run out.
constexpr int kSpareKeys = 64;

struct ClubMember {
  const char* name;
  float rating;
  float games;
};

// Names sharing beginnings, names whose history files are refused (the club
// file's own name, a separator), an unrated member and ratings at the edge
// of what a change may reach.
constexpr ClubMember kMembers[] = {
    {"Smith, Ann", 1500, 30},    {"Smith, Bob", 1620, 12},  {"Smithers", 0, 0},
    {"Pawnloft, Pat", 1400, 8},  {"Ward/Hill, Al", 1700, 5}, {"O'Neil, Sean", 2400, 60},
    {"Lee", 32000, 100},         {"\x9a" "nal, Ece", 1, 1},
};

void FillClub(Program& p) {
  p.ClubInfo.name = "Fuzz Chess Club";
  p.ClubInfo.date = "12-01-2026";
  p.ClubInfo.memberCount = static_cast<std::int16_t>(std::size(kMembers));
  for (std::size_t i = 0; i < std::size(kMembers); ++i) {
    Member& member = p.MemberTable[static_cast<int>(i) + 1];
    member.text[field::kName] = kMembers[i].name;
    member.number[field::kClubRating] = kMembers[i].rating;
    member.number[field::kClubGames] = kMembers[i].games;
  }
}

float GamesAdded(const Program& p) {
  float added = 0;
  for (std::size_t i = 0; i < std::size(kMembers); ++i) {
    added += p.MemberTable[static_cast<int>(i) + 1].number[field::kClubGames] - kMembers[i].games;
  }
  return added;
}

// The lines of all history files, each checked to read back as a record.
int HistoryLines(const CaseBlindFileSystem& files) {
  int lines = 0;
  for (const auto& [name, contents] : files.files) {
    if (name == kGamesFile) continue;
    FUZZ_REQUIRE(name.size() > 4 && name.substr(name.size() - 4) == ".DAT" && name != "PAWNLOFT.DAT");
    TextReader reader(contents);
    while (!reader.AtEnd()) {
      const GameRecord record = ReadGameRecord(reader);
      FUZZ_REQUIRE(record.type == "CLUB");
      ++lines;
    }
    FUZZ_REQUIRE(contents.size() >= 2 && contents.substr(contents.size() - 2) == "\r\n");
  }
  return lines;
}

}  // namespace
}  // namespace pawnloft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnloft;
  FuzzProgram run;
  FillClub(run.program);
  run.program.AutoInputFileName = kGamesFile;
  run.files.files[kGamesFile] = std::string(reinterpret_cast<const char*>(data), size);
  // AUTO as the first player, the file name as offered, normal games.
  run.console.Type("AUTO\r\rN");
  run.console.Type(std::string(kSpareKeys, 'x'));
  // No failure ends the command: a game whose change goes beyond 16 bits is
  // refused on its own, like a bad score.
  try {
    GameResults(run.program);
  } catch (const platform::ScriptEnded&) {
  }
  FUZZ_REQUIRE(static_cast<float>(HistoryLines(run.files)) == GamesAdded(run.program));
  return 0;
}
