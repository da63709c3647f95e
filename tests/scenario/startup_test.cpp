// Start-up, the welcome frame, the date prompt and the exit.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

const std::vector<MemberLines> kTwoMembers = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 10, 20, 1400, 5, 8}},
    {"Brown, Bob", "102", "2 Oak St", "Salem, OR", {0, 0, 0, 0, 0, 0}},
};

TEST(Startup, WelcomeFrameShowsDirectoryClubAndDate) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  // With no keys typed the run stops at the date prompt, which leaves the welcome frame on the
  // screen.
  s.Run("club/");
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.TrimmedRow(1), Overlay(BoxTop(1, 80), 20, "Welcome to PAWNLOFT.EXE    Version 2.55"));
  EXPECT_EQ(s.Row(2), Overlay(BoxMiddle(1, 80), 10, "Directory = CLUB/"));
  EXPECT_EQ(s.Row(3, 10, 30), "Club = Knight Riders ");
  // The ">" in column 9 marks the field waiting for input; once Enter is pressed a blank stands
  // there.
  EXPECT_EQ(s.Row(4, 9, 34), ">Date = 12-01-2026        ");
  // Yellow on blue, as foreground plus 16 times background: 30.
  EXPECT_EQ(s.AttributeAt(1, 1), 14 + 16 * 1);
  EXPECT_EQ(s.AttributeAt(2, 10), 14 + 16 * 1);
  EXPECT_EQ(s.program().ClubInfo.memberCount, 2);
  EXPECT_EQ(s.program().MemberTable[2].Name(), "Brown, Bob");
}

// The tail is the prefix of the data files as typed: only the leading blanks
// go and only a to z change, so a trailing blank runs into the file name.
TEST(Startup, TheCommandTailBecomesTheDataDirectory) {
  struct Case {
    const char* tail;
    const char* directory;
    bool found;
  };
  // No separator is added to the tail: "club" makes the program look for CLUBPAWNLOFT.DAT, which
  // isn't there, while "./cLub/" works since the dot and slashes pass through unchanged.
  for (const Case& c : {Case{"  club/", "CLUB/", true}, Case{"./cLub/", "./CLUB/", true},
                        Case{"club/ ", "CLUB/ ", false}, Case{"club", "CLUB", false}}) {
    SCOPED_TRACE(c.tail);
    Scenario s;
    s.WriteClub(kTwoMembers);
    s.Run(c.tail);
    EXPECT_EQ(s.program().DataDirectory, c.directory);
    EXPECT_EQ(s.program().ClubInfo.memberCount, c.found ? 2 : 0);
    // Compares two truth values, so the message must appear when the club is missing and must be
    // absent when it is found.
    EXPECT_EQ(s.Row(7, 24, 67) == "PAWNLOFT.DAT not found in default directory!", !c.found);
  }
}

TEST(Startup, WithoutATailTheClubIsTheOneInTheCurrentDirectory) {
  Scenario s;
  // Written to the scenario's root instead of club/, since an empty tail puts no prefix before the
  // file name.
  s.WriteFile("PAWNLOFT.DAT", ClubFileBytes("Home Club", "01-02-2027", {}));
  s.Run("");
  EXPECT_EQ(s.program().DataDirectory, "");
  EXPECT_EQ(s.Row(2), Overlay(BoxMiddle(1, 80), 10, "Directory = "));
  EXPECT_EQ(s.Row(3, 10, 30), "Club = Home Club     ");
}

TEST(Startup, EnterKeepsTheDateAndATypedKeyStartsANewOne) {
  Scenario kept;
  kept.WriteClub(kTwoMembers);
  kept.Enter();
  kept.Run();
  EXPECT_EQ(kept.program().ClubInfo.date, "12-01-2026");
  EXPECT_EQ(kept.Row(4, 9, 26), " Date = 12-01-2026");

  Scenario changed;
  changed.WriteClub(kTwoMembers);
  // The first key discards the old date instead of overwriting its first character, so the result
  // is "1-2" and not "1-201-2026". The short text is also taken as it stands, without being
  // checked or completed as a date.
  changed.Type("1-2").Enter();
  changed.Run();
  EXPECT_EQ(changed.program().ClubInfo.date, "1-2");
  EXPECT_EQ(changed.Row(4, 9, 26), " Date = 1-2       ");
}

TEST(Startup, QuitWithYesEndsWithTheFarewellLinesAndSavesNothing) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  // Read before the run, so that the comparison at the end would reveal a save on the way out.
  const std::string before = s.ReadFile("club/PAWNLOFT.DAT");
  s.Enter().Type("Q").Type("y");
  s.Run();
  ASSERT_TRUE(s.Ended());
  EXPECT_EQ(s.Farewell(), (std::vector<std::string>{
                              "              Thank you for using PAWNLOFT.EXE    Version 2.55",
                              "                 Written by 01/10/89      Club Volunteer"}));
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), before);
}

TEST(Startup, TheExitQuestionIsCyanOnRed) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  s.Enter().Type("Q");
  s.Run();
  EXPECT_EQ(s.Row(16, 13, 56), "Exit PAWNLOFT.EXE    Version 2.55 (Yes/<N>o)");
  // The question fills columns 13 to 56. Columns 10 and 60 and the row above lie outside it and
  // prove that the colours, 3 + 16 * 4, cover the surrounding area and not just the letters.
  for (const int column : {10, 13, 60}) EXPECT_EQ(s.AttributeAt(16, column), 3 + 16 * 4) << column;
  EXPECT_EQ(s.AttributeAt(15, 10), 3 + 16 * 4);
}

}  // namespace
}  // namespace pawnloft::testing_support
