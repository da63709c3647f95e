// Stand-ins for the services a test cannot use for real: the date, the
// printer and the user's shell.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace pawnloft::testing_support {

class FixedClock : public platform::Clock {
 public:
  explicit FixedClock(std::string today) : today_(std::move(today)) {}
  std::string Today() override { return today_; }

 private:
  std::string today_;
};

// Keeps what was printed; can be made to fail like a printer that is off,
// or like a spooler that takes the job and then fails to print it.
class RecordingPrinter : public platform::Printer {
 public:
  void Write(std::string_view bytes) override;
  void EndJob() override;

  void FailWith(int errorNumber) { failure_ = errorNumber; }
  void FailJobsWith(int errorNumber) { jobFailure_ = errorNumber; }
  const std::string& Printed() const { return printed_; }
  // What each job that was ended held.
  const std::vector<std::string>& Jobs() const { return jobs_; }

 private:
  std::string printed_;
  std::vector<std::string> jobs_;
  std::size_t jobStart_ = 0;
  std::optional<int> failure_;
  std::optional<int> jobFailure_;
  bool jobOpen_ = false;
};

class RecordingShell : public platform::Shell {
 public:
  void RunInteractive() override;

  void FailWith(int errorNumber) { failure_ = errorNumber; }
  // Called while the shell "runs", to look at the program at that moment.
  void WhileRunning(std::function<void()> observer) { observer_ = std::move(observer); }
  int Runs() const { return runs_; }

 private:
  std::optional<int> failure_;
  std::function<void()> observer_;
  int runs_ = 0;
};

}  // namespace pawnloft::testing_support
