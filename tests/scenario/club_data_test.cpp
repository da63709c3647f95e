// The club data file as the main menu reaches it: the save and recall
// windows, the recovery when the file is missing, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "app/main_windows.h"
#include "core/keys.h"
#include "support/failures.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

const std::vector<MemberLines> kTwoMembers = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 12.5f, 0.5f, -3, 0, 0}},
    {"O'Neil, \"Red\"", "A-7", "", "Salem, OR", {1234.5f, 0, 1, 0, 0, 0}},
};

// The same club as a file holds it, written out byte for byte.
constexpr char kTwoMembersFile[] =
    "Knight Riders\r\n12-01-2026\r\n 2 \r\n"
    "Adams, Ann\r\n101\r\n1 Elm St\r\nDover, DE\r\n 1500 \r\n 12.5 \r\n .5 \r\n-3 \r\n 0 \r\n 0 \r\n"
    "O'Neil, \"Red\"\r\nA-7\r\n\r\nSalem, OR\r\n 1234.5 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n";

// A row of the screen as a command left it, after the last key it awaited.
std::string ShownRow(Scenario& s, int row, int firstColumn, int lastColumn) {
  return RowText(s.program().screen, row, firstColumn, lastColumn);
}

TEST(SaveWindow, AsksForTheDirectoryAndWritesTheClubByteForByte) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  s.Enter();
  EXPECT_TRUE(s.RunCommand(SaveWindow));
  EXPECT_EQ(ShownRow(s, 20, 1, 60), Overlay(BoxTop(1, 60), 5, "Data save utility:"));
  EXPECT_EQ(ShownRow(s, 22, 1, 60), Overlay(BoxMiddle(1, 60), 5, "Directory = CLUB/"));
  EXPECT_EQ(ShownRow(s, 23, 1, 60), Overlay(BoxMiddle(1, 60), 5, "Saving data to CLUB/pawnloft.dat"));
  // On the terminal before the file is written, not only at the next key.
  EXPECT_EQ(RowText(s.Console().LastPresented(), 23, 1, 60),
            Overlay(BoxMiddle(1, 60), 5, "Saving data to CLUB/pawnloft.dat"));
  EXPECT_EQ(ShownRow(s, 24, 1, 60), BoxBottom(1, 60));
  EXPECT_EQ(s.program().screen.AttributeAt(20, 1), 1 + 16 * 3);
  EXPECT_EQ(s.program().screen.AttributeAt(23, 10), 1 + 16 * 3);
  // The file found without regard to case is the one replaced.
  EXPECT_EQ(s.FilesIn("club"), std::set<std::string>{"PAWNLOFT.DAT"});
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), kTwoMembersFile);
}

TEST(SaveWindow, ATypedDirectoryIsKeptForTheRestOfTheRun) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  s.MakeDirectory("other");
  s.Enter().Type("S").Type("other\\").Enter();
  s.Run();
  EXPECT_EQ(s.program().DataDirectory, "other\\");
  EXPECT_EQ(s.FilesIn("other"), std::set<std::string>{"pawnloft.dat"});
  EXPECT_EQ(s.ReadFile("other/pawnloft.dat"), kTwoMembersFile);
  // The welcome frame follows with the new directory.
  EXPECT_EQ(s.Row(2, 10, 30), "Directory = other\\   ");
  EXPECT_EQ(s.Row(4, 9, 26), ">Date = 12-01-2026");
}

// A save that fails leaves the club where it was, so that its history lines
// and its next save still go there.
TEST(SaveWindow, AFailedSaveKeepsTheClubInItsDirectory) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  s.Type("nosuch\\").Enter();
  EXPECT_EQ(ErrorNumberOf([&] { s.RunCommand(SaveWindow); }), error::kPathNotFound);
  EXPECT_EQ(s.program().DataDirectory, "CLUB/");
  s.Enter();
  EXPECT_TRUE(s.RunCommand(SaveWindow));
  EXPECT_EQ(ShownRow(s, 22, 1, 60), Overlay(BoxMiddle(1, 60), 5, "Directory = CLUB/"));
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), kTwoMembersFile);
}

