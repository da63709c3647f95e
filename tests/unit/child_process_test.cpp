#include "platform/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string_view>
#include <vector>

#include "platform/posix_io.h"
#include "platform/terminal_signals.h"
#include "support/child_run.h"
#include "support/temporary_directory.h"

namespace pawnloft::platform {
namespace {

using std::chrono::milliseconds;
using testing_support::ChecksInChild;

StartedChild Start(std::vector<std::string> arguments) {
  ChildStart start;
  start.arguments = std::move(arguments);
  return StartChild(start);
}

// Waits, without reaping it, until the child has ended.
void AwaitEnd(pid_t child) {
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
}

// A child that ended before the wait began, as while the program was
// stopped, is taken as it ended, though the patience is gone by then.
TEST(WaitForChildWithin, TellsHowAChildEndedEvenWithNoTimeLeft) {
  struct Case {
    const char* program;
    ChildOutcome expected;
  };
  for (const Case& c : {Case{"/bin/true", ChildOutcome::kSucceeded}, Case{"/bin/false", ChildOutcome::kFailed}}) {
    const StartedChild child = Start({c.program});
    ASSERT_EQ(child.startError, 0) << c.program;
    AwaitEnd(child.id);
    EXPECT_EQ(WaitForChildWithin(child.id, milliseconds(0)), c.expected) << c.program;
  }
}

// A caller that ignored SIGCHLD would have the system reap the children
// unseen; their exit status is still told.
TEST(WaitForChild, TellsHowAChildEndedThoughTheCallerIgnoredItsEnd) {
  const int checks = ChecksInChild([] {
    ::signal(SIGCHLD, SIG_IGN);
    for (const char* program : {"/bin/true", "/bin/false"}) {
      const StartedChild child = Start({program});
      EXPECT_EQ(child.startError, 0) << program;
      EXPECT_EQ(WaitForChild(child.id), program == std::string_view("/bin/true")) << program;
    }
    return true;
  });
  EXPECT_EQ(checks, 0);
}

TEST(WaitForChildWithin, LeavesAChildStillRunningOnceThePatienceIsGone) {
  const StartedChild child = Start({"/bin/sleep", "60"});
  ASSERT_EQ(child.startError, 0);
  EXPECT_EQ(WaitForChildWithin(child.id, milliseconds(100)), ChildOutcome::kStillRunning);
  ::kill(child.id, SIGKILL);
  EXPECT_EQ(WaitForChildWithin(child.id, milliseconds(10'000)), ChildOutcome::kFailed);
}

// Takes every descriptor the process may still open, under a small limit,
// into `taken`; false when the limit cannot be set.
bool TakeEveryDescriptor(std::vector<UniqueFd>& taken) {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return false;
  files.rlim_cur = 64;
  if (::setrlimit(RLIMIT_NOFILE, &files) != 0) return false;
  const auto takeOne = [] { return UniqueFd(::open("/dev/null", O_RDONLY)); };
  for (UniqueFd fd = takeOne(); fd; fd = takeOne()) taken.push_back(std::move(fd));
  return errno == EMFILE;
}

// With every descriptor taken (or on a system without process descriptors)
// the wait asks after the child instead, and still gives up on time.
TEST(WaitForChildWithin, WithoutADescriptorToSpareStillTellsHowAChildEndedAndGivesUp) {
  EXPECT_EQ(ChecksInChild([] {
              const StartedChild succeeding = Start({"/bin/true"});
              const StartedChild failing = Start({"/bin/false"});
              const StartedChild running = Start({"/bin/sleep", "5"});
              AwaitEnd(succeeding.id);
              AwaitEnd(failing.id);
              std::vector<UniqueFd> taken;
              if (!TakeEveryDescriptor(taken)) return false;
              EXPECT_EQ(WaitForChildWithin(succeeding.id, milliseconds(0)), ChildOutcome::kSucceeded);
              EXPECT_EQ(WaitForChildWithin(failing.id, milliseconds(0)), ChildOutcome::kFailed);
              EXPECT_EQ(WaitForChildWithin(running.id, milliseconds(100)), ChildOutcome::kStillRunning);
              ::kill(running.id, SIGKILL);
              EXPECT_EQ(WaitForChildWithin(running.id, milliseconds(10'000)), ChildOutcome::kFailed);
              return true;
            }),
            0);
}

// Once a signal has asked the program to end, the wait gives up at once and
// leaves the child to finish on its own, whether it watches the child's
// descriptor or asks after the child.  In a child: the signal's note stays for
// the rest of the process.
TEST(WaitForChildWithin, GivesUpAtOnceWhenTheProgramIsToEnd) {
  for (const bool withoutDescriptors : {false, true}) {
    SCOPED_TRACE(withoutDescriptors ? "asking after the child" : "watching its descriptor");
    EXPECT_EQ(ChecksInChild([&] {
                const UniqueFd terminal(::open("/dev/null", O_RDWR));
                const TerminalSignals signals(terminal.Get(), terminal.Get(), termios{}, "");
                const StartedChild running = Start({"/bin/sleep", "60"});
                if (running.startError != 0) return false;
                std::vector<UniqueFd> taken;
                if (withoutDescriptors && !TakeEveryDescriptor(taken)) return false;
                ::raise(SIGTERM);
                const auto began = std::chrono::steady_clock::now();
                EXPECT_EQ(WaitForChildWithin(running.id, milliseconds(10'000)), ChildOutcome::kFailed);
                EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
                taken.clear();
                EXPECT_FALSE(testing_support::HasEnded(running.id));
                ::kill(running.id, SIGKILL);
                return true;
              }),
              0);
  }
}

// A child that is no longer there to be waited for (reaped already) is no
// print job still running: the wait fails at once instead of using up its
// patience.
TEST(WaitForChildWithin, FailsAtOnceForAChildAlreadyReaped) {
  const StartedChild child = Start({"/bin/true"});
  ASSERT_EQ(child.startError, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child.id, &status, 0), child.id);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForChildWithin(child.id, milliseconds(10'000)), ChildOutcome::kFailed);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
}

// A command the program starts (a print job, the shell) gets none of the
// program's descriptors: its files and the pipe its signals are noted in
// close on exec, which is also how the program tells them from the ones it
// was started with.  In a child: the signals are the process's.
TEST(StartChild, ACommandGetsNoneOfTheProgramsDescriptors) {
  const testing_support::TemporaryDirectory dir;
  const auto descriptorsOfACommand = [&] {
    const StartedChild child = Start({"/bin/sh", "-c", "ls /proc/self/fd > " + (dir / "listed")});
    EXPECT_EQ(child.startError, 0);
    EXPECT_TRUE(WaitForChild(child.id));
    return dir.ReadFile("listed");
  };
  EXPECT_EQ(ChecksInChild([&] {
              const std::string before = descriptorsOfACommand();
              const UniqueFd terminal(OpenPath("/dev/null", O_RDWR));
              const TerminalSignals signals(terminal.Get(), terminal.Get(), termios{}, "");
              const UniqueFd file(OpenPath(dir / "club.dat", O_WRONLY | O_CREAT, 0600));
              if (!terminal || !file) return false;
              EXPECT_EQ(descriptorsOfACommand(), before);
              return true;
            }),
            0);
}

}  // namespace
}  // namespace pawnloft::platform
