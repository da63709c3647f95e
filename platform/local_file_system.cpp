#include "platform/local_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/cp437.h"
#include "core/failure.h"
#include "core/text_reader.h"
#include "platform/continue_signal.h"
#include "platform/end_signal.h"
#include "platform/links.h"
#include "platform/os_errors.h"
#include "platform/output_files.h"
#include "platform/posix_io.h"

namespace pawnloft::platform {
namespace {

constexpr unsigned kNewFileMode = 0666;  // narrowed by the user's umask
// A file's end is read without waiting: a FIFO put in its place meanwhile
// is no file to read.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY;

UniqueFd OpenOrFail(const std::string& path, int flags, unsigned mode = 0) {
  UniqueFd fd(OpenBehindTrustedLinks(path, flags | O_NOCTTY, mode));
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

// Reads `from` to its end and hands every piece read to `write`.
template <typename Write>
void CopyBytes(int from, Write&& write) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && ShouldRetry(errno)) continue;
    if (got < 0) FailFile(errno);
    if (got == 0) return;
    write(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
}

// The line end that the last line of the file open on `appendTo` lacks
// (see MissingLineEnd), empty when its end cannot be read (a device, a file
// that is write-only).  A file cut short by a crash or a copy, or edited by
// hand, may end inside a line; the next line appended must start a line of
// its own.  The end is read through `openToRead` when that opens the same
// file.
std::string_view LineEndMissingFrom(const UniqueFd& appendTo, const std::function<int()>& openToRead) {
  const struct stat status = StatusOf(appendTo);
  if (!S_ISREG(status.st_mode) || status.st_size == 0) return {};
  const UniqueFd reader(openToRead());
  struct stat readStatus {};
  if (!reader || ::fstat(reader.Get(), &readStatus) != 0 || !SameFile(readStatus, status)) return {};
  // Far enough back to reach past the closing Ctrl-Zs, of which old editors
  // wrote up to a whole block.
  std::string tail;
  for (off_t window = 16;; window *= 2) {
    const off_t from = std::max<off_t>(status.st_size - window, 0);
    tail.resize(static_cast<std::size_t>(status.st_size - from));
    if (::pread(reader.Get(), tail.data(), tail.size(), from) != static_cast<ssize_t>(tail.size())) return {};
    if (from == 0 || tail.find_first_not_of(kEndOfText) != std::string::npos) break;
  }
  return MissingLineEnd(tail);
}

// Whether the two files' directories are one, however they are spelt.
bool InOneDirectory(const std::string& first, const std::string& second) {
  struct stat one {};
  struct stat other {};
  return ::stat(ParentOf(first).c_str(), &one) == 0 && ::stat(ParentOf(second).c_str(), &other) == 0 &&
         SameFile(one, other);
}

// A device named as the backup target is just written to.  It is opened
// without waiting, so that a FIFO nobody reads is refused, and only when it
// is still the one looked at: a link or another file put in its place since
// is neither followed nor written over.
void CopyOntoDevice(const UniqueFd& source, const std::string& name, const struct stat& lookedAt) {
  UniqueFd device(OpenNonLink(name, O_WRONLY | O_NOCTTY | O_NONBLOCK));
  if (!device) FailFile(errno);
  if (!SameFile(StatusOf(device), lookedAt)) FailFile(EACCES);
  if (!SetNoWaiting(device.Get(), false)) FailFile(errno);
  CopyBytes(source.Get(), [&](std::string_view bytes) {
    if (const int writeError = WriteAll(device.Get(), bytes); writeError != 0) FailFile(writeError);
  });
  if (const int closeError = device.Close(); closeError != 0) FailFile(closeError);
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
  appendedTo_.clear();
  return MakeInPlaceFile(OpenOrFail(paths_, path, O_WRONLY | O_CREAT | O_TRUNC, kNewFileMode));
}

std::unique_ptr<AppendedFile> LocalFileSystem::OpenForAppend(const std::string& path) {
  // Opened without waiting: a FIFO nobody reads is refused (device
  // unavailable) rather than holding the program up.
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY;
  if (const unsigned continued = TimesContinued(); continued != timesContinued_) {
    FilesMayHaveChanged();
    timesContinued_ = continued;
  }
  if (UniqueFd fd(paths_.Open(path, kFlags, 0)); fd) {
    const auto openToRead = [&] { return paths_.Open(path, kReadFlags, 0); };
    const std::string_view lineEnd = appendedTo_.contains(path) ? "" : LineEndToWrite(fd, path, openToRead);
    return MakeAppendFile(std::move(fd), "", lineEnd, LookAtEndAgain(path));
  }
  if (errno != ENOENT) FailFile(errno);
  // Made here, so that an append that fails can take the file back too; a
  // link to a file not made yet has the file made where it leads.
  std::string made = FileBehindLinks(paths_.File(path));
  UniqueFd fd(OpenPath(made, kFlags | O_CREAT | O_EXCL, kNewFileMode));
  if (fd) {
    appendedTo_.insert(path);
    return MakeAppendFile(std::move(fd), std::move(made), "", LookAtEndAgain(path));
  }
  if (errno != EEXIST) FailFile(errno);
  // Made meanwhile by somebody else: appended to as found.
  fd = OpenOrFail(made, kFlags | O_CREAT, kNewFileMode);
  const std::string_view lineEnd = LineEndToWrite(fd, path, [&] { return OpenBehindTrustedLinks(made, kReadFlags); });
  return MakeAppendFile(std::move(fd), "", lineEnd, LookAtEndAgain(path));
}

std::function<void()> LocalFileSystem::LookAtEndAgain(const std::string& path) {
  return [this, path] { appendedTo_.erase(path); };
}

std::string_view LocalFileSystem::LineEndToWrite(const UniqueFd& fd, const std::string& path,
                                                 const std::function<int()>& openToRead) {
  const std::string_view lineEnd = LineEndMissingFrom(fd, openToRead);
  // The append may end without writing it (a check that the file opens):
  // a line end still missing is looked for again at the next open.
  if (lineEnd.empty()) appendedTo_.insert(path);
  return lineEnd;
}

void LocalFileSystem::FilesMayHaveChanged() { appendedTo_.clear(); }

std::string LocalFileSystem::NameBehindLinks(const std::string& path) {
  return NameOfFileBehindLinks(paths_.File(path));
}

std::unique_ptr<OutputFile> LocalFileSystem::OpenReplacement(const std::string& path) {
  appendedTo_.clear();
  return MakeReplacementFile(FileBehindLinks(paths_.File(path)));
}

void LocalFileSystem::RemoveFile(const std::string& path) {
  appendedTo_.clear();
  // unlink takes the name literally: "*.DAT" is one file of that name.
  if (::unlink(paths_.File(path).c_str()) != 0) FailFile(errno);
}

std::vector<std::string> LocalFileSystem::ListFiles(const std::string& directory) {
  const std::string path = paths_.Directory(directory);
  const DirectoryStream listing(path);
  if (!listing) FailFile(errno);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing.Get());
    if (entry == nullptr) break;
    struct stat status {};
    // A link counts as what it points to; a dangling one is no file.
    if (::fstatat(::dirfd(listing.Get()), entry->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode)) continue;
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
  appendedTo_.clear();
  // Opened without waiting: a source that became a FIFO since it was listed
  // is refused like a directory, as a read is.
  const UniqueFd source = OpenOrFail(paths_, from, O_RDONLY | O_NONBLOCK);
  const std::string target = paths_.File(to);
  const struct stat sourceStatus = StatusOf(source);
  if (!S_ISREG(sourceStatus.st_mode)) Fail(error::kPathFileAccessError);

  // Looked at first, so that another user's link is refused even where it
  // leads to the source itself.
  const std::string behind = FileBehindLinks(target);
  const std::optional<struct stat> existing = StatusOfNonLink(behind);
  if (existing && SameFile(*existing, sourceStatus)) return;
  // A link among the copies may lead back beside the source: the copy would
  // replace another file there, the club file even.
  if (behind != target && InOneDirectory(behind, paths_.File(from))) Fail(error::kPathFileAccessError);
  if (existing && !S_ISREG(existing->st_mode)) {
    CopyOntoDevice(source, behind, *existing);
    return;
  }
  // Written beside the target and put in its place when complete, so that a
  // copy that fails (a full disk) leaves the older copy as it was.
  // A new copy is no more readable than its source, as with cp, but the
  // user may write it, so that the next backup can replace it.
  const std::unique_ptr<OutputFile> copy = MakeReplacementFile(behind, (sourceStatus.st_mode & 0777) | S_IWUSR);
  CopyBytes(source.Get(), [&](std::string_view bytes) { copy->Write(bytes); });
  copy->Close();
}

}  // namespace pawnloft::platform
