// The statistics listings on the screen, the printer and in a report file.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "support/report_lines.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

// The six figures are club rating, points and games, then speed rating, points and games. The
// members cover whole numbers, all zeros, and halves above and below one.
const std::vector<MemberLines> kThreeMembers = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 10, 20, 1400, 5, 8}},
    {"Brown, Bob", "102", "2 Oak St", "Salem, OR", {0, 0, 0, 0, 0, 0}},
    {"Cole, Cy", "103", "3 Ash St", "Erie, PA", {1234, 2.5f, 6, 0, 0.5f, 1}},
};

// A numbered member's five lines on paper (every one has the same figures).
std::string NumberedBlock(int n) {
  // The blank after each last figure is part of the output. Unlike the window on the screen, the
  // paper shows the name without the ID.
  return Lines({kZoneIndent + RatedMemberName(n), kZoneIndent + "Club rating  =  1500 ",
                kZoneIndent + "Speed rating =  1400 ", kZoneIndent + "Points/games =  10 / 20 ",
                kZoneIndent + "Points/speed =  5 / 8 "});
}

// Blanks stand where the roster's heading has the word "Roster", so both titles are 28 characters
// long.
const std::string kFirstHeading = ClubHeading("Club = Knight Riders        ", 1);

std::string PageBreak(int page) { return ClubHeading("Club = Knight Riders        ", page); }

std::string Paged(int first, int last) { return PagedBlocks(first, last, NumberedBlock); }

TEST(MemberStatistics, ShowsTheChosenMemberInAWindowWithAPause) {
  Scenario s;
  s.WriteClub(kThreeMembers);
  // The keys are those of the roster test but for the D that opens the statistics menu. The S is
  // the last one, which leaves the window open at its pause.
  s.Enter().Type("D").Type("M").Type("3").Enter().Type("S");
  s.Run();
  EXPECT_EQ(RowText(s.FrameAtKey(4), 24, 10, 31), "List statistics for = ");
  EXPECT_EQ(s.Row(18), Overlay(BoxTop(1, 80), 6, "Cole, Cy 103"));
  // Two columns of figures share a row, from 15 and from 43, hence the nested overlays. A value
  // below one is printed without its leading zero: 0.5 becomes ".5".
  EXPECT_EQ(s.Row(19), Overlay(Overlay(BoxMiddle(1, 80), 15, "Club rating  =  1234 "), 43, "Points/games =  2.5 / 6 "));
  EXPECT_EQ(s.Row(20), Overlay(Overlay(BoxMiddle(1, 80), 15, "Speed rating =  0 "), 43, "Points/speed =  .5 / 1 "));
  EXPECT_EQ(s.Row(21), Overlay(BoxMiddle(1, 80), 31, "(B)reak or Press any key to continue"));
  EXPECT_EQ(s.Row(22), BoxBottom(1, 80));
  EXPECT_EQ(s.AttributeAt(19, 15), 0 + 16 * 7);
  EXPECT_EQ(s.AttributeAt(21, 31), 0 + 16 * 7);
}

TEST(MemberStatistics, OneMemberPausesOnceWhateverTheKeyAndNothingChosenListsNothing) {
  Scenario one;
  one.WriteClub(kThreeMembers);
  // The member can be chosen by the start of the name as well as by number. The B then answers the
  // one pause there is.
  one.Enter().Type("D").Type("M").Type("Brown").Enter().Type("S").Type("B");
  one.Run();
  EXPECT_EQ(TextsAtPauses(one, 21, "(B)reak or", 18, 6, 19), (std::vector<std::string>{"Brown, Bob 102"}));
  EXPECT_EQ(one.Row(6, 51, 65), "Statistics menu");

  Scenario none;
  none.WriteClub(kThreeMembers);
  // Enter on an empty choice goes straight back to the menu, with no key typed for a medium.
  none.Enter().Type("D").Type("M").Enter();
  none.Run();
  EXPECT_EQ(none.Row(6, 51, 65), "Statistics menu");
  EXPECT_EQ(none.Row(22, 20, 32), Blanks(13));
}

// "b" at a pause ends a listing of all members after that member; any other
// key, an extended one too, goes on.
TEST(Statistics, BreakAtAScreenPauseEndsTheListingOfAllMembers) {
  const std::vector<MemberLines> members = RatedMembers(5);
  // Three ways to list the whole club: the word ALL, the number one past the last member (6 for a
  // club of five), and the club listing C. All must behave alike at a pause.
  const std::function<void(Scenario&)> listings[] = {
      [](Scenario& s) { s.Type("M").Type("ALL").Enter(); },
      [](Scenario& s) { s.Type("M").Type("6").Enter(); },
      [](Scenario& s) { s.Type("C"); },
  };
  for (const auto& list : listings) {
    Scenario s;
    s.WriteClub(members);
    s.Enter().Type("D");
    list(s);
    // After S, the x passes the pause of member 1, the extended Down key that of member 2, and the
    // b ends the listing at member 3.
    s.Type("S").Type("x").Press(keys::kDown).Type("b");
    s.Run();
    EXPECT_EQ(TextsAtPauses(s, 21, "(B)reak or", 18, 6, 21),
              (std::vector<std::string>{"Member 01, Ann 1", "Member 02, Ann 2", "Member 03, Ann 3"}));
    EXPECT_EQ(s.Row(6, 51, 65), "Statistics menu");
    // The member shown last stays the current one, so breaking off has a lasting effect on the
    // program's state.
    EXPECT_EQ(s.program().CurrentMember, 3);
  }
}

