// Steps of a test run at the moment the code under test looks at one path
// with lstat(2): for a file that another program puts in place of the one
// looked at, between the look and the use.  Every lstat of the test binary
// passes through here; with no hook set it is the system's own.
#pragma once

#include <functional>
#include <string>

namespace pawnloft::testing_support {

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
  friend struct FileStatusHookCall;

  std::string path_;
  std::function<void()> before_;
  std::function<void()> after_;
  bool ran_ = false;
};

}  // namespace pawnloft::testing_support
