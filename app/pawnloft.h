// The program: start-up, welcome frame, main menu loop and exit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "club/program.h"

namespace pawnloft {

inline constexpr std::string_view ProgramTitle = "PAWNLOFT.EXE    Version 2.55";

// Runs `p` from start-up until the user confirms the exit; `commandTail` is
// the command line after the program name.  Returns the farewell lines, which
// stay on the user's terminal after the program has left it.
std::vector<std::string> RunPawnloft(Program& p, std::string_view commandTail);

}  // namespace pawnloft
