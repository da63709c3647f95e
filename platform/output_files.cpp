#include "platform/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/failure.h"
#include "platform/buffered_writer.h"
#include "platform/links.h"
#include "platform/os_errors.h"
#include "platform/path_resolver.h"
#include "platform/removed_on_crash.h"

namespace pawnloft::platform {
namespace {

class InPlaceFile final : public OutputFile {
 public:
  explicit InPlaceFile(UniqueFd fd) : writer_(std::move(fd)) {}

  ~InPlaceFile() override {
    if (!open_) return;
    try {
      writer_.Close();
    } catch (const Failure&) {
      // Only Close can report; a file dropped without it keeps what was written.
    }
  }

  void Write(std::string_view bytes) override {
    if (!open_) Fail(error::kBadFileNameOrNumber);
    writer_.Write(bytes);
  }

  void Close() override {
    if (!open_) return;
    open_ = false;
    writer_.Close();
  }

 private:
  BufferedWriter writer_;
  bool open_ = true;
};

// Where an appended or replacing file stands: open, ended, or ended by a
// failure, which it then keeps reporting, so that it is never taken for a
// file written whole.
class FileState {
 public:
  bool IsOpen() const { return state_ == State::kOpen; }
  bool HasEnded() const { return state_ == State::kEnded; }
  void End() { state_ = State::kEnded; }

  void RequireOpen() const {
    if (state_ == State::kEnded) Fail(error::kBadFileNameOrNumber);
    if (state_ == State::kFailed) Fail(failure_);
  }

  // Runs `step`; a failure in it runs `undo` and ends the file with it.
  template <typename Step, typename Undo>
  void UndoOnFailure(Step&& step, Undo&& undo) {
    try {
      step();
    } catch (const Failure& failure) {
      failure_ = failure.ErrorNumber();
      undo();
      state_ = State::kFailed;
      throw;
    }
  }

 private:
  enum class State { kOpen, kEnded, kFailed };
  State state_ = State::kOpen;
  int failure_ = 0;
};

// Appended lines only count whole: a write that fails (a full disk) cuts the
// file back to the length it had before this append's own bytes, so no torn
// line runs into the next one appended; the line end that an unended last
// line got first stays, since it mends the file.  That length is only worked
// out then, from what this append got onto the file, so a sound append costs
// nothing for it.  A file the append made is removed again when nothing of it
// is left.
class AppendFile final : public AppendedFile {
 public:
  AppendFile(UniqueFd fd, std::string madeHere, std::string_view lineEnd, std::function<void()> endUnknown)
      : writer_(std::move(fd)), madeHere_(std::move(madeHere)), lineEnd_(lineEnd), endUnknown_(std::move(endUnknown)) {}

  ~AppendFile() override {
    if (!state_.IsOpen()) return;
    try {
      Close();
    } catch (const Failure&) {
      // Only Close can report; the file is as it was before this append.
    }
  }

  void Write(std::string_view bytes) override {
    state_.RequireOpen();
    if (bytes.empty()) return;
    TakeBackOnFailure([&] {
      // Written on its own, so that a take-back leaves it (or the part of
      // it that fitted, which the next append completes).
      if (const std::string_view lineEnd = std::exchange(lineEnd_, {}); !lineEnd.empty()) {
        if (const int error = WriteAll(writer_.Descriptor(), lineEnd); error != 0) FailFile(error);
      }
      writer_.Write(bytes);
    });
  }

  void Flush() override {
    state_.RequireOpen();
    TakeBackOnFailure([&] { writer_.Flush(); });
  }

  void TakeBack() override {
    if (!state_.IsOpen()) return;
    CutBack();
    writer_.Abandon();
    state_.End();
  }

  bool IsSameFileAs(const AppendedFile& other) const override {
    const auto* file = dynamic_cast<const AppendFile*>(&other);
    struct stat mine {};
    struct stat theirs {};
    return file != nullptr && ::fstat(writer_.Descriptor(), &mine) == 0 &&
           ::fstat(file->writer_.Descriptor(), &theirs) == 0 && SameFile(mine, theirs);
  }

  void Close() override {
    if (state_.HasEnded()) return;
    Flush();
    state_.End();
    writer_.Close();
    // An append of nothing (a check that the file opens) leaves no file.
    if (!madeHere_.empty() && writer_.BytesWritten() == 0) ::unlink(madeHere_.c_str());
  }

 private:
  template <typename Step>
  void TakeBackOnFailure(Step&& step) {
    state_.UndoOnFailure(step, [&] {
      CutBack();
      writer_.Abandon();
    });
  }

