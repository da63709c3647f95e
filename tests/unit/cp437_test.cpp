#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace pawnloft::platform {
namespace {

TEST(Cp437, BoxCharactersBecomeDoubleLineGlyphs) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xBA\xC8\xBC"), "╔═╗║╚╝");
  EXPECT_EQ(Cp437ToUtf8("M\x81ller"), "Müller");
  EXPECT_EQ(Cp437ToUnicode(1), U'☺');
}

TEST(Cp437, EveryHighCodeSurvivesTheRoundTrip) {
  for (int code = 128; code < 256; ++code) {
    const std::string text(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(text)), text) << code;
  }
}

TEST(Cp437, CharactersWithoutACodeBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp437("é€x"), "\x82?x");
  EXPECT_EQ(Utf8ToCp437("\xFF"), "\xFF");  // not UTF-8: kept as a code
  EXPECT_EQ(Utf8ToCp437("\xC0\xA1"), "\xC0\xA1");  // an over-long form is no character
}

}  // namespace
}  // namespace pawnloft::platform
