// Turns the program's paths into the system's.  The program's paths are CP437
// text in which "\" and "/" both separate components; the system's are UTF-8
// with "/".  Each component is found regardless of letter case: for a
// directory the exact spelling wins when it exists; a file, and a directory
// not there as spelled, is the first of its case variants on disk in byte
// order; a component that does not exist at all keeps the spelling given.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/directory_cache.h"

namespace pawnloft::platform {

class PathResolver {
 public:
  // A file that may or may not exist yet; every directory on the way must
  // exist (else failure 76), and a path ending in a separator, which names a
  // directory, is failure 76 too.  An empty name is failure 64.
  std::string File(std::string_view path);
  // A directory that must exist (else failure 76); "" is the current one.
  std::string Directory(std::string_view path);
  // Opens the file `path` names as File() finds it, with open(2)'s flags; -1
  // with errno set when the system refuses.  An existing file of a directory
  // found before is opened without looking up the directory again, and a
  // file opened before by the system path it was opened by.
  int Open(std::string_view path, int flags, unsigned mode);

 private:
  // Lookups by a string_view without making a string of it.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  // `directoryPart`, when given, receives the system path of the directory
  // the last component is in ("" for the current directory).
  std::string Resolve(std::string_view path, bool lastIsDirectory, std::string* directoryPart = nullptr);
  struct OpenedFile {
    int fd;
    std::string systemPath;
  };
  // The file opened through the directory found before, when that still
  // works; nothing when the long way must be taken.
  std::optional<OpenedFile> OpenInKnownDirectory(std::string_view directoryText, std::string_view name, int flags,
                                                 unsigned mode);
  void Remember(std::string_view directoryText, std::string systemPath);

  DirectoryCache cache_;
  // The system path of each directory text found the long way, by the
  // program's text.  It stands until a lookup in it takes the long way again
  // and finds otherwise: like the kept listings, it trusts that no other
  // spelling of a directory turns up meanwhile (this program makes none).
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> known_;
  // The system path each file path was last opened by, tried first on the
  // next open of that path.  A directory found anew may change what a path
  // means, so every change to `known_` drops them all.
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> opened_;
};

// The directory part of a system path ("." when there is none).
std::string ParentOf(const std::string& systemPath);

}  // namespace pawnloft::platform
