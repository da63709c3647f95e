// Runs a piece of a test in a forked child, for process-wide settings (a
// file-size limit, another user) that must not touch the rest of the run.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace pawnloft::testing_support {

// The value `body` returns in the child (0..255), or 128 + the signal that
// ended it.  Failures and exceptions in the child give 255.
int ExitCodeInChild(const std::function<int()>& body);

struct ProgramRun {
  int exitStatus = 0;  // as ExitCodeInChild gives it
  std::string output;
  std::string errors;
};

// Runs `arguments` (the program, found on PATH, and its arguments) with its
// standard input from /dev/null and its output and error output collected.
ProgramRun RunProgram(const std::vector<std::string>& arguments);

// What ChecksInChild gives when the child found it cannot do its part here.
inline constexpr int kCannotRunHere = 254;

// Runs `body`, test checks and all, in a forked child that prints its failed
// checks as the test would.  0 when every check passed, 1 when one failed,
// kCannotRunHere when `body` returned false.
int ChecksInChild(const std::function<bool()>& body);

// ChecksInChild for one case of a table: the child's failed checks fail the
// test, and a case that cannot run here is remembered in `notRun` so that the
// test can skip once the others have run.
void CheckCaseInChild(const char* what, const std::function<bool()>& body, const char*& notRun);

// The soft limit on the size of the files this process writes: a write
// beyond it fails as on a full disk.  Lifting it goes back to the hard limit.
void LimitFileSize(unsigned long bytes);
void LiftFileSizeLimit();

// Whether process `pid` has ended; a zombie has, and waits only for its
// reaper.
bool HasEnded(int pid);

// Polls until `condition` holds; false after `timeout`.
bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Switches the current process to the unprivileged user "nobody" when it runs
// as root; false when that is refused.
bool LeaveRoot();

}  // namespace pawnloft::testing_support
