#include "platform/terminal_signals.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>

#include <csignal>

#include "platform/end_signal.h"
#include "platform/posix_io.h"
#include "support/child_run.h"

namespace pawnloft::platform {
namespace {

// A signal that another process (or Ctrl+\, or a CPU time limit) sends ends
// the program at its next safe point, as SIGTERM does, even where its
// default is a core dump: a game being posted is then written to both
// history files or to neither.
TEST(TerminalSignals, SignalsSentByOthersWaitForTheNextSafePoint) {
  for (const int sent : {SIGTERM, SIGINT, SIGQUIT, SIGXCPU, SIGUSR1}) {
    SCOPED_TRACE(sent);
    const int checks = testing_support::ChecksInChild([sent] {
      // Taken for a crash, the signal would leave no core behind either.
      const rlimit noCore = {0, 0};
      if (::setrlimit(RLIMIT_CORE, &noCore) != 0) return false;
      // A suite started in the background of a script has Ctrl+\'s signal
      // ignored, and the program leaves an ignored signal so.
      std::signal(sent, SIG_DFL);
      const UniqueFd terminal(::open("/dev/null", O_RDWR));
      const TerminalSignals signals(terminal.Get(), terminal.Get(), termios{}, "");
      ::raise(sent);
      EXPECT_TRUE(EndSignalPending());
      return true;
    });
    EXPECT_EQ(checks, 0);
  }
}

}  // namespace
}  // namespace pawnloft::platform
