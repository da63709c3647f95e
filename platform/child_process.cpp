#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/end_signal.h"
#include "platform/posix_io.h"

namespace pawnloft::platform {

namespace {

// Between fork and exec only async-signal-safe calls are made.  Signals
// come in blocked, so that none reaches the program's handlers in the child
// before they are reset to their defaults.
[[noreturn]] void RunChild(const ChildStart& start, char* const* argv, int quietFd, int reportFd) {
  bool ready = !start.ownSession || setsid() >= 0;
  struct sigaction defaults = {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
    sigaction(signalNumber, &defaults, nullptr);  // fails harmlessly for SIGKILL, SIGSTOP
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  if (ready && start.standardInput >= 0) ready = dup2(start.standardInput, STDIN_FILENO) >= 0;
  if (ready && quietFd >= 0) {
    ready = dup2(quietFd, STDOUT_FILENO) >= 0 && dup2(quietFd, STDERR_FILENO) >= 0;
  }
  if (ready) execv(argv[0], argv);
  const int failure = errno;
  (void)!write(reportFd, &failure, sizeof failure);
  _exit(127);
}

// Whether a child's wait status is that of an exit with status 0.
bool ExitedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

ChildOutcome OutcomeOf(bool succeeded) { return succeeded ? ChildOutcome::kSucceeded : ChildOutcome::kFailed; }

// The wait without a process descriptor: asked again every few
// milliseconds, as often as an emptied pipe is looked at.
ChildOutcome PollChildUntil(pid_t child, std::chrono::steady_clock::time_point deadline) {
  constexpr int kPauseMilliseconds = 10;
  for (;;) {
    if (EndSignalPending()) return ChildOutcome::kFailed;
    const bool timeIsUp = std::chrono::steady_clock::now() >= deadline;
    int status = 0;
    const pid_t waited = waitpid(child, &status, WNOHANG);
    if (waited == child) return OutcomeOf(ExitedWell(status));
    if (waited < 0 && errno != EINTR) return ChildOutcome::kFailed;
    if (timeIsUp) return ChildOutcome::kStillRunning;
    poll(nullptr, 0, kPauseMilliseconds);
  }
}

}  // namespace

StartedChild StartChild(const ChildStart& start) {
  if (start.arguments.empty()) return {.startError = EINVAL};
  std::vector<std::string> arguments = start.arguments;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  UniqueFd quiet;
  if (start.quiet) {
    quiet = UniqueFd(OpenPath("/dev/null", O_WRONLY));
    if (!quiet) return {.startError = errno};
  }
  // The child reports a failed exec through this pipe; a successful exec
  // closes it unseen.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return {.startError = errno};
  UniqueFd reportRead(report[0]);
  UniqueFd reportWrite(report[1]);

  // Started by a caller that ignores SIGCHLD, the program would have its
  // children reaped by the system, their exit status lost to the wait; it
  // has no use for the signal itself.
  signal(SIGCHLD, SIG_DFL);
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t child = fork();
  if (child == 0) RunChild(start, argv.data(), quiet.Get(), reportWrite.Get());
  const int forkError = errno;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (child < 0) return {.startError = forkError};

  reportWrite.Close();
  int childError = 0;
  ssize_t got;
  do {
    got = read(reportRead.Get(), &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof childError)) {
    WaitForChild(child);
    return {.startError = childError};
  }
  return {.id = child};
}

bool WaitForChild(pid_t child) {
  int status = 0;
  for (;;) {
    // Asked before each wait: a signal that came before it interrupts nothing.
    if (EndSignalPending()) return false;
    if (waitpid(child, &status, 0) == child) return ExitedWell(status);
    if (errno != EINTR) return false;
  }
}

ChildOutcome WaitForChildWithin(pid_t child, std::chrono::milliseconds patience) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + patience;
  // The child's descriptor becomes readable when it ends.
  const UniqueFd handle(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
  if (!handle) return PollChildUntil(child, deadline);
  for (;;) {
    if (EndSignalPending()) return ChildOutcome::kFailed;
    const auto left = std::max(std::chrono::milliseconds(0),
                               std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()));
    // Looked at once more when the time is up: a child that ended while the
    // program was stopped has not run over it.
    pollfd ended = {.fd = handle.Get(), .events = POLLIN, .revents = 0};
    const int ready = poll(&ended, 1, static_cast<int>(left.count()));
    if (ready > 0 || (ready < 0 && errno != EINTR)) return OutcomeOf(WaitForChild(child));
    if (ready == 0 && left.count() == 0) return ChildOutcome::kStillRunning;
  }
}

ChildChange AwaitChildChange(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, WUNTRACED | WCONTINUED) < 0) {
    if (errno != EINTR) return ChildChange::kEnded;  // no child to wait for
  }
  if (WIFSTOPPED(status)) return ChildChange::kStopped;
  return WIFCONTINUED(status) ? ChildChange::kContinued : ChildChange::kEnded;
}

bool ContinuedSinceItStopped(pid_t child) {
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(child), &info, WCONTINUED | WNOHANG | WNOWAIT) != 0) return false;
  return info.si_pid == child && info.si_code == CLD_CONTINUED;
}

}  // namespace pawnloft::platform
