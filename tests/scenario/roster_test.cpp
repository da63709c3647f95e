// The roster listings on the screen, the printer and in a report file.
#include <gtest/gtest.h>

#include "support/report_lines.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

// The pair straddles the layout limit. A name printed from column 15 with 35 characters ends in
// column 49, so the ID can still start in column 50; with 36 it would run into the ID.
const std::string kName35 = "Abcdefghijklmnopqrstuvwxyz, Abcdefg";
const std::string kName36 = "Abcdefghijklmnopqrstuvwxyz, Abcdefgh";

const std::vector<MemberLines> kMembers = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {}},
    {"Brown, Bob", "102", "", "", {}},
    {kName35, "X35", "35 Long Rd", "Long, LA", {}},
    {kName36, "X36", "36 Long Rd", "Long, LA", {}},
};

// Builds the three lines that member n of RatedMembers must give on paper. For n = 4 they are the
// name in column 15 with "ID = 4" in column 50, then "4 Main St", then the city. A change to the
// made-up members' ID or address has to be made here too.
std::string NumberedEntry(int n) {
  return Lines({AtColumns({{15, RatedMemberName(n)}, {50, "ID = " + std::to_string(n)}}),
                kZoneIndent + std::to_string(n) + " Main St", kZoneIndent + "Dover, DE"});
}

const std::string kFirstHeading = ClubHeading("Club = Knight Riders Roster ", 1);

std::string PageBreak(int page) { return ClubHeading("Club = Knight Riders Roster ", page); }

// Both ends are included, so Paged(13, 13) is one entry.
std::string Paged(int first, int last) { return PagedBlocks(first, last, NumberedEntry); }

TEST(MemberRoster, ShowsTheChosenMemberInAWindowWithAPause) {
  Scenario s;
  s.WriteClub(kMembers);
  // Enter keeps the date at start-up, then the menu keys, the member's number and S for the screen
  // follow. No key is typed for the pause, so the run stops there and the rows checked below are
  // those of the open window.
  s.Enter().Type("L").Type("M").Type("1").Enter().Type("S");
  s.Run();
  EXPECT_EQ(RowText(s.FrameAtKey(4), 24, 10, 32), "List roster data for = ");
  EXPECT_EQ(s.Row(18), BoxTop(1, 80));
  EXPECT_EQ(s.Row(19), Overlay(BoxMiddle(1, 80), 5, "Adams, Ann 101"));
  EXPECT_EQ(s.Row(20), Overlay(BoxMiddle(1, 80), 5, "1 Elm St"));
  EXPECT_EQ(s.Row(21), Overlay(BoxMiddle(1, 80), 5, "Dover, DE"));
  EXPECT_EQ(s.Row(22), Overlay(BoxMiddle(1, 80), 11, "(B)reak or Press any key to continue"));
  EXPECT_EQ(s.Row(23), BoxBottom(1, 80));
  // An attribute is foreground plus 16 times background, here black on light grey.
  EXPECT_EQ(s.AttributeAt(20, 5), 0 + 16 * 7);
}

TEST(MemberRoster, EmptyFieldsGiveEmptyRows) {
  Scenario s;
  s.WriteClub(kMembers);
  s.Enter().Type("L").Type("M").Type("2").Enter().Type("S");
  s.Run();
  EXPECT_EQ(s.Row(19), Overlay(BoxMiddle(1, 80), 5, "Brown, Bob 102"));
  // Street and city are empty, yet their rows stay in the box as blank ones, so the window keeps
  // its height whatever the member's data.
  EXPECT_EQ(s.Row(20), BoxMiddle(1, 80));
  EXPECT_EQ(s.Row(21), BoxMiddle(1, 80));
}