TEST(SaveWindow, AClubWithNoMembersIsThreeLines) {
  Scenario s;
  s.WriteClub({}, "Empty Club", "01-02-2027");
  s.Enter().Type("S").Enter();
  s.Run();
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), "Empty Club\r\n01-02-2027\r\n 0 \r\n");
}

TEST(RecallWindow, LoadsTheClubOfTheTypedDirectoryWithoutAQuestion) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  s.MakeDirectory("other");
  s.WriteFile("other/pawnloft.dat",
              "Rook Club\r\n11-11-2026\r\n1\r\nZed, Zoe\r\n9\r\nx\r\ny\r\n1700\r\n3\r\n4\r\n0\r\n0\r\n0\r\n");
  s.Type("other\\").Enter();
  EXPECT_TRUE(s.RunCommand(RecallWindow));
  EXPECT_EQ(ShownRow(s, 6, 41, 80), Overlay(BoxTop(41, 80), 5, "Data recall utility:"));
  EXPECT_EQ(ShownRow(s, 8, 41, 80), Overlay(BoxMiddle(41, 80), 5, "Directory = other\\"));
  EXPECT_EQ(ShownRow(s, 10, 41, 80), BoxBottom(41, 80));
  EXPECT_EQ(s.program().screen.AttributeAt(8, 45), 1 + 16 * 3);

  const Program& p = s.program();
  EXPECT_EQ(p.ClubInfo.name, "Rook Club");
  EXPECT_EQ(p.ClubInfo.date, "11-11-2026");
  EXPECT_EQ(p.ClubInfo.memberCount, 1);
  EXPECT_EQ(p.MemberTable[1].Name(), "Zed, Zoe");
  EXPECT_EQ(p.MemberTable[1].number[1], 1700);
  // The row above the new count keeps what it held, out of sight.
  EXPECT_EQ(p.MemberTable[2].Name(), "O'Neil, \"Red\"");
}

TEST(RecallWindow, IsFollowedByTheWelcomeFrameOfTheRecalledClub) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  s.Enter().Type("R").Enter();
  s.Run();
  EXPECT_EQ(s.Row(3, 10, 30), "Club = Knight Riders ");
  EXPECT_EQ(s.Row(4, 9, 26), ">Date = 12-01-2026");
  EXPECT_EQ(s.program().DataDirectory, "CLUB/");
}

TEST(RecallWindow, AMissingFileThereStartsTheRecovery) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  s.MakeDirectory("empty");
  s.Enter().Type("R").Type("empty/").Enter();
  s.Run();
  EXPECT_EQ(s.Row(7, 24, 67), "PAWNLOFT.DAT not found in default directory!");
  EXPECT_EQ(s.Row(8, 24, 41), "Directory = empty/");
  EXPECT_EQ(s.Row(6, 1, 19), Overlay(BoxTop(1, 40), 17, "Main menu").substr(0, 19));  // drawn over the menu

  Scenario created;
  created.WriteClub(kTwoMembers);
  created.MakeDirectory("empty");
  created.Enter().Type("R").Type("empty/").Enter().Enter().Type("New Club").Enter();
  created.Run();
  EXPECT_EQ(created.ReadFile("empty/Pawnloft.dat"), "New Club\r\n12-23-2026\r\n 0 \r\n");
  EXPECT_EQ(created.program().ClubInfo.memberCount, 0);
  EXPECT_EQ(created.Row(3, 10, 30), "Club = New Club      ");
  EXPECT_EQ(created.Row(4, 9, 26), ">Date = 12-23-2026");
}

TEST(MissingClubData, ShowsTheRecoveryWindowAndAsksForTheDirectory) {
  Scenario s;
  s.Run();
  EXPECT_EQ(s.Row(6, 20, 80), BoxTop(20, 80));
  EXPECT_EQ(s.Row(7, 20, 80), Overlay(BoxMiddle(20, 80), 5, "PAWNLOFT.DAT not found in default directory!"));
  EXPECT_EQ(s.Row(8, 20, 80), Overlay(BoxMiddle(20, 80), 5, "Directory = CLUB/"));
  EXPECT_EQ(s.Row(10, 20, 80), BoxBottom(20, 80));
  EXPECT_EQ(s.AttributeAt(7, 24), 1 + 16 * 3);
  EXPECT_EQ(s.AttributeAt(10, 80), 1 + 16 * 3);
}

