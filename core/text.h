// Text rules shared by searches, sorts and file names.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace pawnloft {

// Upper-casing changes only the letters a to z; CP437 letters stay as they are.
std::string UpperCase(std::string_view text);

// File names ignore letter case more widely, as DOS did: also that of the
// accented letters code page 437 has in both cases (ä Ä, å Å, æ Æ, ç Ç,
// é É, ñ Ñ, ö Ö, ü Ü).  Two names are one file when these agree.
std::string FileNameCapitals(std::string_view name);

// Byte-wise comparison by character code; a beginning sorts before the longer text.
bool TextLess(std::string_view a, std::string_view b);

// "\" and "/" both separate the parts of a path the user types.
constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// A path split after its last separator: the directory part with that
// separator ("" when there is none) and the name after it.
std::pair<std::string_view, std::string_view> SplitAtLastSeparator(std::string_view path);

// Both texts compared upper-cased: does `text` begin with `prefix`?
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
// And does it end with `suffix`?
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

}  // namespace pawnloft
