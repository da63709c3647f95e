// Turns the program's paths into the system's.  The program's paths are CP437
// text in which "\" and "/" both separate components; the system's are UTF-8
// with "/".  Each component is found regardless of the case of a-z: for a
// directory the exact spelling wins when it exists; a file, and a directory
// not there as spelled, is the first of its case variants on disk in byte
// order; a component that does not exist at all keeps the spelling given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/directory_cache.h"

namespace pawnloft::platform {

class PathResolver {
 public:
  // A file that may or may not exist yet; every directory on the way must
  // exist (else failure 76).  An empty name is failure 64.
  std::string File(std::string_view path);
  // A directory that must exist (else failure 76); "" is the current one.
  std::string Directory(std::string_view path);
  // Opens the file `path` names as File() finds it, with open(2)'s flags; -1
  // with errno set when the system refuses.  A file of a directory opened
  // before is opened without looking up the directory again.
  int Open(std::string_view path, int flags, unsigned mode);

 private:
  // How the directory part of a path was found: its system path ("" for the
  // current directory), and the exact spellings of its components that were
  // missing when a case variant was taken instead.  It stands while those
  // stay missing and the directory can be opened through.
  struct KnownDirectory {
    std::string systemPath;
    std::vector<std::string> passedOver;
  };

  std::string Resolve(std::string_view path, bool lastIsDirectory, KnownDirectory* directoryPart = nullptr);
  // The file opened through the directory found before, when that still
  // works; nothing when the long way must be taken.
  std::optional<int> OpenInKnownDirectory(std::string_view directoryText, std::string_view name, int flags,
                                          unsigned mode);

  DirectoryCache cache_;
  std::unordered_map<std::string, KnownDirectory> known_;  // by the program's text of the directory
};

// The directory part of a system path ("." when there is none).
std::string ParentOf(const std::string& systemPath);

}  // namespace pawnloft::platform
