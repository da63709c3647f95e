#include "platform/system_shell.h"

#include <signal.h>

#include <cstdlib>

#include "core/failure.h"
#include "platform/child_process.h"
#include "platform/os_errors.h"

namespace pawnloft::platform {

namespace {

// While the shell runs, Ctrl+C and Ctrl+\ typed at it reach the program too;
// they are meant for the shell alone.
class KeyboardSignalsIgnored {
 public:
  KeyboardSignalsIgnored() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~KeyboardSignalsIgnored() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
  KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

 private:
  struct sigaction interrupt_ = {};
  struct sigaction quit_ = {};
};

}  // namespace

std::string UserShellProgram() {
  const char* shell = std::getenv("SHELL");
  return shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
}

void SystemShell::RunInteractive() {
  const KeyboardSignalsIgnored whileTheShellRuns;
  const StartedChild child = StartChild({.arguments = {program_}});
  if (child.startError != 0) Fail(StartErrorNumber(child.startError));
  WaitForChild(child.id);
}

}  // namespace pawnloft::platform
