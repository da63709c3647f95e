#include "core/cp437.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace pawnloft {
namespace {

TEST(Cp437, BoxCharactersBecomeDoubleLineGlyphs) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xBA\xC8\xBC"), "╔═╗║╚╝");
  EXPECT_EQ(Cp437ToUtf8("M\x81ller"), "Müller");
  EXPECT_EQ(Cp437ToUnicode(1), U'☺');
}

// The whole code page, typed in from its chart: a table that swaps two
// characters would still survive the round trip below.
TEST(Cp437, EveryCodeShowsItsCharacter) {
  const std::u32string chart =
      U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
      U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂"
      U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
      U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
  ASSERT_EQ(chart.size(), 256U);
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(code)), chart[static_cast<std::size_t>(code)]) << code;
  }
}

TEST(Cp437, EveryHighCodeSurvivesTheRoundTrip) {
  for (int code = 128; code < 256; ++code) {
    const std::string text(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(text)), text) << code;
  }
}

TEST(Cp437, CharactersWithoutACodeBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp437("é€x"), "\x82?x");
  EXPECT_EQ(Utf8ToCp437("a\xF0\x9F\x98\x80" "b"), "a?b");  // four bytes, one character
  EXPECT_EQ(Utf8ToCp437("\xFF"), "\xFF");  // not UTF-8: kept as a code
  EXPECT_EQ(Utf8ToCp437("\xC0\xA1"), "\xC0\xA1");  // an over-long form is no character
  EXPECT_EQ(Utf8ToCp437("\xED\xA0\x80"), "\xED\xA0\x80");  // nor is a surrogate's encoding
}

// A file is read as UTF-8 only when all of it is; a byte of CP437 that is no
// UTF-8 keeps the whole file as it is.
TEST(Cp437, ATextFileIsTakenAsUtf8OnlyWhenItAllIs) {
  struct Case {
    const char* what;
    std::string file;
    std::string read;
  };
  const Case cases[] = {
      {"plain ASCII", "Smith, John\r\n.5\r\n", "Smith, John\r\n.5\r\n"},
      {"UTF-8", "M\xC3\xBCller, Hans\r\nStrau\xC3\x9F\r\n", "M\x81ller, Hans\r\nStrau\xE1\r\n"},
      {"UTF-8 without a code", "Ada \xE2\x82\xAC\r\n", "Ada ?\r\n"},
      {"UTF-8 with a character of four bytes", "Ada \xF0\x9F\x98\x80\r\nM\xC3\xBCller\r\n", "Ada ?\r\nM\x81ller\r\n"},
      {"CP437 that encodes a surrogate", "M\xC3\xBCller\r\n\xED\xA0\x80\r\n", "M\xC3\xBCller\r\n\xED\xA0\x80\r\n"},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" "Eberly\r\n", "Eberly\r\n"},
      {"CP437", "M\x81ller, Hans\r\nStrau\xE1\r\n", "M\x81ller, Hans\r\nStrau\xE1\r\n"},
      {"CP437 with a UTF-8 look-alike", "M\xC3\xBCller\r\nM\x81ller\r\n", "M\xC3\xBCller\r\nM\x81ller\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFileToCp437(c.file), c.read) << c.what;
}

}  // namespace
}  // namespace pawnloft
