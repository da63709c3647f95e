#include "platform/links.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/descriptor_links.h"
#include "platform/os_errors.h"
#include "platform/path_resolver.h"
#include "platform/posix_io.h"

namespace pawnloft::platform {
namespace {

bool MayBeFollowed(const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

// What the link open on `link` (by O_PATH), found at `path`, leads to,
// relative to the link's own directory; nothing, with errno set, when it
// cannot be read whole.
std::optional<std::string> LinkTarget(const UniqueFd& link, const std::string& path) {
  std::optional<std::string> leadsTo = ReadLinkAt(link.Get(), "");
  if (!leadsTo || leadsTo->starts_with('/')) return leadsTo;
  return ParentOf(path) + "/" + *leadsTo;
}

// Where the links at the end of a name lead: the first name that is no link
// (or not there), or the system's link to a descriptor, which the open
// follows.
struct LinkEnd {
  std::string name;
  bool descriptorLink = false;
};

// The end of the links at the end of `path`; nothing, with errno set, at a
// link that may not be followed or cannot be read, or behind too many.
std::optional<LinkEnd> EndOfLinks(const std::string& path) {
  constexpr int kMostLinks = 40;  // as many as the system follows in a path
  std::string name = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    // The owner and the target are read from one entry, held open, so that
    // a link swapped in between is neither checked nor followed.
    const UniqueFd entry(OpenPath(name, O_PATH | O_NOFOLLOW));
    struct stat status {};
    if (!entry || ::fstat(entry.Get(), &status) != 0 || !S_ISLNK(status.st_mode)) return LinkEnd{name};
    if (!MayBeFollowed(status)) {
      errno = EACCES;
      return std::nullopt;
    }
    if (IsDescriptorLink(entry)) return LinkEnd{name, true};
    std::optional<std::string> target = LinkTarget(entry, name);
    if (!target) return std::nullopt;
    name = std::move(*target);
  }
  errno = ELOOP;
  return std::nullopt;
}

// The path with every symbolic link on it followed; failure 76 when that
// leads into a directory that is not there.
std::string RealPath(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) FailFile(errno == ENOENT ? ENOTDIR : errno);
  return resolved.get();
}

// FileBehindLinks, or NameOfFileBehindLinks with `descriptorsByTheirFile`.
std::string BehindLinks(const std::string& path, bool descriptorsByTheirFile) {
  const std::optional<LinkEnd> end = EndOfLinks(path);
  if (!end) FailFile(errno);
  if (end->descriptorLink && descriptorsByTheirFile) return DescriptorLinkTarget(end->name);
  if (end->name == path) return path;
  const std::string directory = RealPath(ParentOf(end->name));
  return (directory == "/" ? "" : directory) + end->name.substr(end->name.rfind('/'));
}

}  // namespace

int OpenNonLink(const std::string& name, int flags, unsigned mode) {
  const int fd = OpenPath(name, flags | O_NOFOLLOW, mode);
  if (fd >= 0 || errno != ELOOP) return fd;
  struct stat status {};
  errno = ::lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode) ? EACCES : ELOOP;
  return -1;
}

int OpenBehindTrustedLinks(const std::string& path, int flags, unsigned mode) {
  const int fd = OpenPath(path, flags | O_NOFOLLOW, mode);
  if (fd >= 0 || errno != ELOOP) return fd;
  // Opened where the links led when they were looked at, not through them
  // again, so that a link put in the place of one looked at is not followed.
  const std::optional<LinkEnd> end = EndOfLinks(path);
  if (!end) return -1;
  return end->descriptorLink ? OpenDescriptorLink(end->name, flags, mode) : OpenNonLink(end->name, flags, mode);
}

std::string FileBehindLinks(const std::string& path) { return BehindLinks(path, false); }

std::string NameOfFileBehindLinks(const std::string& path) { return BehindLinks(path, true); }

std::optional<struct stat> StatusOfNonLink(const std::string& name) {
  struct stat status {};
  if (::lstat(name.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    FailFile(errno);
  }
  if (S_ISLNK(status.st_mode)) FailFile(EACCES);
  return status;
}

}  // namespace pawnloft::platform
