// The printer channel on this system.  PAWNLOFT_PRINTER chooses where a
// listing goes: a device or file that every job is appended to, or
// "|command", a command run with /bin/sh that reads each job on its standard
// input.  Without the setting the jobs go to the system spooler "lp" when it
// is on PATH.  Failures are the printer's error numbers (see os_errors.h).
// A command or FIFO that takes nothing of a job for a while, or a command
// that does not end once it has taken all of it, has timed out: the job's
// command is killed.  Devices report their own failures.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/posix_io.h"
#include "platform/services.h"

namespace pawnloft::platform {

struct PrinterTarget {
  enum class Kind { kNone, kFile, kCommand, kSpooler };
  Kind kind = Kind::kNone;
  std::string where;  // the file, the command text or the spooler's path

  bool operator==(const PrinterTarget&) const = default;
};

// `setting` is PAWNLOFT_PRINTER (null when unset), `searchPath` is PATH.
PrinterTarget ChoosePrinterTarget(const char* setting, std::string_view searchPath);
PrinterTarget PrinterTargetFromEnvironment();

// How long a command or FIFO may take nothing before it counts as timed out.
constexpr std::chrono::milliseconds kPrinterPatience = std::chrono::seconds(30);

class SystemPrinter : public Printer {
 public:
  explicit SystemPrinter(PrinterTarget target, std::chrono::milliseconds patience = kPrinterPatience)
      : target_(std::move(target)), patience_(patience) {}
  SystemPrinter(const SystemPrinter&) = delete;
  SystemPrinter& operator=(const SystemPrinter&) = delete;
  // A job still open is ended, so nothing that was printed is lost.
  ~SystemPrinter() override;

  // The first write of a job opens the file or starts the spooler.
  void Write(std::string_view bytes) override;
  // Closes the file, or closes the spooler's input and waits for it; a signal
  // that ends the program ends the wait, the job printing on by itself.
  void EndJob() override;

 private:
  void StartJob();
  // 0, or the error number of a close that failed or a spooler that failed.
  int FinishJob();
  // Ends a job that timed out, its command killed.
  void AbandonJob();

  PrinterTarget target_;
  std::chrono::milliseconds patience_;
  UniqueFd output_;
  bool pipe_ = false;  // a command's pipe or a FIFO: written with patience
  pid_t spooler_ = -1;
};

}  // namespace pawnloft::platform
