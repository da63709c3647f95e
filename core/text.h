// Text rules shared by searches, sorts and file names.
#pragma once

#include <string>
#include <string_view>

namespace pawnloft {

// Upper-casing changes only the letters a to z; CP437 letters stay as they are.
std::string UpperCase(std::string_view text);

// Byte-wise comparison by character code; a beginning sorts before the longer text.
bool TextLess(std::string_view a, std::string_view b);

// Both texts compared upper-cased: does `text` begin with `prefix`?
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace pawnloft
