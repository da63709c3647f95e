#include "support/file_status_hook.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <utility>

namespace pawnloft::testing_support {
namespace {

FileStatusHook* placed = nullptr;
FailingFileStatus* failing = nullptr;

}  // namespace

struct StatusHookCalls {
  // The hook for `path`, taken away so that its steps (which may look at
  // files themselves) run once; or none.
  static FileStatusHook* Take(const char* path) {
    FileStatusHook* hook = placed;
    if (hook == nullptr || hook->ran_ || path == nullptr || hook->path_ != path) return nullptr;
    hook->ran_ = true;
    return hook;
  }
  // The step leaves errno as the lstat around it set it; what it throws
  // fails the test rather than leaving through the system call.
  static void Run(const std::function<void()>& step) {
    if (!step) return;
    const int savedErrno = errno;
    try {
      step();
    } catch (const std::exception& failure) {
      ADD_FAILURE() << "the step at lstat failed: " << failure.what();
    }
    errno = savedErrno;
  }
  static void Before(FileStatusHook& hook) { Run(hook.before_); }
  static void After(FileStatusHook& hook) { Run(hook.after_); }
  // The error a stat of `path` is to fail with, or 0.
  static int FailureOf(const char* path) {
    if (failing == nullptr || path == nullptr || failing->path_ != path) return 0;
    failing->ran_ = true;
    return failing->error_;
  }
};

FileStatusHook::FileStatusHook(std::string path, std::function<void()> before, std::function<void()> after)
    : path_(std::move(path)), before_(std::move(before)), after_(std::move(after)) {
  placed = this;
}

FileStatusHook::~FileStatusHook() {
  if (placed == this) placed = nullptr;
}

FailingFileStatus::FailingFileStatus(std::string path, int error) : path_(std::move(path)), error_(error) {
  failing = this;
}

FailingFileStatus::~FailingFileStatus() {
  if (failing == this) failing = nullptr;
}

}  // namespace pawnloft::testing_support

// Takes the place of the C library's lstat in the test binary; the system
// call itself is made through fstatat, which answers the same.
extern "C" int lstat(const char* path, struct stat* status) noexcept {
  using pawnloft::testing_support::StatusHookCalls;
  pawnloft::testing_support::FileStatusHook* hook = StatusHookCalls::Take(path);
  if (hook != nullptr) StatusHookCalls::Before(*hook);
  const int result = ::fstatat(AT_FDCWD, path, status, AT_SYMLINK_NOFOLLOW);
  if (hook != nullptr) StatusHookCalls::After(*hook);
  return result;
}

// Takes the place of the C library's stat in the same way.
extern "C" int stat(const char* path, struct stat* status) noexcept {
  if (const int error = pawnloft::testing_support::StatusHookCalls::FailureOf(path)) {
    errno = error;
    return -1;
  }
  return ::fstatat(AT_FDCWD, path, status, 0);
}
