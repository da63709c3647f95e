// Code page 437, the character set of the club's files and of the screen.
// Inside the program every text is CP437; the terminal and the file system
// speak UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pawnloft {

// How the console shows a code; 1..31 and 127 are graphic symbols.
char32_t Cp437ToUnicode(std::uint8_t code);
// The CP437 code of a character, when it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// Codes 128..255 become their UTF-8 characters; codes below 128 stay.
std::string Cp437ToUtf8(std::string_view text);
// The reverse; a character CP437 lacks becomes "?", and a byte that is not
// UTF-8 is kept as it is.
std::string Utf8ToCp437(std::string_view text);

// A text file that may come from an editor of this system: when it is all
// well-formed UTF-8, or begins with the UTF-8 byte order mark (which is
// dropped), it becomes CP437 as above; otherwise it is taken to be CP437
// already and kept byte for byte.  A CP437 text is well-formed UTF-8
// only if it is plain ASCII, or in the unlikely case that each of its
// box-drawing or Greek letters is followed by accented letters.
std::string TextFileToCp437(std::string text);

}  // namespace pawnloft