TEST(MissingClubData, KeepingTheDirectoryCreatesANewClubWithTodaysDate) {
  Scenario s;
  s.Enter().Type("  Rook Club  ").Enter();
  s.Run();
  EXPECT_EQ(s.FilesIn("club"), std::set<std::string>{"Pawnloft.dat"});
  EXPECT_EQ(s.ReadFile("club/Pawnloft.dat"), "Rook Club\r\n12-23-2026\r\n 0 \r\n");
  EXPECT_EQ(s.program().ClubInfo.memberCount, 0);
  EXPECT_EQ(s.Row(2, 10, 30), "Directory = CLUB/    ");
  EXPECT_EQ(s.Row(3, 10, 30), "Club = Rook Club     ");
  EXPECT_EQ(s.Row(4, 9, 26), ">Date = 12-23-2026");
}

// A club file that is a link to a file not there (in a folder not mounted,
// say) is made where the link leads, and loaded from there; a link into a
// directory that is not there either is reported, and no second club file
// is made beside the link.
TEST(MissingClubData, AClubFileLinkedToNothingIsMadeWhereTheLinkLeads) {
  Scenario s;
  std::filesystem::create_symlink("synced.dat", s.Root() / "club/PAWNLOFT.DAT");
  s.Enter().Type("Rook Club").Enter();
  s.Run();
  EXPECT_EQ(s.FilesIn("club"), (std::set<std::string>{"PAWNLOFT.DAT", "synced.dat"}));
  EXPECT_EQ(s.ReadFile("club/synced.dat"), "Rook Club\r\n12-23-2026\r\n 0 \r\n");
  EXPECT_EQ(s.Row(3, 10, 30), "Club = Rook Club     ");

  Scenario unmounted;
  std::filesystem::create_symlink("gone/synced.dat", unmounted.Root() / "club/PAWNLOFT.DAT");
  unmounted.Enter();
  unmounted.Run();
  EXPECT_EQ(unmounted.Row(23, 1, 22), Overlay(BoxTop(1, 22), 10, "Error report:"));
  EXPECT_EQ(unmounted.Row(24, 2, 35), "Bad path Press any key to continue");
  EXPECT_EQ(unmounted.FilesIn("club"), std::set<std::string>{"PAWNLOFT.DAT"});
}

// A club file that is a link to itself names no file: at start-up and at a
// recall it is missing, and keeping its directory is refused before a club
// name is asked, with the link left as it was.  A refused recall keeps the
// club in memory with the directory it came from.
TEST(MissingClubData, AClubFileLinkedToItselfIsMissingAndCannotBeMade) {
  Scenario start;
  std::filesystem::create_symlink("PAWNLOFT.DAT", start.Root() / "club/PAWNLOFT.DAT");
  start.Enter();
  start.Run();
  EXPECT_EQ(RowText(start.FrameAtKey(1), 7, 24, 67), "PAWNLOFT.DAT not found in default directory!");
  EXPECT_EQ(start.Row(23, 1, 22), Overlay(BoxTop(1, 22), 10, "Error report:"));
  EXPECT_EQ(start.Row(24, 2, 35), "Bad path Press any key to continue");
  EXPECT_EQ(start.FilesIn("club"), std::set<std::string>{"PAWNLOFT.DAT"});
  EXPECT_EQ(std::filesystem::read_symlink(start.Root() / "club/PAWNLOFT.DAT"), "PAWNLOFT.DAT");

  Scenario recall;
  recall.WriteClub(kTwoMembers);
  recall.MakeDirectory("loop");
  std::filesystem::create_symlink("PAWNLOFT.DAT", recall.Root() / "loop/PAWNLOFT.DAT");
  recall.Enter().Type("R").Type("loop/").Enter().Enter();
  recall.Run();
  EXPECT_EQ(recall.Row(7, 24, 67), "PAWNLOFT.DAT not found in default directory!");
  EXPECT_EQ(recall.Row(8, 24, 41), "Directory = loop/ ");
  EXPECT_EQ(recall.Row(24, 2, 35), "Bad path Press any key to continue");
  EXPECT_EQ(recall.FilesIn("loop"), std::set<std::string>{"PAWNLOFT.DAT"});
  EXPECT_EQ(recall.program().DataDirectory, "CLUB/");
  EXPECT_EQ(MemberNames(recall.program()), (std::vector<std::string>{"Adams, Ann", "O'Neil, \"Red\""}));
}

