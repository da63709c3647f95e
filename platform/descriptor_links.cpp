#include "platform/descriptor_links.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

namespace pawnloft::platform {
namespace {

// Whether `file` is open on a descriptor of the program's own, other than
// `besides`.  The descriptors are told by what they hold, not by a name: a
// second mount of the process file system, or one of another process
// namespace, spells them otherwise.
bool IsOwnDescriptor(const struct stat& file, int besides) {
  const DirectoryStream descriptors("/proc/self/fd");
  if (!descriptors) return false;
  while (const dirent* entry = ::readdir(descriptors.Get())) {
    const std::string_view number = entry->d_name;
    int fd = -1;
    const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), fd);
    if (failure != std::errc() || end != number.data() + number.size()) continue;
    if (fd == besides || fd == ::dirfd(descriptors.Get())) continue;
    const int flags = ::fcntl(fd, F_GETFD);
    struct stat status {};
    if (flags >= 0 && (flags & FD_CLOEXEC) != 0 && ::fstat(fd, &status) == 0 && SameFile(status, file)) return true;
  }
  return false;
}

}  // namespace

bool IsDescriptorLink(const UniqueFd& link) {
  struct statfs fileSystem {};
  return ::fstatfs(link.Get(), &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC;
}

int OpenDescriptorLink(const std::string& name, int flags, unsigned mode) {
  // Looked at without opening it as asked, which might already cut it short,
  // and then opened through what was looked at, not by the name again.
  const UniqueFd target(OpenPath(name, O_PATH));
  struct stat status {};
  if (!target || ::fstat(target.Get(), &status) != 0) return -1;
  if (IsOwnDescriptor(status, target.Get())) {
    errno = EBADF;
    return -1;
  }
  return OpenPath("/proc/self/fd/" + std::to_string(target.Get()), flags, mode);
}

std::string DescriptorLinkTarget(const std::string& name) {
  const std::optional<std::string> leadsTo = ReadLinkAt(AT_FDCWD, name.c_str());
  return leadsTo && leadsTo->starts_with('/') ? *leadsTo : name;
}

}  // namespace pawnloft::platform
