// The words of a failure as the error report shows them.
#pragma once

#include "core/failure.h"
#include "toolkit/screen.h"

namespace pawnloft {

// Writes the failure's message (or "Error # n at line # c") at the cursor,
// followed by " Press any key to continue", and waits for a key.
void ShowErrorMessage(Screen& screen, const Failure& failure);

}  // namespace pawnloft
