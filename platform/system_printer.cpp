#include "platform/system_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "core/failure.h"
#include "platform/child_process.h"
#include "platform/os_errors.h"

namespace pawnloft::platform {

namespace {

std::string FindProgram(std::string_view name, std::string_view searchPath) {
  for (;;) {
    const std::size_t colon = searchPath.find(':');
    std::string directory(searchPath.substr(0, colon));
    if (directory.empty()) directory = ".";
    const std::string candidate = directory + "/" + std::string(name);
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return "";
    searchPath.remove_prefix(colon + 1);
  }
}

}  // namespace

PrinterTarget ChoosePrinterTarget(const char* setting, std::string_view searchPath) {
  using Kind = PrinterTarget::Kind;
  const std::string_view chosen = setting != nullptr ? setting : "";
  if (chosen.starts_with('|')) {
    const std::string_view command = chosen.substr(1);
    if (command.find_first_not_of(" \t") == std::string_view::npos) return {};
    return {Kind::kCommand, std::string(command)};
  }
  if (!chosen.empty()) return {Kind::kFile, std::string(chosen)};
  std::string spooler = FindProgram("lp", searchPath);
  if (spooler.empty()) return {};
  return {Kind::kSpooler, std::move(spooler)};
}

PrinterTarget PrinterTargetFromEnvironment() {
  // Without PATH, the system's own programs only, as exec looks for them:
  // never the current directory.
  const char* path = std::getenv("PATH");
  return ChoosePrinterTarget(std::getenv("PAWNLOFT_PRINTER"), path != nullptr ? path : "/bin:/usr/bin");
}

SystemPrinter::~SystemPrinter() { FinishJob(); }

void SystemPrinter::Write(std::string_view bytes) {
  if (!output_) StartJob();
  const int failure = WriteAll(output_.Get(), bytes);
  if (failure != 0) {
    FinishJob();
    Fail(PrinterErrorNumber(failure));
  }
}

void SystemPrinter::EndJob() {
  if (const int failure = FinishJob(); failure != 0) Fail(failure);
}

void SystemPrinter::StartJob() {
  using Kind = PrinterTarget::Kind;
  switch (target_.kind) {
    case Kind::kNone:
      Fail(PrinterUnavailableNumber());
    case Kind::kFile:
      // A FIFO nobody reads is a printer that is not ready.
      output_ = UniqueFd(OpenWithoutWaiting(target_.where, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY, 0666));
      if (!output_) Fail(PrinterUnavailableNumber());
      return;
    case Kind::kCommand:
    case Kind::kSpooler: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) Fail(PrinterUnavailableNumber());
      UniqueFd readEnd(ends[0]);
      UniqueFd writeEnd(ends[1]);
      ChildStart start;
      if (target_.kind == Kind::kCommand) {
        start.arguments = {"/bin/sh", "-c", target_.where};
      } else {
        start.arguments = {target_.where};
      }
      start.standardInput = readEnd.Get();
      // A spooler's messages ("request id is ...") would land on the screen.
      start.quiet = true;
      // A job once handed over is printed whatever is typed meanwhile: a
      // Ctrl+Z would stop it while the program waits for it, and so would a
      // question it asked on the terminal (a spooler's password).
      start.ownSession = true;
      const StartedChild child = StartChild(start);
      if (child.startError != 0) Fail(PrinterUnavailableNumber());
      spooler_ = child.id;
      output_ = std::move(writeEnd);
      return;
    }
  }
}

int SystemPrinter::FinishJob() {
  const int closeFailure = output_.Close();
  bool spoolerDone = true;
  if (spooler_ >= 0) {
    spoolerDone = WaitForChild(spooler_);
    spooler_ = -1;
  }
  if (closeFailure != 0) return PrinterErrorNumber(closeFailure);
  return spoolerDone ? 0 : error::kDeviceIoError;
}

}  // namespace pawnloft::platform
