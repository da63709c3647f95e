// Deleting game histories.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/keys.h"
#include "support/report_lines.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

// "Adams, Ann" and "Adams, Al" share Adams.DAT; Brown has no history.
const std::vector<MemberLines> kMembers = {
    {"Adams, Ann", "101", "", "", {1500, 10, 20, 0, 0, 0}},
    {"Adams, Al", "102", "", "", {}},
    {"Brown, Bob", "103", "", "", {}},
    {"Cole, Cy", "104", "", "", {}},
};

const std::string kHistory = R"("12-01-2026"," 1","CLUB",1500,"Brown, Bob",1600,20)"
                             "\r\n";

void WriteHistories(const Scenario& s) {
  s.WriteClub(kMembers);
  for (const char* stem : {"Adams", "Cole"}) s.WriteFile("club/" + std::string(stem) + ".DAT", kHistory);
}

std::vector<std::string> Questions(const Scenario& s) { return TextsAtPauses(s, 11, "Delete ", 11, 7, 40); }

TEST(DeleteRecordFile, AsksInItsWindowWithTheWholeFileName) {
  Scenario s;
  WriteHistories(s);
  s.Enter().Type("P").Type("D").Type("1").Enter();
  s.Run();
  EXPECT_EQ(RowText(s.FrameAtKey(5), 24, 6, 31), "Delete record for member #");
  EXPECT_EQ(s.Row(10, 5, 50), BoxTop(5, 50));
  EXPECT_EQ(s.Row(11, 5, 50), Overlay(BoxMiddle(5, 50), 3, "Delete CLUB/Adams.DAT (<Y>es/No)"));
  EXPECT_EQ(s.Row(12, 5, 50), BoxBottom(5, 50));
  EXPECT_EQ(s.AttributeAt(11, 7), 1 + 16 * 14);
}

TEST(DeleteRecordFile, OnlyNKeepsTheFile) {
  struct Case {
    std::string answer;
    bool kept;
  };
  const Case cases[] = {{"y", false}, {"Y", false}, {keys::kEnter, false}, {"x", false},
                        {keys::kEscape, false}, {"n", true}, {"N", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.answer));
    Scenario s;
    WriteHistories(s);
    s.Enter().Type("P").Type("D").Type("4").Enter().Press(c.answer);
    s.Run();
    EXPECT_EQ(s.Exists("club/Cole.DAT"), c.kept);
    if (c.kept) {
      EXPECT_EQ(s.ReadFile("club/Cole.DAT"), kHistory);
    }
    EXPECT_EQ(s.ReadFile("club/Adams.DAT"), kHistory);
    EXPECT_EQ(s.Row(15, 30, 50), "Player's records menu");
  }
}

// The first of two members sharing a file deletes it; the second and a
// member who never had one are asked all the same, and nothing happens.
TEST(DeleteMemberRecords, AllMembersAreAskedInTurn) {
  Scenario s;
  WriteHistories(s);
  const std::string clubFile = s.ReadFile("club/PAWNLOFT.DAT");
  s.Enter().Type("P").Type("D").Type("ALL").Enter().Type("yyyn");
  s.Run();
  EXPECT_EQ(Questions(s), (std::vector<std::string>{
                              "Delete CLUB/Adams.DAT (<Y>es/No)  ", "Delete CLUB/Adams.DAT (<Y>es/No)  ",
                              "Delete CLUB/Brown.DAT (<Y>es/No)  ", "Delete CLUB/Cole.DAT (<Y>es/No)   "}));
  EXPECT_FALSE(s.Exists("club/Adams.DAT"));
  EXPECT_EQ(s.ReadFile("club/Cole.DAT"), kHistory);
  EXPECT_EQ(TextsAtPauses(s, 23, "Error report:", 24, 1, 80), std::vector<std::string>{});
  EXPECT_EQ(s.Row(15, 30, 50), "Player's records menu");
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), clubFile);
  EXPECT_EQ(s.program().MemberTable[1].number[1], 1500);
}

// With a long data directory the questions run on past their box; a
// shorter question shows nothing a longer one left there.
TEST(DeleteMemberRecords, AShorterQuestionLeavesNothingOfALongerOne) {
  Scenario s;
  s.WriteFile("river-knights-club/PAWNLOFT.DAT", ClubFileBytes("Knight Riders", "12-01-2026", kMembers));
  s.Enter().Type("P").Type("D").Type("ALL").Enter().Type("nnnn");
  s.Run("river-knights-club/");
  EXPECT_EQ(TextsAtPauses(s, 11, "Delete ", 11, 7, 79),
            (std::vector<std::string>{"Delete RIVER-KNIGHTS-CLUB/Adams.DAT (<Y>es/No)" + std::string(27, ' '),
                                      "Delete RIVER-KNIGHTS-CLUB/Adams.DAT (<Y>es/No)" + std::string(27, ' '),
                                      "Delete RIVER-KNIGHTS-CLUB/Brown.DAT (<Y>es/No)" + std::string(27, ' '),
                                      "Delete RIVER-KNIGHTS-CLUB/Cole.DAT (<Y>es/No)" + std::string(28, ' ')}));
}

