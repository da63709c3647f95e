// The user's interactive shell, run in the program's own terminal.
#pragma once

#include <string>

#include "platform/services.h"

namespace pawnloft::platform {

// $SHELL, or /bin/sh when it is not a full path (unset or empty too).
std::string UserShellProgram();

class SystemShell : public Shell {
 public:
  explicit SystemShell(std::string program = UserShellProgram()) : program_(std::move(program)) {}

  // A shell that cannot be started fails with the error number of its cause
  // (53 for a missing program, 70 for one that may not be run, 7 when no
  // process can be made).  How the shell ends is the user's business; while
  // it is stopped, the program is stopped too.
  void RunInteractive() override;

 private:
  std::string program_;
};

}  // namespace pawnloft::platform
