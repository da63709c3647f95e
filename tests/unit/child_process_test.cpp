#include "platform/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>

namespace pawnloft::platform {
namespace {

using std::chrono::milliseconds;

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

TEST(WaitForChildWithin, LeavesAChildStillRunningOnceThePatienceIsGone) {
  const StartedChild child = Start({"/bin/sleep", "60"});
  ASSERT_EQ(child.startError, 0);
  EXPECT_EQ(WaitForChildWithin(child.id, milliseconds(100)), ChildOutcome::kStillRunning);
  ::kill(child.id, SIGKILL);
  EXPECT_EQ(WaitForChildWithin(child.id, milliseconds(10'000)), ChildOutcome::kFailed);
}

}  // namespace
}  // namespace pawnloft::platform
