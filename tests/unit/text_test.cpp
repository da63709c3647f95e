/*
 * Checks the text helpers, TextReader and InSection against literal inputs. A TextReader test
 * builds one reader over a string and reads it in order, so an expectation depends on the reads
 * before it. The InSection tests catch the Failure that leaves nested sections and look at its
 * number and location.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/text_reader.h"
#include "support/failures.h"

namespace pawnloft {
namespace {

TEST(UpperCase, ChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(UpperCase("Smith, John 42"), "SMITH, JOHN 42");
  // The brace has the code right after z, so a letter range that ran one too far would change it.
  EXPECT_EQ(UpperCase("\x81\x84z{"), "\x81\x84Z{");  // CP437 u-umlaut and a-umlaut stay
}

TEST(TextLess, ComparesByCharacterCode) {
  struct Case {
    std::string_view left;
    std::string_view right;
    bool less;
  };
  // Where char is signed, \x81 is -127 and would sort before z (122), so the last case holds only
  // if codes compare as unsigned. Case is not folded: Z (90) comes before a (97).
  const Case cases[] = {
      {"ABC", "ABD", true},
      {"AB", "ABC", true},
      {"ABC", "ABC", false},
      {"Z", "a", true},
      {"z", "\x81", true},  // codes above 127 come last
  };
  for (const Case& c : cases) EXPECT_EQ(TextLess(c.left, c.right), c.less) << c.left << " " << c.right;
}

TEST(StartsWithIgnoringCase, MatchesBeginnings) {
  struct Case {
    std::string_view text;
    std::string_view prefix;
    bool starts;
  };
  const Case cases[] = {
      {"Smith, John", "smi", true},
      {"Smith", "", true},
      {"Li", "Lim", false},  // longer than the text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartsWithIgnoringCase(c.text, c.prefix), c.starts) << c.text << " " << c.prefix;
  }
}

TEST(EndsWithIgnoringCase, MatchesEndings) {
  struct Case {
    std::string_view text;
    std::string_view suffix;
    bool ends;
  };
  // In the a-umlaut case L and l do match, so the accented letter alone decides the result.
  const Case cases[] = {
      {"PAWNLOFT.DAT", ".DAT", true},
      {"smith.dat", ".DAT", true},
      {"Jones.Dat", ".dat", true},
      {".DAT", ".DAT", true},
      {"DAT", ".DAT", false},        // shorter than the ending
      {"CLUB.DATA", ".DAT", false},  // the ending must be the end
      {"OL\x84", "l\x8e", false},    // CP437 a-umlaut and A-umlaut are not one letter
      {"anything", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(EndsWithIgnoringCase(c.text, c.suffix), c.ends) << c.text << " " << c.suffix;
}

// As DOS wrote file names: a to z and the small letters of code page 437's
// accented pairs in capitals; accented letters it has only small stay so.
TEST(FileNameCapitals, FoldsTheLettersDosFolded) {
  EXPECT_EQ(FileNameCapitals("club/Smith.dat"), "CLUB/SMITH.DAT");
  // Eight small letters with their capitals, pair by pair. \x84 and \x81 change here, while
  // UpperCase leaves them alone, so the two functions cannot stand in for each other.
  EXPECT_EQ(FileNameCapitals("\x84\x86\x91\x87\x82\xa4\x94\x81"), "\x8e\x8f\x92\x80\x90\xa5\x99\x9a");
  EXPECT_EQ(FileNameCapitals("\xa0\x85\xa3\x8e\x9a"), "\xa0\x85\xa3\x8e\x9a");
}

TEST(TextReader, ReadsLinesEndedByCrLfOrLf) {
  TextReader reader("one\r\ntwo\nthree");
  EXPECT_EQ(reader.ReadLine(), "one");
  EXPECT_EQ(reader.ReadLine(), "two");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "three");
  EXPECT_TRUE(reader.AtEnd());
  // A read past the end must fail: an empty result would look like a real empty line.
  EXPECT_EQ(testing_support::ErrorNumberOf([&] { reader.ReadLine(); }), 62);
}

TEST(TextReader, AnEmptyLastLineIsStillALine) {
  // After ".5" one CR LF is left, which makes an empty line; the end of that line does not open a
  // third.
  TextReader reader(".5\r\n\r\n");
  EXPECT_EQ(reader.ReadLine(), ".5");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_TRUE(reader.AtEnd());
}

// Line ends are found wherever they stand, also past the first eight bytes
// of a line and among bytes close to CR and LF in value.
TEST(TextReader, FindsLineEndsAtEveryPositionAndAmongNearbyBytes) {
  using namespace std::string_literals;
  // The literal is split after \x00 because a hex escape would take in the a, b and 9 behind it.
  // The s suffix keeps the zero byte, where a plain C string would stop.
  const std::string filler = "\x0b\x0c\x0e\x8a\x8d\xff\x00"
                             "ab9,\" \x09\x1b\xe9\x80"s;
  // The filler has 17 bytes, so the lengths run from 0 to 25 and the line end falls at every
  // offset of an eight-byte block.
  for (std::size_t length = 0; length <= filler.size() + 8; ++length) {
    std::string line;
    while (line.size() < length) line += filler[line.size() % filler.size()];
    // A lone CR ends a line too. The second copy of the line starts at a shifted position, so the
    // search is also tried away from the start of the text.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
      TextReader reader(line + end + line + end + "last");
      EXPECT_EQ(reader.ReadLine(), line) << length;
      EXPECT_EQ(reader.ReadLine(), line) << length;
      EXPECT_EQ(reader.ReadLine(), "last") << length;
    }
  }
}

TEST(TextReader, AQuoteEndsAnItemWithoutQuotes) {
  // The quote behind 20 ends that item and opens the next. The comma after the closing quote is
  // used up with the date, or an empty item would come before -4.
  TextReader reader("1600,20\"12-02-2026\",-4");
  EXPECT_EQ(reader.ReadItem(), "1600");
  EXPECT_EQ(reader.ReadItem(), "20");
  EXPECT_EQ(reader.ReadItem(), "12-02-2026");
  EXPECT_EQ(reader.ReadItem(), "-4");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(TextReader, AControlZWithOnlyLineEndsBehindItEndsTheText) {
  // AtEnd must be true without another read, so that a loop running until AtEnd gets no empty
  // record at the end.
  for (const char* end : {"\x1a", "\x1a\r\n", "\x1a\r\n\x1a\n"}) {
    TextReader reader(std::string("club\r\n") + end);
    EXPECT_EQ(reader.ReadLine(), "club");
    EXPECT_TRUE(reader.AtEnd()) << end;
  }
}

TEST(TextReader, PassesOverControlZ) {
  // The first Control-Z has data behind it and is skipped; the last three have none and end the
  // text.
  TextReader reader("club\r\n\x1a\"12-01-2026\",20\r\n\x1a\x1a\x1a");
  EXPECT_EQ(reader.ReadLine(), "club");
  EXPECT_EQ(reader.ReadItem(), "12-01-2026");
  EXPECT_EQ(reader.ReadItem(), "20");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(TextReader, ReadsCommaSeparatedItems) {
  // Quotes keep the blank in " 1" and the comma in the name, while the bare 7 loses its blanks. A
  // line end parts 20 from 7 as a comma would.
  TextReader reader("\"01-10-1989\",\" 1\",\"CLUB\",1500,\"Jones, Mary\",1600,20\r\n  7 ,\"x\"y,\r\n");
  EXPECT_EQ(reader.ReadItem(), "01-10-1989");
  EXPECT_EQ(reader.ReadItem(), " 1");
  EXPECT_EQ(reader.ReadItem(), "CLUB");
  EXPECT_EQ(reader.ReadItem(), "1500");
  EXPECT_EQ(reader.ReadItem(), "Jones, Mary");
  EXPECT_EQ(reader.ReadItem(), "1600");
  EXPECT_EQ(reader.ReadItem(), "20");
  EXPECT_EQ(reader.ReadItem(), "7");
  // The y between the closing quote and the comma is dropped.
  EXPECT_EQ(reader.ReadItem(), "x");
  EXPECT_THROW(reader.ReadItem(), Failure);
}

TEST(InSection, TheInnermostSectionStampsTheLocation) {
  const auto inner = testing_support::FailureOf([] { InSection(2560, [] { InSection(2750, [] { Fail(61); }); }); });
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->ErrorNumber(), 61);
  EXPECT_EQ(inner->Location(), 2750);
  // The inner section has ended before Fail runs, so the location comes from the section still
  // open, not from the one entered last.
  const auto outer = testing_support::FailureOf([] {
    InSection(2560, [] {
      InSection(2750, [] {});
      Fail(6);
    });
  });
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->Location(), 2560);
}

TEST(InSection, RunningOutOfMemoryIsFailureSevenOfTheInnermostSection) {
  // InSection turns bad_alloc into a Failure where it first passes; if only the outer section did
  // so, the location would be 110.
  const auto failure =
      testing_support::FailureOf([] { InSection(110, [] { InSection(7000, [] { throw std::bad_alloc(); }); }); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->ErrorNumber(), error::kOutOfMemory);
  EXPECT_EQ(failure->Location(), 7000);
}

}  // namespace
}  // namespace pawnloft
