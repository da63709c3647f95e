// Listings of directories, kept so that a name given in another letter case
// is found without reading the directory on every open.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pawnloft::platform {

class DirectoryCache {
 public:
  // The spelling on disk of the entry of `directory` (a system path) whose
  // name equals `name` but for letter case (of a to z, and of the accented
  // letters code page 437 has in both cases); the smallest in byte order
  // when there are several.  Nothing when there is none or the directory
  // cannot be read; `listError`, when given, receives the errno of the
  // latter (0 otherwise).  A spelling found may have gone since the listing
  // was read: the caller checks it on disk.
  std::optional<std::string> FindCaseVariant(const std::string& directory, std::string_view name,
                                             int* listError = nullptr);
  // The same from the listing last read, without making sure the directory
  // has not changed since: no system call at all.  Null when no listing is
  // kept or it has no such name; the spelling lives until the next
  // FindCaseVariant.
  const std::string* KeptCaseVariant(const std::string& directory, std::string_view name) const;

 private:
  struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    // A directory changed shortly before it was read may change again
    // without its time stamp moving on; a name missing from such a listing,
    // or missing from the disk though the listing has it, is looked for
    // again on disk.
    bool settled = false;
    std::unordered_map<std::string, std::string> byFoldedName;
  };

  static const std::string* Find(const Listing& listing, std::string_view name);
  // The listing kept for the directory when the directory has not changed
  // since, or nothing.
  const Listing* KeptListing(const std::string& directory, const struct stat& status) const;
  // Reads the listing anew and keeps it; nothing, with `error` set, when it
  // cannot be read whole.
  const Listing* ReadAgain(const std::string& directory, const struct stat& status, int& error);

  std::unordered_map<std::string, Listing> listings_;
};

}  // namespace pawnloft::platform
