#include "platform/posix_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>

#include "platform/end_signal.h"

namespace pawnloft::platform {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.Release();
  }
  return *this;
}

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

int UniqueFd::Close() {
  if (fd_ < 0) return 0;
  // Linux releases the descriptor even when close fails, so it is never
  // closed a second time.
  const int result = ::close(Release());
  return result == 0 || errno == EINTR ? 0 : errno;
}

int OpenPath(const std::string& path, int flags, unsigned mode) {
  for (;;) {
    // Once the program is to end no open is started: it might wait forever,
    // and the callers may try another way to the same file.
    if (EndSignalPending()) {
      errno = EINTR;
      return -1;
    }
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

namespace {

int WriteEverything(int fd, std::string_view bytes, std::size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    // A signal that cuts a write short after some bytes comes back as a
    // short count, not EINTR: one that asks the program to end ends it here.
    if (written > 0 && EndSignalPending()) return EINTR;
    const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (step < 0) {
      if (ShouldRetry(errno)) continue;
      return errno;
    }
    if (step == 0) return EIO;
    written += static_cast<std::size_t>(step);
  }
  return 0;
}

// Takes back the signal a failed write raised, unless one was waiting before.
void TakeBackSignal(int signalNumber, const sigset_t& pendingBefore) {
  if (sigismember(&pendingBefore, signalNumber)) return;
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  const timespec noWait = {};
  while (sigtimedwait(&only, nullptr, &noWait) < 0 && errno == EINTR) {
  }
}

bool writeSignalsIgnored = false;

}  // namespace

void IgnoreWriteSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  writeSignalsIgnored = true;
}

bool SetNoWaiting(int fd, bool noWaiting) {
  const int status = ::fcntl(fd, F_GETFL);
  return status >= 0 && ::fcntl(fd, F_SETFL, noWaiting ? status | O_NONBLOCK : status & ~O_NONBLOCK) == 0;
}

int OpenWithoutWaiting(const std::string& path, int flags, unsigned mode) {
  UniqueFd fd(OpenPath(path, flags | O_NONBLOCK, mode));
  if (!fd) return -1;
  if (!SetNoWaiting(fd.Get(), false)) {
    const int failure = errno;
    fd.Close();
    errno = failure;
    return -1;
  }
  return fd.Release();
}

int WriteAll(int fd, std::string_view bytes, std::size_t* written) {
  std::size_t ignoredCount = 0;
  std::size_t& count = written != nullptr ? *written : ignoredCount;
  if (writeSignalsIgnored) return WriteEverything(fd, bytes, count);
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGPIPE);
  sigaddset(&held, SIGXFSZ);
  sigset_t pendingBefore;
  sigpending(&pendingBefore);
  sigset_t previousMask;
  pthread_sigmask(SIG_BLOCK, &held, &previousMask);

  const int result = WriteEverything(fd, bytes, count);
  if (result == EPIPE) TakeBackSignal(SIGPIPE, pendingBefore);
  if (result == EFBIG) TakeBackSignal(SIGXFSZ, pendingBefore);
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  return result;
}

std::optional<std::string> ReadLinkAt(int directory, const char* name) {
  std::string leadsTo(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(directory, name, leadsTo.data(), leadsTo.size());
  if (length < 0) return std::nullopt;
  // A target that fills the buffer may have been cut short.
  if (static_cast<std::size_t>(length) >= leadsTo.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  leadsTo.resize(static_cast<std::size_t>(length));
  return leadsTo;
}

int ReadAll(int fd, std::string& out) {
  // The bytes go straight into `out`.  A file whose size is known gets room
  // for all of it at once, and a byte more, so that the read meeting its end
  // needs no more room.
  constexpr std::size_t kChunk = 65536;
  struct stat status {};
  const bool sized = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
  std::size_t used = out.size();
  out.resize(used + (sized ? static_cast<std::size_t>(status.st_size) + 1 : kChunk));
  for (;;) {
    if (used == out.size()) out.resize(2 * out.size());
    const ssize_t got = ::read(fd, out.data() + used, out.size() - used);
    if (got < 0 && ShouldRetry(errno)) continue;
    const int error = got < 0 ? errno : 0;
    if (got <= 0) {
      out.resize(used);
      return error;
    }
    used += static_cast<std::size_t>(got);
  }
}

}  // namespace pawnloft::platform