// A question that runs on past column 80 shows in a run of questions as it
// shows alone.
TEST(DeleteMemberRecords, AQuestionRunningOntoTheNextRowShowsAsItDoesAlone) {
  const std::string directory =
      "the-river-knights-club-of-the-valley/with-its-second-level-that-makes-the-path-longer/and-a-third-level/";
  const auto rowsAtTheLastQuestion = [&](const char* choice, const char* answers) {
    Scenario s;
    s.WriteFile(directory + "PAWNLOFT.DAT", ClubFileBytes("Knight Riders", "12-01-2026", kMembers));
    s.Enter().Type("P").Type("D").Type(choice).Enter().Type(answers);
    s.Run(directory);
    return std::vector<std::string>{RowText(s.Screen(), 11, 1, 80), RowText(s.Screen(), 12, 1, 80)};
  };
  EXPECT_EQ(rowsAtTheLastQuestion("ALL", "nnn"), rowsAtTheLastQuestion("4", ""));
}

// Only the deletion passes over a missing file: an auto-input file missing
// afterwards is reported.
TEST(DeleteMemberRecords, AMissingFileIsReportedAgainAfterTheDeletion) {
  Scenario s;
  WriteHistories(s);
  s.Enter().Type("P").Type("D").Type("3").Enter().Type("y").Type("Q");  // Brown has no history
  s.Type("E").Type("G").Type("AUTO").Enter().Type("games.txt").Enter().Type("N");
  s.Run();
  EXPECT_EQ(Questions(s), std::vector<std::string>{"Delete CLUB/Brown.DAT (<Y>es/No)  "});
  EXPECT_EQ(TextsAtPauses(s, 23, "Error report:", 24, 1, 80), std::vector<std::string>{});
  EXPECT_EQ(s.Row(19, 12, 36), "Auto-input file not read:");
  EXPECT_EQ(s.Row(20, 12, 52), "File not found  Press any key to continue");
}

// A member's name reaches no file but that member's own history: it is
// never a pattern, and a name whose history file would be the club data
// file, in any case, gives no history file, so nothing is asked for it.
TEST(DeleteMemberRecords, OnlyTheMembersOwnHistoryIsDeleted) {
  struct Case {
    const char* name;
    const char* choice;
    std::vector<std::string> questions;
    bool coleKept;
  };
  const Case cases[] = {
      {"*, Star", "1", {"Delete CLUB/*.DAT (<Y>es/No)      "}, true},
      {"Pawnloft, Pat", "1", {}, true},
      {"pawnloft, Pat", "ALL", {"Delete CLUB/Cole.DAT (<Y>es/No)   "}, false},
      {"Pawnloft, Pat", "ALL", {"Delete CLUB/Cole.DAT (<Y>es/No)   "}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.choice);
    Scenario s;
    s.WriteClub({{c.name, "1", "", "", {}}, {"Cole, Cy", "2", "", "", {}}});
    s.WriteFile("club/Cole.DAT", kHistory);
    const std::string clubFile = s.ReadFile("club/PAWNLOFT.DAT");
    s.Enter().Type("P").Type("D").Type(c.choice).Enter().Type("y");
    s.Run();
    EXPECT_EQ(Questions(s), c.questions);
    EXPECT_EQ(s.Exists("club/Cole.DAT"), c.coleKept);
    if (c.coleKept) {
      EXPECT_EQ(s.ReadFile("club/Cole.DAT"), kHistory);
    }
    EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), clubFile);
    EXPECT_EQ(s.Row(15, 30, 50), "Player's records menu");
  }
}

TEST(DeleteMemberRecords, AFileThatCannotBeDeletedIsReportedAndEarlierDeletionsStay) {
  Scenario s;
  WriteHistories(s);
  std::filesystem::create_directory(s.Root() / "club" / "Brown.DAT");
  s.Enter().Type("P").Type("D").Type("ALL").Enter().Type("yyy").Type("x");
  s.Run();
  EXPECT_EQ(RowText(s.FrameAtKey(s.KeyRequests() - 1), 24, 2, 35), "Bad path Press any key to continue");
  EXPECT_FALSE(s.Exists("club/Adams.DAT"));
  EXPECT_EQ(s.ReadFile("club/Cole.DAT"), kHistory);
  EXPECT_EQ(s.Row(6, 17, 25), "Main menu");
}

}  // namespace
}  // namespace pawnloft::testing_support
