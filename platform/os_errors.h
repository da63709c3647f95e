// The one place where the operating system's error codes (errno values)
// become the program's error numbers.
#pragma once

namespace pawnloft::platform {

// A failed file or directory operation.  ENOENT is "file not found"; the path
// lookup reports a missing directory as "path not found" itself.
int FileErrorNumber(int osError);

// A failed write to the printer device or spooler pipe, or a failed close.
int PrinterErrorNumber(int osError);

// No printer could be reached: none is set up, its device or file cannot be
// opened, or its spooler cannot be started.
int PrinterUnavailableNumber();

// A program (the shell, a spooler) that could not be started.
int StartErrorNumber(int osError);

[[noreturn]] void FailFile(int osError);

}  // namespace pawnloft::platform
