#include "platform/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string_view>
#include <vector>

#include "platform/posix_io.h"
#include "support/child_run.h"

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

// With every descriptor taken (or on a system without process descriptors)
// the wait asks after the child instead, and still gives up on time.
TEST(WaitForChildWithin, WithoutADescriptorToSpareStillTellsHowAChildEndedAndGivesUp) {
  EXPECT_EQ(ChecksInChild([] {
              const StartedChild succeeding = Start({"/bin/true"});
              const StartedChild failing = Start({"/bin/false"});
              const StartedChild running = Start({"/bin/sleep", "5"});
              AwaitEnd(succeeding.id);
              AwaitEnd(failing.id);
              rlimit files{};
              if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return false;
              files.rlim_cur = 64;
              if (::setrlimit(RLIMIT_NOFILE, &files) != 0) return false;
              std::vector<UniqueFd> taken;
              const auto takeOne = [] { return UniqueFd(::open("/dev/null", O_RDONLY)); };
              for (UniqueFd fd = takeOne(); fd; fd = takeOne()) taken.push_back(std::move(fd));
              if (errno != EMFILE) return false;
              EXPECT_EQ(WaitForChildWithin(succeeding.id, milliseconds(0)), ChildOutcome::kSucceeded);
              EXPECT_EQ(WaitForChildWithin(failing.id, milliseconds(0)), ChildOutcome::kFailed);
              EXPECT_EQ(WaitForChildWithin(running.id, milliseconds(100)), ChildOutcome::kStillRunning);
              ::kill(running.id, SIGKILL);
              EXPECT_EQ(WaitForChildWithin(running.id, milliseconds(10'000)), ChildOutcome::kFailed);
              return true;
            }),
            0);
}

}  // namespace
}  // namespace pawnloft::platform
