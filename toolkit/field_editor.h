// In-place editing of a one-line value where it stands on the screen.  The
// screen cells are the only buffer while the user edits.
#pragma once

#include <string>

#include "toolkit/screen.h"

namespace pawnloft {

// Shows `text` at the cursor, lets the user edit it, and replaces it with the
// text read back from the screen, followed by "Q" when the user left with Esc.
void EditField(Screen& screen, std::string& text);

// The same edit for a value that Esc must not change: `text` gets no mark, and
// the result tells whether the user left with Esc.
bool EditFieldText(Screen& screen, std::string& text);

// The text of the cursor row from the cursor column up to `endColumn`
// (exclusive), underscores read back as blanks.
std::string ReadBackField(const Screen& screen, int endColumn);

}  // namespace pawnloft
