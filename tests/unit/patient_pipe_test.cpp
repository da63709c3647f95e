#include "platform/patient_pipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>

#include "platform/posix_io.h"
#include "platform/terminal_signals.h"
#include "support/child_run.h"

namespace pawnloft::platform {
namespace {

using std::chrono::seconds;

// Once a signal has asked the program to end, a wait on a reader that takes
// nothing gives up at once instead of using up its patience.  In a child: the
// signal's note stays for the rest of the process.
TEST(PatientPipe, GivesUpOnAReaderOnceTheProgramIsToEnd) {
  struct Case {
    const char* what;
    std::function<int(int)> wait;
  };
  const Case cases[] = {
      {"waiting for room", [](int fd) { return WritePatiently(fd, "more", seconds(60)); }},
      {"waiting for all to be taken", [](int fd) { return AwaitAllTaken(fd, seconds(60)); }},
  };
  for (const Case& c : cases) {
    const int checks = testing_support::ChecksInChild([&] {
      const UniqueFd terminal(::open("/dev/null", O_RDWR));
      const TerminalSignals signals(terminal.Get(), terminal.Get(), termios{}, "");
      int ends[2];
      if (::pipe2(ends, O_NONBLOCK) != 0) return false;
      const UniqueFd reader(ends[0]);
      const UniqueFd writer(ends[1]);
      const std::string chunk(4096, 'x');
      while (::write(writer.Get(), chunk.data(), chunk.size()) > 0) {
      }
      ::raise(SIGTERM);
      EXPECT_EQ(c.wait(writer.Get()), EINTR) << c.what;
      return true;
    });
    EXPECT_EQ(checks, 0) << c.what;
  }
}

}  // namespace
}  // namespace pawnloft::platform
