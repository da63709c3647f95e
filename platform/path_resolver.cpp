#include "platform/path_resolver.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "core/cp437.h"
#include "core/failure.h"
#include "core/text.h"
#include "platform/links.h"
#include "platform/os_errors.h"

namespace pawnloft::platform {
namespace {

// The UTF-8 components of a program path; empty components are dropped.
std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsPathSeparator(path[end])) ++end;
    if (end > start) components.push_back(Cp437ToUtf8(path.substr(start, end - start)));
    start = end + 1;
  }
  return components;
}

std::string Join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// 0, or the errno of a failed stat.
int StatPath(const std::string& path, struct stat& status) { return ::stat(path.c_str(), &status) == 0 ? 0 : errno; }
// The same for the entry itself, a link not followed.
int LinkStatPath(const std::string& path, struct stat& status) {
  return ::lstat(path.c_str(), &status) == 0 ? 0 : errno;
}

}  // namespace

std::string PathResolver::File(std::string_view path) {
  const auto [directoryText, name] = SplitAtLastSeparator(path);
  std::string directory;
  std::string file = Resolve(path, false, &directory);
  if (!name.empty()) Remember(directoryText, std::move(directory));
  return file;
}

std::string PathResolver::Directory(std::string_view path) { return Resolve(path, true); }

int PathResolver::Open(std::string_view path, int flags, unsigned mode) {
  if (path.find('\0') != std::string_view::npos) Fail(error::kBadFileName);
  // A path opened before is opened as it was then, as an existing file; one
  // that no longer opens so is looked up again.
  if (const auto opened = opened_.find(path); opened != opened_.end()) {
    if (const int fd = OpenBehindTrustedLinks(opened->second, flags & ~O_CREAT, mode); fd >= 0) return fd;
    opened_.erase(opened);
  }
  const auto [directoryText, name] = SplitAtLastSeparator(path);
  if (!name.empty()) {
    if (std::optional<OpenedFile> file = OpenInKnownDirectory(directoryText, name, flags, mode)) {
      opened_.emplace(path, std::move(file->systemPath));
      return file->fd;
    }
  }

  std::string directory;
  std::string file = Resolve(path, false, &directory);
  const int fd = OpenBehindTrustedLinks(file, flags, mode);
  if (fd >= 0 && !name.empty()) {
    Remember(directoryText, std::move(directory));
    opened_.emplace(path, std::move(file));
  }
  return fd;
}

void PathResolver::Remember(std::string_view directoryText, std::string systemPath) {
  opened_.clear();
  if (const auto known = known_.find(directoryText); known != known_.end()) {
    known->second = std::move(systemPath);
  } else {
    known_.emplace(directoryText, std::move(systemPath));
  }
}

std::optional<PathResolver::OpenedFile> PathResolver::OpenInKnownDirectory(std::string_view directoryText,
                                                                           std::string_view name, int flags,
                                                                           unsigned mode) {
  const auto known = known_.find(directoryText);
  if (known == known_.end()) return std::nullopt;
  // Only opening an existing file is sure to mean what the long way would;
  // anything else (a new file, a failure) takes the long way.
  static const std::string kCurrentDirectory = ".";
  const std::string& directory = known->second;
  const std::string& listed = directory.empty() ? kCurrentDirectory : directory;
  const std::string wanted = Cp437ToUtf8(name);
  const auto openExisting = [&](const std::string& spelling) -> std::optional<OpenedFile> {
    std::string systemPath = Join(directory, spelling);
    const int fd = OpenBehindTrustedLinks(systemPath, flags & ~O_CREAT, mode);
    if (fd < 0) return std::nullopt;
    return OpenedFile{fd, std::move(systemPath)};
  };
  // A spelling from the kept listing that still opens is taken without
  // looking at the directory again.  This trusts that no case twin before it
  // in byte order has turned up since the listing was read: this program
  // makes none, as it always writes to the twin it finds; one made by another
  // program meanwhile is seen once the listing is read again, which happens
  // when a name is not in it or a spelling from it no longer opens.
  std::optional<std::string> failedSpelling;
  if (const std::string* kept = cache_.KeptCaseVariant(listed, wanted)) {
    if (std::optional<OpenedFile> file = openExisting(*kept)) return file;
    failedSpelling = *kept;
  }
  // The same one of a name's case twins as the long way finds: the first
  // spelling on disk in byte order.
  const auto variant = cache_.FindCaseVariant(listed, wanted);
  if (!variant || variant == failedSpelling) return std::nullopt;
  return openExisting(*variant);
}

std::string PathResolver::Resolve(std::string_view path, bool lastIsDirectory, std::string* directoryPart) {
  if (path.find('\0') != std::string_view::npos) Fail(error::kBadFileName);
  const std::vector<std::string> components = Components(path);
  if (components.empty() && !lastIsDirectory && (path.empty() || !IsPathSeparator(path.front()))) {
    Fail(error::kBadFileName);
  }
  // A file's path ending in a separator names a directory: dropping the
  // separator would reach the file before it under another name.
  if (!lastIsDirectory && !path.empty() && IsPathSeparator(path.back())) Fail(error::kPathNotFound);

  std::string resolved = !path.empty() && IsPathSeparator(path.front()) ? "/" : "";
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string directory = resolved.empty() ? "." : resolved;
    const bool mustBeDirectory = lastIsDirectory || i + 1 < components.size();
    std::string candidate = Join(resolved, components[i]);
    struct stat status {};
    int statError = ENOENT;
    // The program spells one file's name in several ways, so a file name goes
    // to the same one of its case twins whichever spelling is asked for.
    if (mustBeDirectory) statError = StatPath(candidate, status);
    if (statError == ENOENT) {
      // A variant that has gone since its directory was read counts for
      // nothing: the name keeps the spelling given.  A link to a file not
      // made yet is still that file's name when no file answers to it:
      // opening it to write makes the file, so loading and making a club
      // file reach the same one.
      int listError = 0;
      const auto variant = cache_.FindCaseVariant(directory, components[i], &listError);
      std::string variantPath = variant ? Join(resolved, *variant) : std::string();
      const int variantError = variant ? StatPath(variantPath, status) : ENOENT;
      if (variantError == 0) {
        candidate = std::move(variantPath);
        statError = 0;
      } else {
        statError = StatPath(candidate, status);
        if (statError == ENOENT && !mustBeDirectory && variant && LinkStatPath(variantPath, status) == 0) {
          candidate = std::move(variantPath);
        } else if (statError == ENOENT && variantError != ENOENT) {
          // A twin that is there but cannot be looked at (a failing disk,
          // say) is not missing: the spelling given would make a new file
          // beside it.
          FailFile(variantError);
        }
      }
      // A directory that cannot be listed may hold the name in another
      // case: taking it for missing would make a twin of that file.
      if (statError == ENOENT && listError != 0) FailFile(listError);
    }
    if (mustBeDirectory) {
      if (statError == ENOENT || statError == ENOTDIR) Fail(error::kPathNotFound);
      if (statError != 0) FailFile(statError);
      if (!S_ISDIR(status.st_mode)) Fail(error::kPathNotFound);
    }
    if (directoryPart != nullptr && i + 1 == components.size()) *directoryPart = resolved;
    resolved = std::move(candidate);
  }
  return resolved.empty() ? "." : resolved;
}

std::string ParentOf(const std::string& systemPath) {
  const std::size_t slash = systemPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return systemPath.substr(0, slash);
}

}  // namespace pawnloft::platform
