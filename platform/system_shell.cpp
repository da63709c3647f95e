#include "platform/system_shell.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "core/failure.h"
#include "platform/child_process.h"
#include "platform/os_errors.h"
#include "platform/terminal_signals.h"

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

// A shell that ended without handing the terminal back (killed outright,
// say) leaves it to its own process group, gone now, or to a job it was
// running, orphaned now.  The program takes the terminal back, as a shell
// does when its job ends; it would otherwise stop at its next output.  The
// orphaned job is hung up, as the end of its terminal's session would: a
// read it was already waiting in would take the next key typed.  The shell
// the program runs under is never touched.
void TakeBackTheTerminal() {
  const pid_t owner = tcgetpgrp(STDIN_FILENO);
  if (owner <= 0 || owner == getpgrp() || owner == getpgid(getppid())) return;
  // Asked from outside the terminal's group, the change raises SIGTTOU unless
  // the signal is blocked.
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &ttou, &before);
  const bool taken = tcsetpgrp(STDIN_FILENO, getpgrp()) == 0;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // A group gone since may have left its number to another.
  if (!taken || kill(-owner, 0) != 0 || getsid(owner) != getsid(0)) return;
  kill(-owner, SIGHUP);
  kill(-owner, SIGCONT);  // a stopped job takes its hang-up only when continued
}

}  // namespace

// A bare name would be run from the current directory, which may hold
// anything.
std::string UserShellProgram() {
  const char* shell = std::getenv("SHELL");
  return shell != nullptr && *shell == '/' ? shell : "/bin/sh";
}

void SystemShell::RunInteractive() {
  const KeyboardSignalsIgnored whileTheShellRuns;
  // The terminal goes back to the program only if it had it: a program in
  // the background must not take it from the job in front.
  const bool terminalWasOurs = tcgetpgrp(STDIN_FILENO) == getpgrp();
  const StartedChild child = StartChild({.arguments = {program_}});
  if (child.startError != 0) Fail(StartErrorNumber(child.startError));
  // A stopped shell (its `suspend`, kill -STOP) leaves no one reading the
  // terminal.  The program stops as Ctrl+Z stops it, so that the shell it was
  // started from takes over.  Continued, it hands the terminal back to the
  // process group that had it (not every shell takes it back by itself) and
  // continues the shell.  A shell without job control stays in the
  // program's process group: Ctrl+Z stopped the program with it, and the
  // `fg` that continued the program continued it too, so that a shell seen
  // stopped may be going again already.
  for (;;) {
    const ChildChange change = AwaitChildChange(child.id);
    if (change == ChildChange::kEnded) break;
    if (change != ChildChange::kStopped) continue;
    if (!ContinuedSinceItStopped(child.id)) {
      const pid_t terminalOwner = tcgetpgrp(STDIN_FILENO);
      TerminalSignals::StopHere();
      if (terminalOwner > 0) tcsetpgrp(STDIN_FILENO, terminalOwner);
    }
    kill(child.id, SIGCONT);
  }
  if (terminalWasOurs) TakeBackTheTerminal();
}

}  // namespace pawnloft::platform
