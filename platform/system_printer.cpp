#include "platform/system_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/failure.h"
#include "platform/child_process.h"
#include "platform/os_errors.h"
#include "platform/patient_pipe.h"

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

bool IsFifo(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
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
  const int failure = pipe_ ? WritePatiently(output_.Get(), bytes, patience_) : WriteAll(output_.Get(), bytes);
  if (failure != 0) {
    if (failure == ETIMEDOUT) {
      AbandonJob();
    } else {
      FinishJob();
    }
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
    case Kind::kFile: {
      // A FIFO nobody reads is a printer that is not ready.
      UniqueFd device(OpenWithoutWaiting(target_.where, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY, 0666));
      if (!device) Fail(PrinterUnavailableNumber());
      const bool fifo = IsFifo(device.Get());
      if (fifo && !SetNoWaiting(device.Get(), true)) Fail(PrinterUnavailableNumber());
      output_ = std::move(device);
      pipe_ = fifo;
      return;
    }
    case Kind::kCommand:
    case Kind::kSpooler: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) Fail(PrinterUnavailableNumber());
      UniqueFd readEnd(ends[0]);
      UniqueFd writeEnd(ends[1]);
      if (!SetNoWaiting(writeEnd.Get(), true)) Fail(PrinterUnavailableNumber());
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
      pipe_ = true;
      return;
    }
  }
}

int SystemPrinter::FinishJob() {
  // A job is over once all of it has been taken; a command then has its
  // patience again to end.
  const int untaken = pipe_ && output_ ? AwaitAllTaken(output_.Get(), patience_) : 0;
  if (untaken == ETIMEDOUT) {
    AbandonJob();
    return error::kDeviceTimeout;
  }
  const int closeFailure = output_.Close();
  ChildOutcome spooled = ChildOutcome::kSucceeded;
  if (spooler_ >= 0) {
    spooled = WaitForChildWithin(spooler_, patience_);
    if (spooled == ChildOutcome::kStillRunning) {
      AbandonJob();
      return error::kDeviceTimeout;
    }
    spooler_ = -1;
  }
  if (untaken != 0) return PrinterErrorNumber(untaken);
  if (closeFailure != 0) return PrinterErrorNumber(closeFailure);
  return spooled == ChildOutcome::kSucceeded ? 0 : error::kDeviceIoError;
}

void SystemPrinter::AbandonJob() {
  output_.Close();
  if (spooler_ < 0) return;
  // The command leads its own session, and so its own process group, which
  // holds whatever it started.
  kill(-spooler_, SIGKILL);
  WaitForChild(spooler_);
  spooler_ = -1;
}

}  // namespace pawnloft::platform
