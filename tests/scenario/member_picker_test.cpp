// The "Club members" list and the choice of a member, as the callers run it.
#include "club/member_picker.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/keys.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

// Draws the member list on an 80-column screen and reads the number or name typed to pick a
// member. A test writes a club, queues its keys and calls Pick, which shows the list, writes the
// prompt and reads one choice. The keys have to be queued before Pick, because the command ends
// where they run out. The outcome is then read from the screen rows and from ListPosition and
// CurrentMember in the program. Expected rows are built by laying text over this blank inner row
// of the box.
const std::string kRowInside = BoxMiddle(1, 80);
// An attribute is the foreground plus 16 times the background, so 4 on 2 gives 36. The "<<More>>"
// mark swaps the two: 2 + 16 * 4 = 66.
constexpr int kListColour = 4 + 16 * 2;

// Shows the list with a caller's prompt and reads one choice; -2 when the
// keys ran out first.
int Pick(Scenario& s) {
  // If the keys run out inside ReadMemberChoice, the assignment below is not reached and -2 stays,
  // which no typed choice in these tests gives.
  int result = -2;
  s.RunCommand([&result](Program& p) {
    ShowMemberList(p);
    p.screen.MoveTo(24, 11);
    p.screen.Write("Edit member #");
    result = ReadMemberChoice(p);
  });
  return result;
}

std::string ScreenRow(Scenario& s, int row) { return RowText(s.program().screen, row); }

std::vector<MemberLines> Named(const std::vector<std::string>& names) {
  std::vector<MemberLines> members;
  // Only the name matters to the list and the choice, so the other texts and the numbers stay
  // empty.
  for (const std::string& name : names) members.push_back({name, "", "", "", {}});
  return members;
}

// No keys are queued, so Pick ends at the prompt with the first page still on the screen. "All"
// takes the number after the last member, here 3 + 1 = 4.
TEST(MemberList, AShortListEndsWithTheAllEntry) {
  Scenario s;
  s.WriteClub(Named({"Adams, Ann", "Brown, Bob", "Clark, Cy"}));
  EXPECT_EQ(Pick(s), -2);
  EXPECT_EQ(s.Row(7), Overlay(BoxTop(1, 80), 15, "Club members"));
  EXPECT_EQ(s.Row(8), Overlay(kRowInside, 5, "0 ) Quit"));
  EXPECT_EQ(s.Row(9), Overlay(kRowInside, 2, "   1 ) Adams, Ann"));
  EXPECT_EQ(s.Row(11), Overlay(kRowInside, 2, "   3 ) Clark, Cy"));
  EXPECT_EQ(s.Row(12), Overlay(kRowInside, 2, "   4 ) All"));
  for (int row = 13; row <= 23; ++row) EXPECT_EQ(s.Row(row), kRowInside) << row;
  EXPECT_EQ(s.Row(24), Overlay(kRowInside, 11, "Edit member #"));
  EXPECT_EQ(s.Row(25), BoxBottom(1, 80));
  EXPECT_EQ(s.AttributeAt(9, 5), kListColour);
  EXPECT_EQ(s.AttributeAt(25, 80), kListColour);
  // ListPosition is the number of the first member not shown: 1 to 3 are listed, so it is 4.
  EXPECT_EQ(s.program().ListPosition, 4);
  EXPECT_EQ(s.Screen().cursorRow, 24);
  // The 13 characters of the prompt start at column 11, so typing begins at column 11 + 13 = 24.
  EXPECT_EQ(s.Screen().cursorColumn, 24);
}

