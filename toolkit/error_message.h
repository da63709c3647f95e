// The words of a failure as the error report shows them.
#pragma once

#include "core/failure.h"
#include "toolkit/screen.h"

namespace pawnloft {

// Writes the failure's message (or "Error # n at line # c") at the cursor,
// followed by " Press any key to continue", and waits for a key.
void ShowErrorMessage(Screen& screen, const Failure& failure);

// The rows the message takes within `width` columns: 1, or 2 when the words
// and the prompt to press a key do not fit one row.
int ErrorMessageRows(const Failure& failure, int width);

// As above, within `width` columns from the cursor: on two rows, the prompt
// starts the second row at the cursor's column.
void ShowErrorMessage(Screen& screen, const Failure& failure, int width);

}  // namespace pawnloft
