// Turns the program's paths into the system's.  The program's paths are CP437
// text in which "\" and "/" both separate components; the system's are UTF-8
// with "/".  Each component is found regardless of the case of a-z: for a
// directory the exact spelling wins when it exists; a file, and a directory
// not there as spelled, is the first of its case variants on disk in byte
// order; a component that does not exist at all keeps the spelling given.
#pragma once

#include <string>
#include <string_view>

#include "platform/directory_cache.h"

namespace pawnloft::platform {

class PathResolver {
 public:
  // A file that may or may not exist yet; every directory on the way must
  // exist (else failure 76).  An empty name is failure 64.
  std::string File(std::string_view path);
  // A directory that must exist (else failure 76); "" is the current one.
  std::string Directory(std::string_view path);

 private:
  std::string Resolve(std::string_view path, bool lastIsDirectory);

  DirectoryCache cache_;
};

// The directory part of a system path ("." when there is none).
std::string ParentOf(const std::string& systemPath);

}  // namespace pawnloft::platform
