// The file to remove should the program crash now: the temporary file of a
// replacement still being written.  A crash ends the program without
// unwinding, so the crash handler (platform/terminal_signals.cpp) removes
// this file itself before the crash goes on.
#pragma once

#include <string>

namespace pawnloft::platform {

// Notes `systemPath` in place of the file noted before: there is room for
// one, as the program has at most one replacement open at a time.  A path
// too long for open(2) is not noted, since no file is made by it.
void NoteFileToRemoveOnCrash(const std::string& systemPath);

// A crash removes nothing any more.
void ForgetFileToRemoveOnCrash();

}  // namespace pawnloft::platform
