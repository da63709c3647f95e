// UTF-8, the encoding of the terminal and of file names on disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pawnloft {

void AppendUtf8(std::string& out, char32_t codePoint);

// How many bytes the character begun by `lead` has: 1 to 4, or 0 when `lead`
// begins none (a continuation byte or a byte UTF-8 never uses).
int Utf8Length(std::uint8_t lead);

inline bool IsUtf8Continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The character that `bytes` hold, when they are exactly one well-formed
// character: over-long forms, surrogates and values beyond U+10FFFF are not.
std::optional<char32_t> DecodeUtf8(std::string_view bytes);

}  // namespace pawnloft
