#include "platform/local_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/failure.h"
#include "platform/cp437.h"
#include "platform/os_errors.h"
#include "platform/output_files.h"
#include "platform/posix_io.h"

namespace pawnloft::platform {
namespace {

constexpr unsigned kNewFileMode = 0666;  // narrowed by the user's umask

UniqueFd OpenOrFail(const std::string& path, int flags, unsigned mode = 0) {
  UniqueFd fd(OpenPath(path, flags | O_NOCTTY, mode));
  if (!fd) FailFile(errno);
  return fd;
}

UniqueFd OpenOrFail(PathResolver& paths, const std::string& path, int flags, unsigned mode = 0) {
  UniqueFd fd(paths.Open(path, flags | O_NOCTTY, mode));
  if (!fd) FailFile(errno);
  return fd;
}

struct stat StatusOf(const UniqueFd& fd) {
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) FailFile(errno);
  return status;
}

// Closes a directory stream on every way out.
struct DirectoryStream {
  explicit DirectoryStream(const std::string& path) : stream(::opendir(path.c_str())) {
    if (stream == nullptr) FailFile(errno);
  }
  ~DirectoryStream() { ::closedir(stream); }
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;

  DIR* stream;
};

void CopyBytes(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailFile(errno);
    if (got == 0) return;
    if (const int writeError = WriteAll(to, {buffer, static_cast<std::size_t>(got)}); writeError != 0) {
      FailFile(writeError);
    }
  }
}

}  // namespace

std::string LocalFileSystem::ReadFile(const std::string& path) {
  // A FIFO or a device is no file to read through: opened without waiting,
  // it is refused like a directory.
  const UniqueFd fd = OpenOrFail(paths_, path, O_RDONLY | O_NONBLOCK);
  if (!S_ISREG(StatusOf(fd).st_mode)) Fail(error::kPathFileAccessError);
  std::string contents;
  if (const int readError = ReadAll(fd.Get(), contents); readError != 0) FailFile(readError);
  return contents;
}

std::unique_ptr<OutputFile> LocalFileSystem::OpenForOutput(const std::string& path) {
  return MakeInPlaceFile(OpenOrFail(paths_, path, O_WRONLY | O_CREAT | O_TRUNC, kNewFileMode));
}

std::unique_ptr<OutputFile> LocalFileSystem::OpenForAppend(const std::string& path) {
  return MakeAppendFile(OpenOrFail(paths_, path, O_WRONLY | O_CREAT | O_APPEND, kNewFileMode));
}

std::unique_ptr<OutputFile> LocalFileSystem::OpenReplacement(const std::string& path) {
  return MakeReplacementFile(paths_.File(path));
}

void LocalFileSystem::RemoveFile(const std::string& path) {
  // unlink takes the name literally: "*.DAT" is one file of that name.
  if (::unlink(paths_.File(path).c_str()) != 0) FailFile(errno);
}

std::vector<std::string> LocalFileSystem::ListFiles(const std::string& directory) {
  const std::string path = paths_.Directory(directory);
  DirectoryStream listing(path);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing.stream);
    if (entry == nullptr) break;
    struct stat status {};
    // A link counts as what it points to; a dangling one is no file.
    if (::fstatat(::dirfd(listing.stream), entry->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode)) continue;
    // A name with characters CP437 lacks, or bytes that are no UTF-8, would
    // lead back to another file or none: the program cannot name that file.
    std::string name = Utf8ToCp437(entry->d_name);
    if (Cp437ToUtf8(name) == entry->d_name) names.push_back(std::move(name));
  }
  if (errno != 0) FailFile(errno);
  std::sort(names.begin(), names.end());
  return names;
}

void LocalFileSystem::CopyFile(const std::string& from, const std::string& to) {
  const UniqueFd source = OpenOrFail(paths_, from, O_RDONLY);
  const std::string target = paths_.File(to);
  const struct stat sourceStatus = StatusOf(source);
  if (S_ISDIR(sourceStatus.st_mode)) Fail(error::kPathFileAccessError);

  // Emptied only once it is known not to be the source itself.
  UniqueFd copy = OpenOrFail(target, O_WRONLY | O_CREAT, kNewFileMode);
  const struct stat targetStatus = StatusOf(copy);
  if (targetStatus.st_dev == sourceStatus.st_dev && targetStatus.st_ino == sourceStatus.st_ino) return;
  // Only a regular file is emptied first or removed after a failure; a
  // device named as the target is just written to.
  const bool regular = S_ISREG(targetStatus.st_mode);
  try {
    if (regular && ::ftruncate(copy.Get(), 0) != 0) FailFile(errno);
    CopyBytes(source.Get(), copy.Get());
    if (const int closeError = copy.Close(); closeError != 0) FailFile(closeError);
  } catch (const Failure&) {
    copy.Close();
    if (regular) ::unlink(target.c_str());
    throw;
  }
}

}  // namespace pawnloft::platform