TEST(MissingClubData, TheClubNameIsAskedAtItsPlaceAndAgainAfterACommaOutsideQuotes) {
  Scenario s;
  s.Enter().Type("Rooks, Knights").Enter();
  s.Run();
  EXPECT_EQ(s.Row(9, 24, 40), "Club name =      ");
  EXPECT_EQ(s.Row(10, 24, 38), "Redo from start");
  EXPECT_FALSE(s.Exists("club/Pawnloft.dat"));

  Scenario quoted;
  quoted.Enter().Type("Rooks, Knights").Enter().Type("\"Rooks, Knights\"").Enter();
  quoted.Run();
  EXPECT_EQ(quoted.ReadFile("club/Pawnloft.dat"), "Rooks, Knights\r\n12-23-2026\r\n 0 \r\n");
  EXPECT_EQ(quoted.Row(3, 10, 30), "Club = Rooks, Knights");
}

// A tail without the final separator runs into the file name; the recovery
// adds the backslash and the load is tried again there.
TEST(MissingClubData, ADirectoryWithoutItsSeparatorIsCompletedAndLoaded) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  s.Enter();
  s.Run("club");
  EXPECT_EQ(s.program().DataDirectory, "CLUB\\");
  EXPECT_EQ(s.Row(2, 10, 30), "Directory = CLUB\\    ");
  EXPECT_EQ(s.Row(3, 10, 30), "Club = Knight Riders ");
  EXPECT_EQ(s.program().ClubInfo.memberCount, 2);
}

TEST(MissingClubData, AnotherDirectoryIsTriedAndNothingIsCreated) {
  Scenario s;
  s.MakeDirectory("other");
  s.WriteFile("other/PAWNLOFT.DAT", "Rook Club\r\n11-11-2026\r\n 0 \r\n");
  s.Type("other\\").Enter();
  s.Run();
  EXPECT_EQ(s.Row(3, 10, 30), "Club = Rook Club     ");
  EXPECT_EQ(s.program().DataDirectory, "other\\");
  EXPECT_TRUE(s.FilesIn("club").empty());
}

TEST(MissingClubData, AMissingDirectoryKeptIsReportedAsABadPath) {
  Scenario s;
  s.Type("nowhere\\").Enter();  // not there either: the recovery asks again
  s.Enter();                    // kept: creating the file fails
  s.Run();
  EXPECT_EQ(s.Row(24, 2, 35), "Bad path Press any key to continue");
  EXPECT_EQ(s.Row(8, 24, 43), "Directory = nowhere\\");
  EXPECT_FALSE(s.Exists("nowhere"));

  Scenario after;
  after.Type("nowhere\\").Enter().Enter().Type("x");
  after.Run();
  EXPECT_EQ(after.Row(6, 17, 25), "Main menu");
  EXPECT_EQ(after.TrimmedRow(24), "");
  EXPECT_EQ(after.program().ClubInfo.memberCount, 0);
}

