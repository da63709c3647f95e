#include "club/backup.h"

#include <optional>
#include <string_view>

#include "core/failure.h"
#include "core/text.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kBackupCode = 5500;
constexpr std::string_view kDataFileEnding = ".DAT";

// "\" and "/" are one separator, and a run of them is one: "CLUB/" and the
// "CLUB/\" that the directory prompt makes of it name the same directory.
std::string DirectoryKey(std::string_view directory) {
  std::string key;
  for (const char c : directory) {
    if (!IsPathSeparator(c)) {
      key += c;
    } else if (key.empty() || key.back() != '/') {
      key += '/';
    }
  }
  return key;
}

bool IsDataFileName(std::string_view name) { return EndsWithIgnoringCase(name, kDataFileEnding); }

void CopyDataFiles(Program& p, const std::string& source, const std::string& target) {
  platform::FileSystem& files = p.services.files;
  // The data directory is a prefix of file names: up to its last separator it
  // names a directory, and what follows (usually nothing) begins every name.
  const auto [directoryPart, nameStart] = SplitAtLastSeparator(source);
  const std::string directory(directoryPart);
  // Fails when the target directory does not exist, before anything is copied.
  files.ListFiles(target);
  // One file that cannot be copied (a link of another user's, say) keeps
  // none of the others, the club file among them, from its copy: the first
  // failure is told once all have been tried.
  std::optional<Failure> firstFailure;
  for (const std::string& name : files.ListFiles(directory)) {
    if (!IsDataFileName(name) || !FileNameCapitals(name).starts_with(FileNameCapitals(nameStart))) continue;
    try {
      files.CopyFile(directory + name, target + name);
    } catch (const Failure& failure) {
      if (!firstFailure) firstFailure = failure;
    }
  }
  if (firstFailure) throw *firstFailure;
}

}  // namespace

void BackupClubData(Program& p) {
  InSection(kBackupCode, [&] {
    const std::string source = p.DataDirectory;
    DrawBox(p.screen, {20, 80, 6, 10, 1, 3});
    p.screen.MoveTo(7, 22);
    p.screen.Write("Backing up club data from " + source);
    p.screen.MoveTo(8, 22);
    p.screen.Write("To ");
    std::string target = source;
    AskDirectory(p.screen, target);
    if (DirectoryKey(target) != DirectoryKey(source)) CopyDataFiles(p, source, target);
  });
}

}  // namespace pawnloft
