// The error report window and the way back to the main menu after a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

const std::vector<MemberLines> kOneMember = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 10, 20, 1400, 5, 8}},
};

constexpr char kOneMemberFile[] =
    "Knight Riders\r\n12-01-2026\r\n 1 \r\n"
    "Adams, Ann\r\n101\r\n1 Elm St\r\nDover, DE\r\n 1500 \r\n 10 \r\n 20 \r\n 1400 \r\n 5 \r\n 8 \r\n";

// The files this process holds open.
std::size_t OpenFiles() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// At the main menu, "S" into a directory that does not exist.
Scenario& SavingIntoAMissingDirectory(Scenario& s) {
  s.WriteClub(kOneMember);
  s.Enter().Type("S").Type("nowhere\\").Enter();
  return s;
}

TEST(ErrorReport, ShowsTheFailureInARedWindowAtTheBottom) {
  Scenario s;
  SavingIntoAMissingDirectory(s).Run();
  EXPECT_EQ(s.Row(23), Overlay(BoxTop(1, 80), 10, "Error report:"));
  EXPECT_EQ(s.Row(24), Overlay(BoxMiddle(1, 80), 2, "Bad path Press any key to continue"));
  EXPECT_EQ(s.Row(25), BoxBottom(1, 80));
  for (const int column : {1, 10, 40, 80}) {
    EXPECT_EQ(s.AttributeAt(23, column), 16 * 4) << column;
    EXPECT_EQ(s.AttributeAt(25, column), 16 * 4) << column;
  }
  EXPECT_EQ(s.AttributeAt(24, 2), 16 * 4);
  // It stands over the save window, whose rows above it are still there.
  EXPECT_EQ(s.Row(20, 5, 22), "Data save utility:");
  EXPECT_EQ(s.Screen().cursorRow, 24);
  EXPECT_EQ(s.Screen().cursorColumn, 36);
}

TEST(ErrorReport, AKeyLeadsBackToTheMainMenuWithNothingLeftOpenOrWritten) {
  const std::size_t openBefore = OpenFiles();
  Scenario s;
  SavingIntoAMissingDirectory(s).Type("x");
  s.Run();
  EXPECT_EQ(OpenFiles(), openBefore);
  EXPECT_EQ(s.Row(6, 17, 25), "Main menu");
  for (int row = 20; row <= 25; ++row) EXPECT_EQ(s.TrimmedRow(row), "") << row;
  EXPECT_EQ(s.program().InputText, "S");
  EXPECT_EQ(s.program().DataDirectory, "CLUB/");  // the club stays where the save failed to move it
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), kOneMemberFile);
  EXPECT_FALSE(s.Exists("nowhere"));
}

// The main menu takes up the last key of the failed command as it takes up
// any key left for it: a Q left at a listing's pause asks for the exit.
TEST(ErrorReport, AQuitLeftByTheFailedCommandLeadsToTheExitQuestion) {
  Scenario s;
  s.WriteClub(kOneMember);
  s.WriteFile("club/Adams.DAT",
              "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n"
              "\"12-02-2026\",\" 1\",\"CLUB\"\r\n");  // the second record breaks off
  s.Enter().Type("P").Type("L").Type("1").Enter().Type("S").Type("Q").Type("x");
  s.Run();
  EXPECT_EQ(RowText(s.FrameAtKey(s.KeyRequests() - 1), 24, 2, 50), "Input past end of file. Press any key to continue");
  EXPECT_EQ(s.Row(16, 13, 56), "Exit PAWNLOFT.EXE    Version 2.55 (Yes/<N>o)");
  EXPECT_FALSE(s.Ended());
}

TEST(ErrorReport, SavingAgainToAnotherDirectoryWorksAfterAFailedSave) {
  Scenario s;
  s.MakeDirectory("other");
  SavingIntoAMissingDirectory(s).Type("x").Type("S").Type("other/").Enter();
  s.Run();
  EXPECT_EQ(s.ReadFile("other/pawnloft.dat"), kOneMemberFile);
  EXPECT_EQ(s.Row(2, 10, 30), "Directory = other/   ");
  EXPECT_EQ(s.FilesIn("other"), std::set<std::string>{"pawnloft.dat"});
}

TEST(ErrorReport, AFailedRecallLeavesNoFileOpenAndCanBeTriedAgain) {
  const std::size_t openBefore = OpenFiles();
  Scenario s;
  s.WriteClub(kOneMember);
  s.MakeDirectory("bad");
  s.WriteFile("bad/PAWNLOFT.DAT", "Broken\r\n");
  s.Enter().Type("R").Type("bad\\").Enter();
  s.Type("x").Type("R").Type("club\\").Enter();
  s.Run();
  EXPECT_EQ(OpenFiles(), openBefore);
  EXPECT_EQ(s.program().ClubInfo.name, "Knight Riders");
  EXPECT_EQ(s.program().ClubInfo.memberCount, 1);
  EXPECT_EQ(s.Row(3, 10, 30), "Club = Knight Riders ");
}

}  // namespace
}  // namespace pawnloft::testing_support
