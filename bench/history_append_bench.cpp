// 20,000 game records appended to the history files of a 500-member club, as
// a long run of posted games does, against a bare loop that opens, appends
// one line and closes.  Some files are spelt on disk in another letter case
// than the program asks for, and the data directory is named in capitals.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "comparison.h"
#include "records/game_record.h"
#include "support/club_histories.h"

namespace pawnloft::bench {
namespace {

constexpr int kAppends = 2 * kBenchGames;

ClubWithHistories& Club() { return SharedClubWithHistories(); }

void AppendGameRecords(benchmark::State& state) {
  Program& p = Club().local.program;
  SettleDisk();
  for (auto _ : state) {
    for (int game = 0; game < kBenchGames; ++game) {
      const float share = game % 2 == 0 ? 1.0f : 0.5f;
      const auto change = static_cast<std::int16_t>(game % 40 - 20);
      AppendGameRecords(p, {static_cast<std::int16_t>(FirstPlayer(game)), share, change},
                        {static_cast<std::int16_t>(SecondPlayer(game)), 1.0f - share,
                         static_cast<std::int16_t>(-change)});
    }
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(AppendGameRecords)->Unit(benchmark::kMillisecond);

void AppendLinesRaw(benchmark::State& state) {
  const std::vector<std::string>& paths = Club().pathsOnDisk;
  const std::string line = "\"12-23-2026\",\" 1\",\"CLUB\",1500,\"Adams001, John\",1600,20\r\n";
  SettleDisk();
  for (auto _ : state) {
    for (int append = 0; append < kAppends; ++append) {
      const int fd = ::open(paths[static_cast<std::size_t>(MemberOfAppend(append) - 1)].c_str(),
                            O_WRONLY | O_CREAT | O_APPEND, 0666);
      if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        throw std::runtime_error("cannot append");
      }
      ::close(fd);
    }
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(AppendLinesRaw)->Unit(benchmark::kMillisecond);

const bool registered = Compare({"20,000 history appends", "AppendGameRecords", "AppendLinesRaw", 0});

}  // namespace
}  // namespace pawnloft::bench