TEST(Roster, BreakAtAScreenPauseEndsTheListingAndASingleMemberIgnoresIt) {
  Scenario all;
  all.WriteClub(RatedMembers(4));
  // The x answers the pause after the first member and goes on; the B answers the second. Members
  // 3 and 4 therefore never reach a pause.
  all.Enter().Type("L").Type("C").Type("S").Type("x").Type("B");
  all.Run();
  // Row 22 holds the pause prompt and row 19 the name with its ID, which for "Member 01, Ann 1"
  // fills the 16 columns 5 to 20.
  EXPECT_EQ(TextsAtPauses(all, 22, "(B)reak or", 19, 5, 20),
            (std::vector<std::string>{"Member 01, Ann 1", "Member 02, Ann 2"}));
  EXPECT_EQ(all.Row(6, 51, 56), "Roster");

  Scenario one;
  one.WriteClub(RatedMembers(4));
  one.Enter().Type("L").Type("M").Type("4").Enter().Type("S").Type("x");
  one.Run();
  EXPECT_EQ(TextsAtPauses(one, 22, "(B)reak or", 19, 5, 20), (std::vector<std::string>{"Member 04, Ann 4"}));
  EXPECT_EQ(one.Row(6, 51, 56), "Roster");
}

// The parameter goes both to ChoosePaper, which picks the medium, and to PaperText, which fetches
// what was written there, so one expected text serves printer and file.
class RosterOnPaper : public testing::TestWithParam<Paper> {};

// The ID stands in column 50 behind a name of up to 35 characters and on a
// line of its own below a longer one.
TEST_P(RosterOnPaper, ChosenMembersFollowOneAnotherWithoutHeadings) {
  Scenario s;
  s.WriteClub(kMembers);
  s.Enter().Type("L").Type("M").Type("ALL").Enter();
  ChoosePaper(s, GetParam());
  s.Type("Q");
  s.Run();
  // Brown's empty street and city still print as lines holding just the indent. The 35-character
  // name touches its ID with no blank between, and the 36-character one makes its entry four lines
  // long instead of three.
  EXPECT_EQ(
      PaperText(s, GetParam()),
      Lines({kZoneIndent + "Adams, Ann                         ID = 101", kZoneIndent + "1 Elm St",
             kZoneIndent + "Dover, DE",  //
             kZoneIndent + "Brown, Bob                         ID = 102", kZoneIndent, kZoneIndent,
             kZoneIndent + kName35 + "ID = X35", kZoneIndent + "35 Long Rd", kZoneIndent + "Long, LA",  //
             kZoneIndent + kName36, Blanks(49) + "ID = X36", kZoneIndent + "36 Long Rd", kZoneIndent + "Long, LA"}));
}

TEST_P(RosterOnPaper, TheClubRosterHasPagesOfTwelveMembers) {
  struct Case {
    int members;
    std::string text;
  };
  const Case cases[] = {
      {0, kFirstHeading + kFormFeedLine},
      {8, kFirstHeading + Paged(1, 8) + kFormFeedLine},
      {9, kFirstHeading + Paged(1, 9) + kFormFeedLine},
      {12, kFirstHeading + Paged(1, 12) + kFormFeedLine},
      {13, kFirstHeading + Paged(1, 12) + PageBreak(2) + Paged(13, 13) + kFormFeedLine},
      {37, kFirstHeading + Paged(1, 12) + PageBreak(2) + Paged(13, 24) + PageBreak(3) + Paged(25, 36) + PageBreak(4) +
               Paged(37, 37) + kFormFeedLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.members) + " members");
    // A new scenario for each case keeps the paper of one club size out of the next comparison.
    Scenario s;
    s.WriteClub(RatedMembers(c.members));
    s.Enter().Type("L").Type("C");
    ChoosePaper(s, GetParam());
    s.Type("Q");
    s.Run();
    EXPECT_EQ(PaperText(s, GetParam()), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Both, RosterOnPaper, testing::Values(Paper::kPrinter, Paper::kFile), PaperTestName());

}  // namespace
}  // namespace pawnloft::testing_support
