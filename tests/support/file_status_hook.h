// Ways for a test to change what the code under test finds when it looks at
// a path.
#pragma once

#include <functional>
#include <string>

namespace pawnloft::testing_support {

// Steps of a test run at the moment the code under test looks at one path
// with lstat(2): for a file that another program puts in place of the one
// looked at, between the look and the use.  Every lstat of the test binary
// passes through here; with no hook set it is the system's own.
class FileStatusHook {
 public:
  // `before` runs just before the next lstat of `path`, `after` just after
  // it; once, while the hook is in place.
  FileStatusHook(std::string path, std::function<void()> before, std::function<void()> after = {});
  ~FileStatusHook();
  FileStatusHook(const FileStatusHook&) = delete;
  FileStatusHook& operator=(const FileStatusHook&) = delete;

  // Whether that lstat came.
  bool Ran() const { return ran_; }

 private:
  friend struct StatusHookCalls;

  std::string path_;
  std::function<void()> before_;
  std::function<void()> after_;
  bool ran_ = false;
};

// Makes every stat(2) of `path` fail with `error` while it is in place, as
// on a failing disk.  Every stat of the test binary passes through here;
// with none in place it is the system's own.
class FailingFileStatus {
 public:
  FailingFileStatus(std::string path, int error);
  ~FailingFileStatus();
  FailingFileStatus(const FailingFileStatus&) = delete;
  FailingFileStatus& operator=(const FailingFileStatus&) = delete;

  // Whether such a stat came.
  bool Ran() const { return ran_; }

 private:
  friend struct StatusHookCalls;

  std::string path_;
  int error_;
  bool ran_ = false;
};

}  // namespace pawnloft::testing_support