// The first column holds 15 members in rows 9 to 23, because Quit takes row 8. The second holds 16
// in rows 8 to 23, which makes 31. "All" stands at the top of a third column, numbered from the
// whole table: 40 + 1 = 41.
TEST(MemberList, AFullPageHoldsThirtyOneInTwoColumnsAndShowsMore) {
  Scenario s;
  s.WriteClub(NumberedMembers(40));
  Pick(s);
  EXPECT_EQ(s.Row(8), Overlay(Overlay(Overlay(kRowInside, 5, "0 ) Quit"), 32, "  16 ) Member 016"), 62, "  41 ) All"));
  EXPECT_EQ(s.Row(9), Overlay(Overlay(kRowInside, 2, "   1 ) Member 001"), 32, "  17 ) Member 017"));
  EXPECT_EQ(s.Row(17), Overlay(Overlay(kRowInside, 2, "   9 ) Member 009"), 32, "  25 ) Member 025"));
  EXPECT_EQ(s.Row(18), Overlay(Overlay(kRowInside, 2, "  10 ) Member 010"), 32, "  26 ) Member 026"));
  EXPECT_EQ(s.Row(23),
            Overlay(Overlay(Overlay(kRowInside, 2, "  15 ) Member 015"), 32, "  31 ) Member 031"), 70, "<<More>>"));
  EXPECT_EQ(s.AttributeAt(23, 70), 2 + 16 * 4);
  // The mark's eight characters fill columns 70 to 77, so column 78 must be back in the list's
  // colour.
  EXPECT_EQ(s.AttributeAt(23, 77), 2 + 16 * 4);
  EXPECT_EQ(s.AttributeAt(23, 78), kListColour);
  EXPECT_EQ(s.AttributeAt(24, 11), kListColour);  // the caller's prompt, after "<<More>>"
  EXPECT_EQ(s.program().ListPosition, 32);
}

// The page stops before member 3, yet "All" is numbered 5 + 1 = 6, from the member count and not
// from the lines shown. Member 4 is hidden but its number is still accepted.
TEST(MemberList, AnEmptyNameEndsThePageButCanStillBeChosen) {
  Scenario s;
  s.WriteClub(Named({"Adams, Ann", "Brown, Bob", "", "Dunn, Di", "Eve"}));
  s.Type("4\r");
  EXPECT_EQ(Pick(s), 4);
  EXPECT_EQ(ScreenRow(s, 10), Overlay(kRowInside, 2, "   2 ) Brown, Bob"));
  EXPECT_EQ(ScreenRow(s, 11), Overlay(kRowInside, 2, "   6 ) All"));
  EXPECT_EQ(ScreenRow(s, 12), kRowInside);
  EXPECT_EQ(ScreenRow(s, 23), kRowInside);
}

TEST(MemberList, WithoutMembersOnlyQuitAndAllAreShownWhateverThePagingKey) {
  Scenario s;
  s.WriteClub({});
  s.Press(keys::kHome).Press(keys::kEnd).Press(keys::kPageUp).Press(keys::kDown).Enter();
  EXPECT_EQ(Pick(s), 0);
  // With no members the position is 0, not 1, and the paging keys pressed before Enter must leave
  // it there.
  EXPECT_EQ(s.program().ListPosition, 0);
  EXPECT_EQ(ScreenRow(s, 8), Overlay(kRowInside, 5, "0 ) Quit"));
  EXPECT_EQ(ScreenRow(s, 9), Overlay(kRowInside, 2, "   1 ) All"));
  EXPECT_EQ(ScreenRow(s, 10), kRowInside);
}

