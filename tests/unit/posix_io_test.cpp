#include "platform/posix_io.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/terminal_signals.h"
#include "support/child_run.h"
#include "support/temporary_directory.h"

namespace pawnloft::platform {
namespace {

using testing_support::ExitCodeInChild;

// A write to a pipe nobody reads and one past the file-size limit come back
// as errors and leave no signal waiting, whether the signals are held back
// around the write or ignored for good; each runs in a child, which a signal
// would end.
TEST(WriteAll, FailedWritesComeBackAsErrorsWithoutEndingTheProgram) {
  testing_support::TemporaryDirectory dir;
  const std::string file = dir / "limited.txt";
  const auto writeToClosedPipe = [] {
    int ends[2];
    if (::pipe(ends) != 0) return 254;
    ::close(ends[0]);
    return WriteAll(ends[1], "line\r\n");
  };
  const auto writePastLimit = [&file] {
    testing_support::LimitFileSize(4);
    const UniqueFd fd(OpenPath(file, O_WRONLY | O_CREAT | O_TRUNC, 0666));
    return WriteAll(fd.Get(), "line\r\n");
  };
  struct Case {
    const char* what;
    bool ignored;
    std::function<int()> write;
    int expected;
    int signalNumber;
  };
  const Case cases[] = {
      {"closed pipe, held back", false, writeToClosedPipe, EPIPE, SIGPIPE},
      {"closed pipe, ignored", true, writeToClosedPipe, EPIPE, SIGPIPE},
      {"past the limit, held back", false, writePastLimit, EFBIG, SIGXFSZ},
      {"past the limit, ignored", true, writePastLimit, EFBIG, SIGXFSZ},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExitCodeInChild([&] {
                if (c.ignored) IgnoreWriteSignals();
                const int result = c.write();
                sigset_t pending;
                sigpending(&pending);
                return sigismember(&pending, c.signalNumber) ? 253 : result;
              }),
              c.expected)
        << c.what;
  }
}

// What got onto the file before a failure is counted, so that a caller can
// take exactly that back.
TEST(WriteAll, TellsHowManyBytesGotThrough) {
  testing_support::TemporaryDirectory dir;
  const std::string file = dir / "counted.txt";
  struct Case {
    const char* what;
    unsigned long limit;
    int expected;
    int written;
  };
  const Case cases[] = {
      {"everything", 100, 0, 12},
      {"cut off part-way", 5, EFBIG, 5},
      {"nothing fits", 0, EFBIG, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExitCodeInChild([&] {
                IgnoreWriteSignals();
                testing_support::LimitFileSize(c.limit);
                const UniqueFd fd(OpenPath(file, O_WRONLY | O_CREAT | O_TRUNC, 0666));
                std::size_t written = 99;
                const int result = WriteAll(fd.Get(), "line 1\r\nline", &written);
                return result == c.expected ? static_cast<int>(written) : 200 + result;
              }),
              c.written)
        << c.what;
  }
}

// A signal that asks the program to end, coming while a write waits with some
// of its bytes gone, ends the write there: the rest is not tried again, which
// could wait for ever on a reader that takes nothing.
TEST(WriteAll, AnEndingSignalEndsAWriteCutShort) {
  const int checks = testing_support::ChecksInChild([] {
    const UniqueFd terminal(::open("/dev/null", O_RDWR));
    const TerminalSignals signals(terminal.Get(), terminal.Get(), termios{}, "");
    int ends[2];
    if (::pipe(ends) != 0) return false;
    const UniqueFd reader(ends[0]);
    const UniqueFd writer(ends[1]);
    const std::size_t room = static_cast<std::size_t>(::fcntl(writer.Get(), F_GETPIPE_SZ));
    // One SIGTERM once the pipe is full; a second only if the first did not
    // end the write.
    const pthread_t writing = ::pthread_self();
    std::atomic<bool> done = false;
    std::atomic<int> sent = 0;
    std::thread ender([&] {
      for (int tries = 0; tries < 500 && !done; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (tries == 20 || tries == 499) {
          ++sent;
          ::pthread_kill(writing, SIGTERM);
        }
      }
    });
    std::size_t written = 0;
    const int failure = WriteAll(writer.Get(), std::string(4 * room, 'x'), &written);
    done = true;
    ender.join();
    EXPECT_EQ(failure, EINTR);
    EXPECT_EQ(written, room);
    EXPECT_EQ(sent, 1);
    return true;
  });
  EXPECT_EQ(checks, 0);
}

// Whatever the source tells of its size, every byte is read and appended
// after what `out` already holds: files of known size, empty files, pipes
// longer than one read, and files that report no size at all.
TEST(ReadAll, ReadsEverySourceToItsEnd) {
  testing_support::TemporaryDirectory dir;
  const std::string big(200'000, 'x');
  const auto fileWith = [&dir](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return UniqueFd(OpenPath(dir / name, O_RDONLY));
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"a club file", "Club\r\n12-23-2026\r\n0 \r\n"}, {"an empty file", ""}, {"a long file", big}};
  for (const Case& c : cases) {
    const UniqueFd fd = fileWith("file.txt", c.bytes);
    std::string out = "before:";
    EXPECT_EQ(ReadAll(fd.Get(), out), 0) << c.what;
    EXPECT_EQ(out, "before:" + c.bytes) << c.what;
  }

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::thread writer([&] {
    WriteAll(ends[1], big);
    ::close(ends[1]);
  });
  const UniqueFd reading(ends[0]);
  std::string fromPipe;
  EXPECT_EQ(ReadAll(reading.Get(), fromPipe), 0);
  writer.join();
  EXPECT_EQ(fromPipe, big);

  const UniqueFd status(OpenPath("/proc/self/status", O_RDONLY));
  std::string fromProc;
  EXPECT_EQ(ReadAll(status.Get(), fromProc), 0);
  EXPECT_EQ(fromProc.rfind("Name:", 0), 0u);
}

TEST(ReadAll, AFailedReadKeepsWhatWasThereAndTellsTheError) {
  testing_support::TemporaryDirectory dir;
  const UniqueFd directory(OpenPath(dir.Path().string(), O_RDONLY | O_DIRECTORY));
  std::string out = "kept";
  EXPECT_EQ(ReadAll(directory.Get(), out), EISDIR);
  EXPECT_EQ(out, "kept");
}

}  // namespace
}  // namespace pawnloft::platform
