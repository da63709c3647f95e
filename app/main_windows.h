// The windows of the main menu's own commands: save, recall, the shell
// escape and the exit confirmation.
#pragma once

#include <string>
#include <vector>

#include "club/program.h"

namespace pawnloft {

void SaveWindow(Program& p);
void RecallWindow(Program& p);
void JumpToShell(Program& p);

// Asks "Exit ... (Yes/<N>o)"; on yes clears the screen, writes the farewell
// lines and returns true.  The key pressed stays in InputText.
bool ConfirmExit(Program& p);

// The two lines shown when the program ends, as they stand on the screen.
std::vector<std::string> FarewellLines();

}  // namespace pawnloft