TEST(Statistics, TheLastPauseEndsTheListingWhateverTheKey) {
  Scenario s;
  s.WriteClub(RatedMembers(2));
  // One key for each of the two pauses. The second x finds no further member and brings back the
  // menu just as a break would.
  s.Enter().Type("D").Type("C").Type("S").Type("x").Type("x");
  s.Run();
  EXPECT_EQ(TextsAtPauses(s, 21, "(B)reak or", 18, 6, 21),
            (std::vector<std::string>{"Member 01, Ann 1", "Member 02, Ann 2"}));
  EXPECT_EQ(s.Row(6, 51, 65), "Statistics menu");
}

TEST(ClubStatistics, WithNoMembersTheScreenShowsNothing) {
  Scenario s;
  s.WriteClub({});
  s.Enter().Type("D").Type("C").Type("S");
  s.Run();
  // Columns 1 to 80 take in the whole row, so a pause with even an empty window would add a text
  // to the list and fail the test.
  EXPECT_EQ(TextsAtPauses(s, 21, "(B)reak or", 18, 1, 80), std::vector<std::string>{});
  EXPECT_EQ(s.Row(6, 51, 65), "Statistics menu");
}

class StatisticsOnPaper : public testing::TestWithParam<Paper> {};

// Chosen members print as blocks in a row even when ALL picks the whole club: no heading, no page
// break and no closing form feed, which the club listing does have.
TEST_P(StatisticsOnPaper, ChosenMembersFollowOneAnotherWithoutHeadings) {
  Scenario s;
  s.WriteClub(kThreeMembers);
  s.Enter().Type("D").Type("M").Type("ALL").Enter();
  ChoosePaper(s, GetParam());
  s.Type("Q");
  s.Run();
  EXPECT_EQ(
      PaperText(s, GetParam()),
      Lines({kZoneIndent + "Adams, Ann", kZoneIndent + "Club rating  =  1500 ", kZoneIndent + "Speed rating =  1400 ",
             kZoneIndent + "Points/games =  10 / 20 ", kZoneIndent + "Points/speed =  5 / 8 ",  //
             kZoneIndent + "Brown, Bob", kZoneIndent + "Club rating  =  0 ", kZoneIndent + "Speed rating =  0 ",
             kZoneIndent + "Points/games =  0 / 0 ", kZoneIndent + "Points/speed =  0 / 0 ",  //
             kZoneIndent + "Cole, Cy", kZoneIndent + "Club rating  =  1234 ", kZoneIndent + "Speed rating =  0 ",
             kZoneIndent + "Points/games =  2.5 / 6 ", kZoneIndent + "Points/speed =  .5 / 1 "}));
}

// A member without games prints zeros for the ratings and "0 / 0" for both scores; no line is left
// out.
TEST_P(StatisticsOnPaper, OneChosenMemberIsOneBlock) {
  Scenario s;
  s.WriteClub(kThreeMembers);
  s.Enter().Type("D").Type("M").Type("2").Enter();
  ChoosePaper(s, GetParam());
  s.Type("Q");
  s.Run();
  EXPECT_EQ(PaperText(s, GetParam()),
            Lines({kZoneIndent + "Brown, Bob", kZoneIndent + "Club rating  =  0 ", kZoneIndent + "Speed rating =  0 ",
                   kZoneIndent + "Points/games =  0 / 0 ", kZoneIndent + "Points/speed =  0 / 0 "}));
}

TEST_P(StatisticsOnPaper, TheClubListingHasPagesOfEightMembers) {
  struct Case {
    int members;
    std::string text;
  };
  // A page breaks after eight blocks, and only when another member follows: 8 fills page one, 9
  // puts a single block on page two, and 25 = 3 x 8 + 1 does so on page four. Twelve and thirteen,
  // the sizes around the roster's page break, cause none here.
  const Case cases[] = {
      {0, kFirstHeading + kFormFeedLine},
      {1, kFirstHeading + Paged(1, 1) + kFormFeedLine},
      {8, kFirstHeading + Paged(1, 8) + kFormFeedLine},
      {9, kFirstHeading + Paged(1, 8) + PageBreak(2) + Paged(9, 9) + kFormFeedLine},
      {12, kFirstHeading + Paged(1, 8) + PageBreak(2) + Paged(9, 12) + kFormFeedLine},
      {13, kFirstHeading + Paged(1, 8) + PageBreak(2) + Paged(9, 13) + kFormFeedLine},
      // Two full pages, the first of fifty lines (the heading's two and eight
      // blocks of six), and no empty third page.
      {16, kFirstHeading + Paged(1, 8) + PageBreak(2) + Paged(9, 16) + kFormFeedLine},
      {25, kFirstHeading + Paged(1, 8) + PageBreak(2) + Paged(9, 16) + PageBreak(3) + Paged(17, 24) + PageBreak(4) +
               Paged(25, 25) + kFormFeedLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.members) + " members");
    Scenario s;
    s.WriteClub(RatedMembers(c.members));
    s.Enter().Type("D").Type("C");
    ChoosePaper(s, GetParam());
    s.Type("Q");
    s.Run();
    EXPECT_EQ(PaperText(s, GetParam()), c.text);
    // The Q typed last must have left the statistics menu. Had the listing on paper paused for a
    // key, it would have swallowed the Q and the main menu would not show.
    EXPECT_EQ(s.Row(6, 17, 25), "Main menu");
  }
}

INSTANTIATE_TEST_SUITE_P(Both, StatisticsOnPaper, testing::Values(Paper::kPrinter, Paper::kFile), PaperTestName());

}  // namespace
}  // namespace pawnloft::testing_support
