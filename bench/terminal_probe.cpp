// The real executable in a pseudo-terminal with a 500-member club: how long
// it takes to its first frame, its peak memory while it waits there, and how
// many bytes it writes for the first frames and for small changes.  A small
// change (the menu highlight moved, a character typed) should cost a few
// dozen bytes, never a repaint of the whole screen.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "club/club_data_file.h"
#include "support/bench_club.h"
#include "support/pty_program.h"

namespace pawnloft::bench {
namespace {

constexpr std::size_t kSmallChangeGoal = 64;
constexpr double kPeakGoalMiB = 8;
const std::string kClearScreen = "\x1b[2J";
const std::string kDown = "\x1b[B";

struct Step {
  const char* what;
  std::string keys;  // typed before the bytes are counted; none for the first frame
  bool small;        // a change of a few cells
};

int Run() {
  ScratchDirectory scratch;
  {
    LocalProgram maker;
    FillClub(maker.program, MemberCapacity);
    SaveClubData(maker.program, kClubDirectory);
  }
  testing_support::PtyProgram program({ProgramPath(), kClubDirectory}, scratch.Path().string(),
                                      {{"TERM", "xterm-256color"}});

  const Step steps[] = {
      {"welcome frame (full paint)", "", false},
      {"main menu over it (Enter)", "\r", false},
      {"menu highlight moved (Down)", kDown, true},
      {"menu highlight moved back (Up)", "\x1b[A", true},
      {"date window (I)", "i", false},
      {"first date key (clears the date)", "1", false},
      {"one character typed", "2", true},
      {"one more character typed", "-", true},
  };
  std::printf("%-36s %8s  %s\n", "terminal output", "bytes", "goal");
  for (const Step& step : steps) {
    program.Type(step.keys);
    const std::string bytes = program.ReadUntilQuiet();
    if (step.keys.empty()) {
      const double startMs =
          std::chrono::duration<double, std::milli>(program.LastOutput() - program.Started()).count();
      const long peakKiB = PeakKiBOf(program.Pid());
      const bool peakMet = static_cast<double>(peakKiB) / 1024 <= kPeakGoalMiB;
      std::printf("%-36s %8.1f ms (from the start to the last byte of the first frame)\n", "start-up in a terminal",
                  startMs);
      std::printf("%-36s %8ld KiB  <= %.0f MiB %s\n", "peak memory at the first frame", peakKiB, kPeakGoalMiB,
                  peakMet ? "met" : "MISSED");
    }
    std::string goal = "-";
    if (step.small) {
      const bool ok = bytes.size() <= kSmallChangeGoal && bytes.find(kClearScreen) == std::string::npos;
      goal = "<= " + std::to_string(kSmallChangeGoal) + ", no full repaint " + (ok ? "met" : "MISSED");
    }
    std::printf("%-36s %8zu  %s\n", step.what, bytes.size(), goal.c_str());
  }
  return 0;
}

}  // namespace
}  // namespace pawnloft::bench

int main() {
  try {
    return pawnloft::bench::Run();
  } catch (const std::exception& problem) {
    std::fprintf(stderr, "terminal probe: %s\n", problem.what());
    return 1;
  }
}
