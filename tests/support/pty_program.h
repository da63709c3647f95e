// A program run in a pseudo-terminal of 80 x 25 of its own, typed into and
// read from as a terminal emulator would, with nothing else in between: the
// figures of the real executable (the bytes it writes, its start-up time,
// its memory), and what it does where no terminal emulator or shell looks
// after it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix_io.h"

namespace pawnloft::testing_support {

class PtyProgram {
 public:
  using Clock = std::chrono::steady_clock;

  using Settings = std::vector<std::pair<std::string, std::string>>;

  // Starts `arguments` (the program first) in `directory`, in a session of
  // its own whose controlling terminal is the pseudo-terminal, with this
  // process's environment and `settings` (TERM among them) in place of the
  // variables they name.
  PtyProgram(const std::vector<std::string>& arguments, const std::string& directory, const Settings& settings);
  // Ends the program with SIGTERM if it still runs.
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  void Type(std::string_view bytes);

  // What the program writes until it has written nothing for `quiet` (or
  // has ended, or `limit` has passed).
  std::string ReadUntilQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                             std::chrono::milliseconds limit = std::chrono::seconds(10));
  // When the program was started, and when the last byte read came.
  Clock::time_point Started() const { return started_; }
  Clock::time_point LastOutput() const { return lastOutput_; }

  pid_t Pid() const { return pid_; }

 private:
  platform::UniqueFd master_;
  pid_t pid_ = -1;
  Clock::time_point started_;
  Clock::time_point lastOutput_;
};

}  // namespace pawnloft::testing_support
