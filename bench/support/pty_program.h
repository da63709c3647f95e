// The built program run in a pseudo-terminal of 80 x 25 of its own, typed
// into and read from as a terminal emulator would, for figures of the real
// executable: the bytes it writes, its start-up time, its memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix_io.h"

namespace pawnloft::bench {

class PtyProgram {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `arguments` (the program first) in `directory` with TERM set to
  // `term`; the pseudo-terminal is its controlling terminal.
  PtyProgram(const std::vector<std::string>& arguments, const std::string& directory, const std::string& term);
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

// The built program, as the build names it.
const char* ProgramPath();

// A process's peak resident size so far, from /proc; 0 when it cannot be read.
long PeakKiBOf(pid_t pid);

}  // namespace pawnloft::bench