// Up and PgUp go on to higher numbers, Down and PgDn back, all counted from
// the first member not shown; here from the page 17..47 of 100 members.
TEST(MemberList, PagingKeysMoveTheStartFromTheFirstMemberNotShown) {
  struct PageCase {
    std::string key;
    const char* firstEntry;
    int listPosition;
  };
  // From page 17..47 the first member not shown is 48. Up starts at 48 - 30 = 18, PgUp at 48 - 15
  // = 33 and Down at 48 - 32 = 16. Insert leaves the page as it is. A page holds 31, so the new
  // position is the start plus 31, as in 18 + 31 = 49.
  const std::vector<PageCase> cases = {
      {keys::kUp, "  18 ) Member 018", 49},   {keys::kPageUp, "  33 ) Member 033", 64},
      {keys::kDown, "  16 ) Member 016", 47}, {keys::kPageDown, "   1 ) Member 001", 32},
      {keys::kInsert, "  17 ) Member 017", 48}, {keys::kHome, "   1 ) Member 001", 32},
      {keys::kEnd, "  70 ) Member 070", 101},
  };
  for (const PageCase& c : cases) {
    Scenario s;
    s.WriteClub(NumberedMembers(100));
    // This first PgUp leads from page 1..31 to 17..47, since 32 - 15 = 17; the key under test acts
    // on that page.
    s.Press(keys::kPageUp).Press(c.key).Enter();
    EXPECT_EQ(Pick(s), 0);
    EXPECT_EQ(ScreenRow(s, 9).substr(1, 17), c.firstEntry) << c.firstEntry;
    EXPECT_EQ(s.program().ListPosition, c.listPosition) << c.firstEntry;
  }
}

// Both calls of Pick share one program, so the page reached in the first would show in the second
// if opening the list did not start again at member 1.
TEST(MemberList, EachOpeningStartsOnTheFirstPage) {
  Scenario s;
  s.WriteClub(NumberedMembers(40));
  s.Press(keys::kPageUp).Type("0\r");
  EXPECT_EQ(Pick(s), 0);
  EXPECT_EQ(ScreenRow(s, 9).substr(1, 17), "  17 ) Member 017");
  EXPECT_EQ(Pick(s), -2);
  EXPECT_EQ(ScreenRow(s, 9), Overlay(Overlay(kRowInside, 2, "   1 ) Member 001"), 32, "  17 ) Member 017"));
  EXPECT_EQ(s.program().ListPosition, 32);
}

// A full table's last page ends at the last row of the table, which is never
// read past.
TEST(MemberList, TheLastPageShowsTheLastThirtyOneWithoutMore) {
  struct LastPageCase {
    int count;
    const char* secondColumnTop;
    const char* all;
    const char* firstColumnBottom;
    const char* last;
  };
  // For 100 members the last page starts at 100 - 30 = 70. Fifteen members end the first column at
  // 84, and 85 tops the second.
  const std::vector<LastPageCase> cases = {
      {100, "  85 ) Member 085", " 101 ) All", "  84 ) Member 084", " 100 ) Member 100"},
      {500, " 485 ) Member 485", " 501 ) All", " 484 ) Member 484", " 500 ) Member 500"},
  };
  for (const LastPageCase& c : cases) {
    Scenario s;
    s.WriteClub(NumberedMembers(c.count));
    s.Press(keys::kEnd).Enter();
    EXPECT_EQ(Pick(s), 0) << c.count;
    EXPECT_EQ(ScreenRow(s, 8), Overlay(Overlay(Overlay(kRowInside, 5, "0 ) Quit"), 32, c.secondColumnTop), 62, c.all))
        << c.count;
    EXPECT_EQ(ScreenRow(s, 23), Overlay(Overlay(kRowInside, 2, c.firstColumnBottom), 32, c.last)) << c.count;
    EXPECT_EQ(ScreenRow(s, 24), Overlay(kRowInside, 11, "Edit member #")) << c.count;
    EXPECT_EQ(s.program().ListPosition, c.count + 1) << c.count;
  }
}

struct ChoiceCase {
  std::string keys;
  int choice;
};

// A fresh scenario per case keeps an earlier choice from standing in for a later one. The choice
// must be both returned and left in CurrentMember, and no key may be left over, which shows that
// the entry was not accepted too early.
void ExpectChoices(const std::vector<std::string>& names, const std::vector<ChoiceCase>& cases) {
  for (const ChoiceCase& c : cases) {
    Scenario s;
    s.WriteClub(Named(names));
    s.Type(c.keys);
    EXPECT_EQ(Pick(s), c.choice) << c.keys;
    EXPECT_EQ(s.program().CurrentMember, c.choice) << c.keys;
    EXPECT_EQ(s.Console().KeysLeft(), 0U) << c.keys;
  }
}

