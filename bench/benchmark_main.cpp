// Runs the benchmarks, then prints each comparison: the program's time, the
// baseline's, and their ratio against its goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "comparison.h"
#include "platform/posix_io.h"

namespace pawnloft::bench {
namespace {

// Fits "club data load (lines converted)", which is exactly 32 characters; a longer title is not
// cut but pushes its row out of line.
constexpr int kTitleWidth = 32;

// Google Benchmark 1.8 replaced a run's error_occurred flag with skipped.
template <typename RunType>
bool Failed(const RunType& run) {
  // The test depends on the template parameter, so a library without the member selects the other
  // branch instead of failing to compile.
  if constexpr (requires { run.skipped; }) {
    return run.skipped != decltype(run.skipped){};
  } else {
    return run.error_occurred;
  }
}

// Gathers times while the benchmarks run and prints the comparisons in Finalize, which the library
// calls after the last run, when both sides of a pair are known.
class ComparingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Leaving out runs with no iterations also keeps the division below from dividing by zero.
      if (Failed(run) || run.iterations == 0) continue;
      // With repetitions the median stands for the benchmark.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median) {
        // Seconds per iteration, whatever unit the benchmark displays: 2 s over 400 iterations is
        // stored as 0.005. Repetitions share one key, so the median, reported after them, replaces
        // their figures.
        seconds_[run.run_name.str()] = run.real_accumulated_time / static_cast<double>(run.iterations);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-*s %14s %14s %8s %s\n", kTitleWidth, "comparison", "program", "baseline", "ratio", "goal");
    for (const Comparison& comparison : Comparisons()) Print(comparison);
  }

 private:
  void Print(const Comparison& comparison) const {
    const auto program = seconds_.find(comparison.program);
    const auto baseline = seconds_.find(comparison.baseline);
    if (program == seconds_.end() || baseline == seconds_.end()) return;  // filtered out
    // With 3 ms against 2 ms the ratio is 1.50, which a goal of 2.0 reports as "<= 2.0 met"; a
    // goal of 0 leaves the dash.
    const double ratio = program->second / baseline->second;
    std::string goal = "-";
    if (comparison.goal > 0) {
      char text[64];
      std::snprintf(text, sizeof text, "<= %.1f %s", comparison.goal, ratio <= comparison.goal ? "met" : "MISSED");
      goal = text;
    }
    std::printf("%-*s %14s %14s %8.2f %s\n", kTitleWidth, comparison.title.c_str(), Duration(program->second).c_str(),
                Duration(baseline->second).c_str(), ratio, goal.c_str());
  }

  static std::string Duration(double seconds) {
    char text[32];
    // 0.005 s prints as "5.00 ms", 0.0005 s as "500.0 us".
    if (seconds >= 1e-3) {
      std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else {
      std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    }
    return text;
  }

  std::map<std::string, double> seconds_;
};

}  // namespace
}  // namespace pawnloft::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // As the program's own start does.
  pawnloft::platform::IgnoreWriteSignals();
  pawnloft::bench::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
