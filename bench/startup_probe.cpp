// Start-up with a 500-member club, up to the first frame the program shows
// (the welcome frame waiting for the date), and the peak memory of the
// process at that moment.  The club is made by this program first; the
// measuring is done by a fresh run of it, so that making the club costs the
// measured process nothing.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "app/pawnloft.h"
#include "club/club_data_file.h"
#include "support/bench_club.h"

extern char** environ;

namespace pawnloft::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kPeakGoalMiB = 8;
constexpr char kMeasureOption[] = "--measure";

// The peak resident size of this process image.  getrusage's maxrss would
// also count the process that started it: the kernel carries that one's
// peak over the exec.
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

long MaxRssKiB() {
  rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int Measure(const char* directory) {
  const long entryKiB = PeakKiB();
  if (::chdir(directory) != 0) return 2;

  const Clock::time_point start = Clock::now();
  std::optional<double> firstFrameMs;
  long firstFrameKiB = 0;
  long firstFrameMaxRssKiB = 0;
  {
    LocalProgram local;
    local.console.OnKeyRequest([&](const platform::Frame&) {
      if (firstFrameMs) return;
      firstFrameMs = MillisecondsSince(start);
      firstFrameKiB = PeakKiB();
      firstFrameMaxRssKiB = MaxRssKiB();
    });
    try {
      RunPawnloft(local.program, kClubDirectory);
    } catch (const platform::ScriptEnded&) {
      // No keys: the run ends at the first frame.
    }
    if (!firstFrameMs || local.program.ClubInfo.memberCount != MemberCapacity) {
      std::fputs("the program did not show the club\n", stderr);
      return 1;
    }
  }

  const Clock::time_point readStart = Clock::now();
  const std::string bytes = ReadRawFile("club/pawnloft.dat");
  const double readMs = MillisecondsSince(readStart);

  const double peakMiB = static_cast<double>(firstFrameKiB) / 1024;
  std::printf("%-34s %9.3f ms   baseline (raw read of the club file) %7.3f ms   ratio %6.1f\n",
              "start-up to the first frame", *firstFrameMs, readMs, *firstFrameMs / readMs);
  std::printf("%-34s %9ld KiB  baseline (this probe at its start)   %7ld KiB  ratio %6.2f   goal <= %.0f MiB %s\n",
              "peak memory at the first frame", firstFrameKiB, entryKiB,
              static_cast<double>(firstFrameKiB) / static_cast<double>(entryKiB), kPeakGoalMiB,
              peakMiB <= kPeakGoalMiB ? "met" : "MISSED");
  std::printf("%-34s %9ld KiB  (getrusage, with the peak of the process that started it)\n",
              "maxrss at the first frame", firstFrameMaxRssKiB);
  return 0;
}

int MakeClubAndMeasure(const char* self) {
  ScratchDirectory scratch;
  {
    LocalProgram maker;
    FillClub(maker.program, MemberCapacity);
    SaveClubData(maker.program, kClubDirectory);
  }
  std::string directory = scratch.Path().string();
  char option[sizeof kMeasureOption];
  std::memcpy(option, kMeasureOption, sizeof option);
  std::string program = self;
  char* arguments[] = {program.data(), option, directory.data(), nullptr};

  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  if (::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environ) != 0) return 2;
  int status = 0;
  ::waitpid(child, &status, 0);
  std::printf("%-34s %9.3f ms   (the whole measuring process, from its start to its exit)\n",
              "process run", MillisecondsSince(start));
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace
}  // namespace pawnloft::bench

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], pawnloft::bench::kMeasureOption) == 0) {
    return pawnloft::bench::Measure(argv[2]);
  }
  return pawnloft::bench::MakeClubAndMeasure(argv[0]);
}
