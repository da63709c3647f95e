// A fresh directory on the real file system, removed with everything in it
// when the test is done.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pawnloft::testing_support {

class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& Path() const { return root_; }
  // The absolute path of `relative` inside the directory, as a string.
  std::string operator/(std::string_view relative) const;

  // Files by paths relative to the directory; directories on the way are made.
  void WriteFile(std::string_view relative, std::string_view bytes) const;
  std::string ReadFile(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  // Names of the entries of a directory inside, sorted.
  std::vector<std::string> Entries(std::string_view relative = "") const;

 private:
  std::filesystem::path root_;
};

// A device that takes nothing, as a full disk does.  Where the suite may make
// device nodes (as root) it is a node of its own, so that a fault that put a
// file in its place cannot take the system's /dev/full away; elsewhere it is
// /dev/full, which such a run cannot replace.
const std::string& FullDevice();

}  // namespace pawnloft::testing_support