  // A device (a printer, /dev/full) has no length to go back to, and a file
  // shorter than what this append wrote has been cut by someone else: both
  // are left as they are.
  void CutBack() {
    struct stat status {};
    if (::fstat(writer_.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) return;
    const auto appended = static_cast<off_t>(writer_.BytesWritten());
    if (status.st_size < appended) return;
    // An append-only file cannot be cut: what got onto it stays, and the next
    // append must look at how the file now ends.
    if (::ftruncate(writer_.Descriptor(), status.st_size - appended) != 0) {
      endUnknown_();
      return;
    }
    if (!madeHere_.empty() && status.st_size == appended) ::unlink(madeHere_.c_str());
  }

  BufferedWriter writer_;
  std::string madeHere_;  // the system path of a file this append made
  std::string_view lineEnd_;  // still to be written before the first bytes
  std::function<void()> endUnknown_;
  FileState state_;
};

// Its temporary file stays noted for removal on a crash until it is renamed
// or removed; the program has no other replacement open meanwhile.
class ReplacementFile final : public OutputFile {
 public:
  ReplacementFile(UniqueFd fd, std::string temporary, std::string target)
      : writer_(std::move(fd)), temporary_(std::move(temporary)), target_(std::move(target)) {}

  ~ReplacementFile() override {
    if (state_.IsOpen()) Discard();
  }

  void Write(std::string_view bytes) override {
    state_.RequireOpen();
    state_.UndoOnFailure([&] { writer_.Write(bytes); }, [&] { Discard(); });
  }

  void Close() override {
    if (state_.HasEnded()) return;
    state_.RequireOpen();
    state_.UndoOnFailure(
        [&] {
          writer_.Sync();
          writer_.Close();
          if (::rename(temporary_.c_str(), target_.c_str()) != 0) FailFile(errno);
        },
        [&] { Discard(); });
    ForgetFileToRemoveOnCrash();
    state_.End();
    SyncDirectory();
  }

 private:
  void Discard() {
    writer_.Abandon();
    ::unlink(temporary_.c_str());
    ForgetFileToRemoveOnCrash();
  }

  // Makes the rename itself durable.  A directory that cannot be opened for
  // this, or a file system without directory sync, leaves it to the system.
  void SyncDirectory() const {
    const UniqueFd directory(OpenPath(ParentOf(target_), O_RDONLY | O_DIRECTORY));
    if (!directory) return;
    if (::fsync(directory.Get()) != 0 && errno != EINVAL) FailFile(errno);
  }

  BufferedWriter writer_;
  std::string temporary_;
  std::string target_;
  FileState state_;
};

// Gives the file open on `fd` the owner and group of `old`, or at least its
// group; false when neither could be had.
bool KeepOwnerOrGroup(int fd, const struct stat& old) {
  return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

std::string TemporaryName(const std::string& directory, int attempt) {
  const std::string name = ".pawnloft-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
  return directory == "/" ? "/" + name : directory + "/" + name;
}

}  // namespace

std::unique_ptr<OutputFile> MakeInPlaceFile(UniqueFd fd) { return std::make_unique<InPlaceFile>(std::move(fd)); }

std::unique_ptr<AppendedFile> MakeAppendFile(UniqueFd fd, std::string madeHere, std::string_view lineEnd,
                                             std::function<void()> endUnknown) {
  return std::make_unique<AppendFile>(std::move(fd), std::move(madeHere), lineEnd, std::move(endUnknown));
}

std::unique_ptr<OutputFile> MakeReplacementFile(const std::string& target, unsigned newFileMode) {
  // Looked at as it stands, so that a link put there meanwhile lends the
  // new file neither its owner nor its mode.
  const std::optional<struct stat> old = StatusOfNonLink(target);
  const bool replacing = old.has_value();
  // Only a file is replaced: a device or FIFO in its place would be unlinked.
  if (replacing && !S_ISREG(old->st_mode)) Fail(error::kPathFileAccessError);
  // A file the user may not write is not replaced behind its back either.
  if (replacing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) FailFile(errno);

  const std::string directory = ParentOf(target);
  constexpr int kAttempts = 100;
  for (int attempt = 0;; ++attempt) {
    std::string temporary = TemporaryName(directory, attempt);
    // Noted before it is made, so that no moment is left in which a crash
    // would leave it behind.
    NoteFileToRemoveOnCrash(temporary);
    UniqueFd fd(OpenPath(temporary, O_WRONLY | O_CREAT | O_EXCL, replacing ? 0600 : newFileMode));
    if (fd) {
      // Best effort: some file systems (FAT) refuse modes and owners, and the
      // file is still worth saving there.  The owner and group go first, as
      // changing them may clear the set-id bits of the mode.  A user other
      // than the owner keeps at least the group, so that those who share
      // the club can still save it.
      if (replacing) {
        static_cast<void>(KeepOwnerOrGroup(fd.Get(), *old));
        static_cast<void>(::fchmod(fd.Get(), old->st_mode & 07777));
      }
      return std::make_unique<ReplacementFile>(std::move(fd), std::move(temporary), target);
    }
    if (errno != EEXIST || attempt + 1 == kAttempts) {
      ForgetFileToRemoveOnCrash();
      FailFile(errno);
    }
  }
}

}  // namespace pawnloft::platform
