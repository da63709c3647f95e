#include "platform/patient_pipe.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>

#include "platform/end_signal.h"
#include "platform/posix_io.h"

namespace pawnloft::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often the bytes taken are looked at while the writer waits for room,
// which a reader frees a page at a time...
constexpr milliseconds kWhileFull = std::chrono::seconds(1);
// ...and while it waits for the last bytes to be taken, which nothing tells.
constexpr milliseconds kWhileDraining = std::chrono::milliseconds(10);

// Bytes written that the reader has not taken yet.
int Untaken(int fd) {
  int count = 0;
  return ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

// Runs out once the reader has taken nothing for the whole patience.
class Patience {
 public:
  Patience(int fd, milliseconds patience)
      : fd_(fd), patience_(patience), untaken_(Untaken(fd)), deadline_(Clock::now() + patience) {}

  // Waits for `events` on the descriptor, or for `tick` at most; EINTR once
  // a signal asks the program to end, ETIMEDOUT once the patience is gone.
  int Wait(short events, milliseconds tick) {
    if (EndSignalPending()) return EINTR;
    if (const int untaken = Untaken(fd_); untaken < untaken_) {
      untaken_ = untaken;
      deadline_ = Clock::now() + patience_;
    }
    const auto left = std::chrono::ceil<milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0) return ETIMEDOUT;
    pollfd watched = {.fd = fd_, .events = events, .revents = 0};
    if (poll(&watched, 1, static_cast<int>(std::min(left, tick).count())) < 0 && !ShouldRetry(errno)) {
      return errno;
    }
    return 0;
  }

 private:
  int fd_;
  milliseconds patience_;
  int untaken_;
  Clock::time_point deadline_;
};

}  // namespace

int WritePatiently(int fd, std::string_view bytes, milliseconds patience) {
  Patience waiting(fd, patience);
  for (;;) {
    std::size_t written = 0;
    const int failure = WriteAll(fd, bytes, &written);
    bytes.remove_prefix(written);
    if (failure != EAGAIN) return failure;
    if (written > 0) waiting = Patience(fd, patience);
    if (const int stopped = waiting.Wait(POLLOUT, kWhileFull); stopped != 0) return stopped;
  }
}

int AwaitAllTaken(int fd, milliseconds patience) {
  Patience waiting(fd, patience);
  while (Untaken(fd) > 0) {
    // No events asked for: poll answers at once when the reader has gone,
    // here without taking all of the job.
    pollfd gone = {.fd = fd, .events = 0, .revents = 0};
    if (poll(&gone, 1, 0) > 0) return EPIPE;
    if (const int stopped = waiting.Wait(0, kWhileDraining); stopped != 0) return stopped;
  }
  return 0;
}

}  // namespace pawnloft::platform
