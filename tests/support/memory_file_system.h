// A file system in memory, for tests that need files but no disk: files
// live in a map of path to bytes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "platform/services.h"
#include "support/fake_services.h"

namespace pawnloft::testing_support {

// Paths are taken exactly as given.  Reading or removing a missing file is
// failure 53.
class MemoryFileSystem : public platform::FileSystem {
 public:
  std::map<std::string, std::string> files;

  std::string ReadFile(const std::string& path) override;
  std::unique_ptr<platform::OutputFile> OpenForOutput(const std::string& path) override;
  std::unique_ptr<platform::AppendedFile> OpenForAppend(const std::string& path) override;
  std::unique_ptr<platform::OutputFile> OpenReplacement(const std::string& path) override;
  void RemoveFile(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& directory) override;
  void CopyFile(const std::string& from, const std::string& to) override;
};

// Everything a Program needs, with files in memory and the date fixed.
struct MemoryServices {
  platform::ScriptedConsole console;
  MemoryFileSystem files;
  RecordingPrinter printer;
  RecordingShell shell;
  FixedClock clock{"01-10-1989"};
  platform::Services services{console, files, printer, shell, clock};
};

}  // namespace pawnloft::testing_support
