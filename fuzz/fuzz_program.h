// The program on a scripted keyboard and files in memory, for the fuzz
// targets that drive it in-process.
#pragma once

#include <memory>
#include <string>

#include "club/program.h"
#include "core/text.h"
#include "support/memory_file_system.h"

namespace pawnloft {

// The program's files match without regard to letter case.
class CaseBlindFileSystem : public testing_support::MemoryFileSystem {
 public:
  std::string ReadFile(const std::string& path) override { return MemoryFileSystem::ReadFile(UpperCase(path)); }
  std::unique_ptr<platform::OutputFile> OpenForOutput(const std::string& path) override {
    return MemoryFileSystem::OpenForOutput(UpperCase(path));
  }
  std::unique_ptr<platform::AppendedFile> OpenForAppend(const std::string& path) override {
    return MemoryFileSystem::OpenForAppend(UpperCase(path));
  }
  std::unique_ptr<platform::OutputFile> OpenReplacement(const std::string& path) override {
    return MemoryFileSystem::OpenReplacement(UpperCase(path));
  }
};

struct FuzzProgram {
  platform::ScriptedConsole console;
  CaseBlindFileSystem files;
  testing_support::RecordingPrinter printer;
  testing_support::RecordingShell shell;
  testing_support::FixedClock clock{"01-10-1989"};
  platform::Services services{console, files, printer, shell, clock};
  Program program{services};
};

}  // namespace pawnloft
