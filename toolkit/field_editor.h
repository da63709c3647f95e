// In-place editing of a one-line value where it stands on the screen.  The
// screen cells are the only buffer while the user edits.
#pragma once

#include <string>

#include "toolkit/screen.h"

namespace pawnloft {

enum class FieldExit { kEnter, kEscape };

// Shows `text` at the cursor, lets the user edit it, and replaces it with the
// text read back from the screen.  Returns the key that ended the editing.
FieldExit EditFieldText(Screen& screen, std::string& text);

// The same, with "Q" appended to the text when the user left with Esc.
void EditField(Screen& screen, std::string& text);

}  // namespace pawnloft
