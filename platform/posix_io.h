// Small helpers over the system's file descriptors and directory streams.  They hand back errno
// values; the callers decide which error numbers those become.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pawnloft::platform {

// Owns one file descriptor and closes it when dropped.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Close(); }

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int Release();
  // 0, or the errno of a failed close (the descriptor is gone either way).
  int Close();

 private:
  int fd_ = -1;
};

// Owns one open directory stream and closes it when dropped.  Empty, with
// errno set, when the directory did not open.
class DirectoryStream {
 public:
  explicit DirectoryStream(const std::string& path) : stream_(::opendir(path.c_str())) {}
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;
  ~DirectoryStream() {
    if (stream_ != nullptr) ::closedir(stream_);
  }

  DIR* Get() const { return stream_; }
  explicit operator bool() const { return stream_ != nullptr; }

 private:
  DIR* stream_;
};

// Whether the two statuses are of one file: the same entry, still of the
// same kind (a number freed by a file removed may be given to the next one).
inline bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino &&
         (one.st_mode & S_IFMT) == (other.st_mode & S_IFMT) && one.st_rdev == other.st_rdev;
}

// Opens `path`, retrying after an interrupting signal; -1 with errno set on
// failure, and EINTR once a signal asks the program to end
// (platform/end_signal.h).
int OpenPath(const std::string& path, int flags, unsigned mode = 0);

// Whether reads and writes on `fd` come back at once when they cannot go on
// (EAGAIN) instead of waiting; false, with errno set, when that cannot be set.
bool SetNoWaiting(int fd, bool noWaiting);

// OpenPath without waiting for a FIFO's other end: one nobody reads fails
// with ENXIO.  Once open, the descriptor waits as usual.
int OpenWithoutWaiting(const std::string& path, int flags, unsigned mode = 0);

// Writes every byte; 0, or the errno of the failure.  A pipe whose reader
// has gone fails with EPIPE and a file past the size limit with EFBIG; the
// signals that would end the program for these are held back.  `written`,
// when given, is told how many bytes reached the descriptor, failure or not.
int WriteAll(int fd, std::string_view bytes, std::size_t* written = nullptr);

// Ignores those two signals for the rest of the process (children started
// later get them back as usual), so that WriteAll need not hold them back
// around every write.  For the program's start; nothing may handle them
// afterwards.
void IgnoreWriteSignals();

// What the symbolic link `name` (relative to the directory open on
// `directory`, or AT_FDCWD) holds; nothing, with errno set, when it cannot
// be read whole.
std::optional<std::string> ReadLinkAt(int directory, const char* name);

// Appends everything up to the end of the file to `out`; 0, or the errno.
int ReadAll(int fd, std::string& out);

}  // namespace pawnloft::platform