// Text after the digits is dropped, and halves go to the even number, so 3.5 becomes 4, which is
// "All" for three members.
TEST(MemberChoice, ByNumber) {
  ExpectChoices({"Baker, Bea", "adams, ann", "Alton, Al"}, {
                                                               {"2\r", 2},
                                                               {"2.5\r", 2},  // a half goes to the even neighbour
                                                               {"0.5\r", 0},
                                                               {"0x\r", 0},
                                                               {"3.5\r", 4},
                                                               {"7xy\r", 7},
                                                               {"99\r", 99},  // above the count: all members
                                                               {":\r", 0},    // no number: quit
                                                               {"@\r", 0},
                                                               {"-3\r", 3},  // the minus is ignored
                                                               {"32767\r", 32767},
                                                               {"32766.5\r", 32766},
                                                           });
}

// Letter case is ignored and the first name that begins with the entry wins. An entry that matches
// nothing is erased and reading goes on, so the second Enter after "Bakers" counts as a first key
// and quits.
TEST(MemberChoice, ByNameOrWord) {
  ExpectChoices({"Baker, Bea", "adams, ann", "Alton, Al"}, {
                                                               {"ad\r", 2},
                                                               {"AL\r", 3},
                                                               {"bAKER, BEA\r", 1},
                                                               {"ALL\r", 4},
                                                               {"auto\r", 4},
                                                               {"Quit\r", 0},
                                                               {"Bakers\r\r", 0},  // longer than the name
                                                               {"x\b\r", 1},  // the empty beginning of every name
                                                           });
  // Names are tried before the words: "all" finds Allister and "QUIT" finds Quitman, while "AUTO"
  // matches no name and gives 2 + 1 = 3.
  ExpectChoices({"Allister, Jo", "Quitman, Q"}, {{"all\r", 1}, {"QUIT\r", 2}, {"AUTO\r", 3}});
  ExpectChoices({}, {{"x\b\r\r", 0}, {"all\r", 1}});
}

// The first key decides how the entry is read. The literal is split before "3" because the hex
// escape would otherwise take that digit as part of its code.
TEST(MemberChoice, KeyClassesByCode) {
  ExpectChoices({"Baker, Bea", "adams, ann", "Alton, Al"}, {
                                                               {"\r", 0},  // Enter as the first key
                                                               {" \t\x1b/-\x01" "3\r", 3},  // ignored
                                                               {"~\r2\r", 2},  // above 64: a name that matches nothing
                                                               {"\x80\r3\r", 3},
                                                               {"[\r\r", 0},
                                                           });
}

TEST(MemberChoice, AnEntryThatMatchesNothingIsErased) {
  Scenario s;
  s.WriteClub(Named({"Baker, Bea"}));
  s.Type("Zed\r1\r");
  EXPECT_EQ(Pick(s), 1);
  // Without the erasing, "ed" would still stand behind the 1.
  EXPECT_EQ(ScreenRow(s, 24), Overlay(Overlay(kRowInside, 11, "Edit member #"), 24, "1"));
}

TEST(MemberChoice, ANumberOutsideSixteenBitsFailsWithOverflow) {
  // 32767.5 rounds to the even 32768 and no longer fits, whereas 32766.5 above rounds down to
  // 32766. The minus is ignored, so -40000 is taken as 40000.
  for (const std::string entry : {"32768\r", "32767.5\r", "1e9\r", "-40000\r"}) {
    Scenario s;
    s.WriteClub(Named({"Baker, Bea"}));
    s.Type(entry);
    try {
      Pick(s);
      // Reached only if Pick returns without throwing.
      ADD_FAILURE() << entry;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.ErrorNumber(), 6) << entry;
      EXPECT_EQ(failure.Location(), 5200) << entry;
    }
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
