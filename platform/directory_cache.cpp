#include "platform/directory_cache.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>

#include "core/cp437.h"
#include "core/text.h"
#include "platform/posix_io.h"

namespace pawnloft::platform {
namespace {

// File systems stamp directories with a coarse clock (FAT keeps two-second
// steps), so only a listing this much younger than its directory's last
// change is trusted.
constexpr std::time_t kSettleSeconds = 3;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The key a name is found by: a name the program can spell is taken in
// capitals as file names ignore case; any other keeps its bytes, behind a
// mark no spelt name begins with.
std::string FoldedName(std::string_view name) {
  // Plain ASCII, the common case, is spelt the same both ways.
  if (std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; })) return FileNameCapitals(name);
  std::string spelt = Utf8ToCp437(name);
  if (Cp437ToUtf8(spelt) == name) return FileNameCapitals(spelt);
  return '\0' + std::string(name);
}

// 0, or the errno that stopped the directory from being read whole.
int ReadListing(const std::string& directory, std::unordered_map<std::string, std::string>& byFoldedName) {
  const DirectoryStream stream(directory);
  if (!stream) return errno;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(stream.Get());
    if (entry == nullptr) return errno;
    const std::string name = entry->d_name;
    auto [slot, inserted] = byFoldedName.try_emplace(FoldedName(name), name);
    if (!inserted && name < slot->second) slot->second = name;
  }
}

bool EntryExists(const std::string& directory, const std::string& name) {
  struct stat status {};
  return ::lstat((directory + "/" + name).c_str(), &status) == 0;
}

}  // namespace

std::optional<std::string> DirectoryCache::FindCaseVariant(const std::string& directory, std::string_view name,
                                                           int* listError) {
  if (listError != nullptr) *listError = 0;
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) {
    // Gone, it holds nothing; there but failing, it cannot be listed.
    if (listError != nullptr && errno != ENOENT) *listError = errno;
    listings_.erase(directory);
    return std::nullopt;
  }
  if (const Listing* kept = KeptListing(directory, status)) {
    const std::string* found = Find(*kept, name);
    if (kept->settled) return found != nullptr ? std::optional(*found) : std::nullopt;
    // An unsettled listing may also hold a name that has gone since (removed
    // in the same tick of the directory's clock): that sends the lookup back
    // to the directory.
    if (found != nullptr && EntryExists(directory, *found)) return *found;
  }
  int error = 0;
  const Listing* fresh = ReadAgain(directory, status, error);
  if (fresh == nullptr) {
    if (listError != nullptr) *listError = error;
    return std::nullopt;
  }
  if (const std::string* found = Find(*fresh, name)) return *found;
  return std::nullopt;
}

const std::string* DirectoryCache::KeptCaseVariant(const std::string& directory, std::string_view name) const {
  const auto kept = listings_.find(directory);
  if (kept == listings_.end()) return nullptr;
  return Find(kept->second, name);
}

const std::string* DirectoryCache::Find(const Listing& listing, std::string_view name) {
  const auto found = listing.byFoldedName.find(FoldedName(name));
  if (found == listing.byFoldedName.end()) return nullptr;
  return &found->second;
}

const DirectoryCache::Listing* DirectoryCache::KeptListing(const std::string& directory,
                                                           const struct stat& status) const {
  const auto kept = listings_.find(directory);
  if (kept == listings_.end()) return nullptr;
  const Listing& listing = kept->second;
  const bool unchanged = listing.device == status.st_dev && listing.inode == status.st_ino &&
                         SameTime(listing.modified, status.st_mtim);
  return unchanged ? &listing : nullptr;
}

const DirectoryCache::Listing* DirectoryCache::ReadAgain(const std::string& directory, const struct stat& status,
                                                         int& error) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  Listing fresh;
  error = ReadListing(directory, fresh.byFoldedName);
  if (error != 0) {
    listings_.erase(directory);
    return nullptr;
  }
  fresh.device = status.st_dev;
  fresh.inode = status.st_ino;
  fresh.modified = status.st_mtim;
  fresh.settled = status.st_mtim.tv_sec + kSettleSeconds < now.tv_sec;
  Listing& stored = listings_[directory] = std::move(fresh);
  return &stored;
}

}  // namespace pawnloft::platform
