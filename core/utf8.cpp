/*
 * Turns code points into UTF-8 bytes and back. Decoding takes the length from the lead byte,
 * gathers six bits from each continuation byte, and checks the range last, because over-long forms
 * and surrogates show only in the finished value.
 */
#include "core/utf8.h"

namespace pawnloft {

// U+00E9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Only the bit pattern counts here: C0 and F5 still get a length, and DecodeUtf8 refuses them by
// value.
int Utf8Length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

std::optional<char32_t> DecodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const int length = Utf8Length(lead);
  if (length == 0 || bytes.size() != static_cast<std::size_t>(length)) return std::nullopt;
  if (length == 1) return lead;

  // Drops the length marker of the lead: the mask is 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t codePoint = lead & (0x7Fu >> length);
  for (const char c : bytes.substr(1)) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (!IsUtf8Continuation(byte)) return std::nullopt;
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
  }
  // Indexed by length: C0 80 gives 0, below the 0x80 for two bytes, so it is over-long.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool overLong = codePoint < kSmallest[length];
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (overLong || surrogate || codePoint > 0x10FFFF) return std::nullopt;
  return codePoint;
}

}  // namespace pawnloft
