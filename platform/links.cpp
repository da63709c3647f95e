#include "platform/links.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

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
  std::string leadsTo(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(link.Get(), "", leadsTo.data(), leadsTo.size());
  if (length < 0) return std::nullopt;
  // A target that fills the buffer may have been cut short.
  if (static_cast<std::size_t>(length) >= leadsTo.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  leadsTo.resize(static_cast<std::size_t>(length));
  return leadsTo.starts_with('/') ? leadsTo : ParentOf(path) + "/" + leadsTo;
}

// The first name behind the links at the end of `path` that is no link (or
// not there); nothing, with errno set, at a link that may not be followed or
// cannot be read, or behind too many.
std::optional<std::string> NameBehindLinks(const std::string& path) {
  constexpr int kMostLinks = 40;  // as many as the system follows in a path
  std::string name = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    // The owner and the target are read from one entry, held open, so that
    // a link swapped in between is neither checked nor followed.
    const UniqueFd entry(OpenPath(name, O_PATH | O_NOFOLLOW));
    struct stat status {};
    if (!entry || ::fstat(entry.Get(), &status) != 0 || !S_ISLNK(status.st_mode)) return name;
    if (!MayBeFollowed(status)) {
      errno = EACCES;
      return std::nullopt;
    }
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

bool IsLink(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

int OpenBehindTrustedLinks(const std::string& path, int flags, unsigned mode) {
  const int fd = OpenPath(path, flags | O_NOFOLLOW, mode);
  if (fd >= 0 || errno != ELOOP) return fd;
  // Opened where the links led when they were looked at, not through them
  // again, so that a link put in the place of one looked at is not followed.
  const std::optional<std::string> behind = NameBehindLinks(path);
  if (!behind) return -1;
  const int behindFd = OpenPath(*behind, flags | O_NOFOLLOW, mode);
  if (behindFd < 0 && errno == ELOOP && IsLink(*behind)) errno = EACCES;  // one put there meanwhile
  return behindFd;
}

std::string FileBehindLinks(const std::string& path) {
  const std::optional<std::string> name = NameBehindLinks(path);
  if (!name) FailFile(errno);
  if (*name == path) return path;
  const std::string directory = RealPath(ParentOf(*name));
  return (directory == "/" ? "" : directory) + name->substr(name->rfind('/'));
}

}  // namespace pawnloft::platform
