// Keyboard and line input: every character is echoed and placed by these
// procedures, so a prompt can sit anywhere in a window.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/screen.h"

namespace pawnloft {

// The next key, never empty; nothing is echoed.
std::string GetKey(Screen& screen);

// Reads a line at the cursor with echo and Backspace up to Enter.  `text`
// holds the first key already typed, or is empty.
void EditLine(Screen& screen, std::string& text);

// A number typed at the cursor; Enter alone or a text without a number gives 0.
float ReadNumber(Screen& screen);

inline constexpr std::string_view kPressAnyKeyText = " Press any key to continue";

// Writes kPressAnyKeyText at the cursor and returns the key.
std::string PressAnyKey(Screen& screen);

// Shows "Directory = " and the directory at the cursor and lets the user type
// another.  The result is empty or ends in a separator ("\" is added when
// it does not).
void AskDirectory(Screen& screen, std::string& directory);

// The console's own prompted line input for one item: the prompt is printed
// as it is, blanks around the answer are dropped, a quoted answer loses its
// quotes, and an answer of more comma-separated items is refused with
// "Redo from start" and asked again.
std::string ConsoleLineInput(Screen& screen, std::string_view prompt);

}  // namespace pawnloft