struct DamagedCase {
  const char* name;
  std::string bytes;
  std::string message;  // row 24 from column 2
  int membersRead;  // whose names were read
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedClubFileTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedClubFileTest, IsReportedLeftAsItIsAndTheMenuFollows) {
  const DamagedCase& c = GetParam();
  Scenario s;
  s.WriteFile("club/PAWNLOFT.DAT", c.bytes);
  s.Run();
  EXPECT_EQ(s.Row(23, 1, 22), Overlay(BoxTop(1, 22), 10, "Error report:"));
  EXPECT_EQ(s.Row(24, 2, 1 + static_cast<int>(c.message.size())), c.message);
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), c.bytes);
  EXPECT_EQ(s.FilesIn("club"), std::set<std::string>{"PAWNLOFT.DAT"});
  for (int i = 1; i <= c.membersRead; ++i) EXPECT_EQ(s.program().MemberTable[i].Name(), "Member " + std::to_string(i));
  EXPECT_EQ(s.program().MemberTable[c.membersRead + 1].Name(), "");

  Scenario menu;
  menu.WriteFile("club/PAWNLOFT.DAT", c.bytes);
  menu.Type("x");
  menu.Run();
  EXPECT_EQ(menu.Row(6, 17, 25), "Main menu");
  EXPECT_EQ(menu.TrimmedRow(1), "");  // straight to the menu: no welcome frame
}

const std::string kMember1 = "Member 1\r\n1\r\n\r\n\r\n 1500 \r\n 1 \r\n 2 \r\n 0 \r\n 0 \r\n 0 \r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedClubFileTest,
    testing::Values(
        DamagedCase{"EndsBeforeTheLastMember", "Club\r\n01-01-2027\r\n 2 \r\n" + kMember1 + "Member 2\r\n2\r\n",
                    "Input past end of file. Press any key to continue", 2},
        DamagedCase{"EndsBeforeTheCount", "Club\r\n", "Input past end of file. Press any key to continue", 0},
        DamagedCase{"CountIsNoNumber", "Club\r\n01-01-2027\r\nmany\r\n",
                    "Error # 13  at line #  7000  Press any key to continue", 0},
        DamagedCase{"RatingIsNoNumber", "Club\r\n01-01-2027\r\n 1 \r\nMember 1\r\n1\r\n\r\n\r\nfifteen\r\n",
                    "Error # 13  at line #  7000  Press any key to continue", 1},
        DamagedCase{"MoreMembersThanTheTableHolds", "Club\r\n01-01-2027\r\n 501 \r\n" + kMember1,
                    "Error # 9  at line #  7000  Press any key to continue", 0},
        DamagedCase{"NegativeCount", "Club\r\n01-01-2027\r\n-1 \r\n",
                    "Error # 9  at line #  7000  Press any key to continue", 0}),
    [](const auto& test) { return std::string(test.param.name); });

