// 10,000 games among the 500 members of a club posted from one auto-input
// file through the game-results command, as the secretary does after a
// tournament: each game finds both players by name, rates them and appends
// to both history files.  The baseline is the bare loop of the same 20,000
// appends (AppendLinesRaw).
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "comparison.h"
#include "rating/game_results.h"
#include "support/club_histories.h"

namespace pawnloft::bench {
namespace {

constexpr char kGamesFile[] = "games.txt";

void WriteGamesFile(const Program& p) {
  static constexpr const char* kScores[] = {"1", ".5", "0"};
  std::ofstream file(kGamesFile, std::ios::binary);
  for (int game = 0; game < kBenchGames; ++game) {
    file << p.MemberTable[FirstPlayer(game)].Name() << "\r\n"
         << p.MemberTable[SecondPlayer(game)].Name() << "\r\n"
         << kScores[game % 3] << "\r\n";
  }
}

void PostAutoInputFile(benchmark::State& state) {
  ClubWithHistories& club = SharedClubWithHistories();
  Program& p = club.local.program;
  WriteGamesFile(p);
  SettleDisk();
  for (auto _ : state) {
    // AUTO as the first player, the file, normal games; then Enter to quit
    // the pairs, and the closing menu left with "Abort ratings change": every
    // game is posted by then, and the club save that "Set new ratings" would
    // add (measured on its own, with its syncs) stays out of the figure.
    p.AutoInputFileName = kGamesFile;
    club.local.console.Type("AUTO\r\rN\rA");
    GameResults(p);
    if (club.local.console.KeysLeft() != 0) throw std::runtime_error("the command ended early");
  }
  state.SetItemsProcessed(state.iterations() * kBenchGames);
}
BENCHMARK(PostAutoInputFile)->Unit(benchmark::kMillisecond);

const bool registered = Compare({"10,000 auto-input games", "PostAutoInputFile", "AppendLinesRaw", 1.3});

}  // namespace
}  // namespace pawnloft::bench
