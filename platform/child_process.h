// Starting other programs (the user's shell, a print spooler) without a shell
// command line built by the program: the arguments go to exec as they are.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace pawnloft::platform {

struct ChildStart {
  std::vector<std::string> arguments;  // arguments[0] is the program's path
  int standardInput = -1;              // a descriptor for the child's 0, or -1 to share ours
  bool quiet = false;                  // child's output and error output go to /dev/null
  // The child leads a session of its own, without the terminal: the keys
  // that send signals (Ctrl+C, Ctrl+Z, Ctrl+\) and a hang-up of the terminal
  // do not reach it, and it cannot stop to read the terminal.
  bool ownSession = false;
};

struct StartedChild {
  pid_t id = -1;
  int startError = 0;  // errno when no process could be made or exec failed
};

// Forks and execs; the child starts with default signal dispositions and an
// empty signal mask.  SIGCHLD goes back to its default in the program too.
StartedChild StartChild(const ChildStart& start);

// Waits for the child to end; true when it exited with status 0.  Gives up,
// with false, once a signal asks the program to end (platform/end_signal.h):
// the child is left to finish on its own.
bool WaitForChild(pid_t child);

enum class ChildOutcome { kSucceeded, kFailed, kStillRunning };

// WaitForChild for at most `patience`; a child still running then is left
// as it is, for the caller to deal with.  Once a signal asks the program to
// end, kFailed with the child left to finish on its own.  Without a process
// descriptor for the child (an old kernel, a container that forbids them, no
// descriptor to spare) the child is asked after at short intervals instead.
ChildOutcome WaitForChildWithin(pid_t child, std::chrono::milliseconds patience);

enum class ChildChange { kEnded, kStopped, kContinued };

// Waits until the child ends, stops or is continued, however long that
// takes.
ChildChange AwaitChildChange(pid_t child);

// Whether the child, seen stopped, has been continued since; the report of
// it is left for the next AwaitChildChange.
bool ContinuedSinceItStopped(pid_t child);

}  // namespace pawnloft::platform