// A club whose count the table cannot hold, or that cannot be read, is
// refused as a whole: the club in memory is not renamed over members of
// another club.
TEST(DamagedClubFile, ACountThatIsRefusedLeavesTheLoadedClubAsItWas) {
  struct Case {
    const char* count;
    int errorNumber;
  };
  const Case cases[] = {
      {" 501 ", error::kSubscriptOutOfRange},
      {"-1 ", error::kSubscriptOutOfRange},
      {" 40000 ", error::kOverflow},
      {"many", error::kTypeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Scenario s;
    s.WriteClub(kTwoMembers);
    s.MakeDirectory("other");
    s.WriteFile("other/pawnloft.dat", "Big Club\r\n11-11-2026\r\n" + std::string(c.count) + "\r\n" + kMember1);
    s.Type("other\\").Enter();
    EXPECT_EQ(ErrorNumberOf([&] { s.RunCommand(RecallWindow); }), c.errorNumber);
    const Program& p = s.program();
    EXPECT_EQ(p.ClubInfo.name, "Knight Riders");
    EXPECT_EQ(p.ClubInfo.date, "12-01-2026");
    EXPECT_EQ(p.ClubInfo.memberCount, 2);
    EXPECT_EQ(p.MemberTable[1].Name(), "Adams, Ann");
  }
}

// A recall that takes nothing from the file keeps the club in memory with the
// directory it came from: the next save, which offers that directory, and the
// next history lines go there, not over the refused file.
TEST(DamagedClubFile, ARecallRefusedAsAWholeKeepsTheDirectoryOfTheClub) {
  struct Case {
    const char* what;
    std::optional<std::string> file;  // none: a directory in its place
    int errorNumber;
  };
  const Case cases[] = {
      {"count beyond the table", "Big Club\r\n11-11-2026\r\n 501 \r\n" + kMember1, error::kSubscriptOutOfRange},
      {"file ending before its count", "Big Club\r\n11-11-2026\r\n", error::kInputPastEnd},
      {"directory in place of the file", std::nullopt, error::kPathFileAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.WriteClub(kTwoMembers);
    const std::string club = s.ReadFile("club/PAWNLOFT.DAT");
    s.MakeDirectory("other");
    if (c.file) {
      s.WriteFile("other/pawnloft.dat", *c.file);
    } else {
      s.MakeDirectory("other/pawnloft.dat");
    }
    s.Type("other\\").Enter();
    EXPECT_EQ(ErrorNumberOf([&] { s.RunCommand(RecallWindow); }), c.errorNumber);
    EXPECT_EQ(s.program().DataDirectory, "CLUB/");
    EXPECT_EQ(s.program().ClubInfo.name, "Knight Riders");

    s.Enter();
    EXPECT_TRUE(s.RunCommand(SaveWindow));
    EXPECT_EQ(ShownRow(s, 23, 1, 60), Overlay(BoxMiddle(1, 60), 5, "Saving data to CLUB/pawnloft.dat"));
    EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), club);
    if (c.file) {
      EXPECT_EQ(s.ReadFile("other/pawnloft.dat"), *c.file);
    }
  }

  // The same after the recovery's question: a directory without a club
  // file, and then one whose file is refused.
  Scenario s;
  s.WriteClub(kTwoMembers);
  s.MakeDirectory("empty");
  s.MakeDirectory("other");
  s.WriteFile("other/pawnloft.dat", "Big Club\r\n11-11-2026\r\n 501 \r\n");
  s.Type("empty\\").Enter().Type("other\\").Enter();
  EXPECT_EQ(ErrorNumberOf([&] { s.RunCommand(RecallWindow); }), error::kSubscriptOutOfRange);
  EXPECT_EQ(s.program().DataDirectory, "CLUB/");
  EXPECT_EQ(s.program().ClubInfo.name, "Knight Riders");
  EXPECT_EQ(s.FilesIn("empty"), std::set<std::string>{});
}

// A club file that breaks off leaves none of the club loaded before among its
// members: what it did not give is empty, so a save cannot pass the old
// club's people off as this one's.
TEST(DamagedClubFile, WhatItDidNotGiveIsEmptyNotLeftFromTheClubBefore) {
  Scenario s;
  s.WriteClub(kTwoMembers);
  s.MakeDirectory("other");
  s.WriteFile("other/pawnloft.dat", "Big Club\r\n11-11-2026\r\n 2 \r\nBrown, Bo\r\n7\r\n\r\n\r\n 1700 \r\n 4 \r\n");
  s.Type("other\\").Enter();
  EXPECT_EQ(ErrorNumberOf([&] { s.RunCommand(RecallWindow); }), error::kInputPastEnd);
  const Program& p = s.program();
  EXPECT_EQ(p.DataDirectory, "other\\");  // the club is this file's now
  EXPECT_EQ(p.ClubInfo.name, "Big Club");
  EXPECT_EQ(p.ClubInfo.memberCount, 2);
  const Member& broken = p.MemberTable[1];
  EXPECT_EQ(broken.text, (std::array<std::string, 5>{"", "Brown, Bo", "7", "", ""}));
  EXPECT_EQ(broken.number, (std::array<float, 7>{0, 1700, 4, 0, 0, 0, 0}));
  EXPECT_EQ(p.MemberTable[2].text, (std::array<std::string, 5>{}));
  EXPECT_EQ(p.MemberTable[2].number, (std::array<float, 7>{}));
}

TEST(DamagedClubFile, TheClubIsKeptAsFarAsItWasRead) {
  Scenario s;
  s.WriteFile("club/PAWNLOFT.DAT", "Club\r\n01-01-2027\r\n 2 \r\n" + kMember1);
  s.Run();
  EXPECT_EQ(s.program().ClubInfo.name, "Club");
  EXPECT_EQ(s.program().ClubInfo.date, "01-01-2027");
  EXPECT_EQ(s.program().ClubInfo.memberCount, 2);
  EXPECT_EQ(s.program().MemberTable[1].number[1], 1500);
}

}  // namespace
}  // namespace pawnloft::testing_support
