// What the program gets from its operating system, handed to it at start-up.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/file_system.h"

namespace pawnloft::platform {

class Printer {
 public:
  virtual ~Printer() = default;
  // Failures come back as the device errors 24, 25, 27 or 57.
  virtual void Write(std::string_view bytes) = 0;
  // The current listing is complete (a spooler may now print it).
  virtual void EndJob() = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Runs the user's interactive shell in the same terminal until it exits.
  virtual void RunInteractive() = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string Today() = 0;  // mm-dd-yyyy
};

struct Services {
  Console& console;
  FileSystem& files;
  Printer& printer;
  Shell& shell;
  Clock& clock;
};

}  // namespace pawnloft::platform
