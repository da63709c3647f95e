// Listing game histories on the screen, the printer and in a report file.
#include <gtest/gtest.h>

#include "support/report_lines.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

// "Adams, Ann" and "Adams, Al" share the history file Adams.DAT; Brown has
// none and Dunn an empty one.
const std::vector<MemberLines> kMembers = {
    {"Adams, Ann", "101", "", "", {}}, {"Adams, Al", "102", "", "", {}}, {"Brown, Bob", "103", "", "", {}},
    {"Cole, Cy", "104", "", "", {}},   {"Dunn, Di", "105", "", "", {}},
};

constexpr char kWinLine[] = R"("12-01-2026"," 1","CLUB",1500,"Brown, Bob",1600,20)";
constexpr char kSpeedLine[] = R"("12-02-2026"," 60%","SPEED",1400,"Cole, Cy",1350,-4)";

const std::string kColumnHeadings = "    Date         Res  Type  Rating Pnts Opponent     Opponent's rating";
const std::string kDashes(78, '-');
const std::string kWinPrinted = "    12-01-2026    1   CLUB   1500   20  Brown, Bob               1600 ";
const std::string kSpeedPrinted = "    12-02-2026    60% SPEED  1400  -4   Cole, Cy                 1350 ";

std::string Heading(const std::string& name, const std::string& continued = "") {
  return Lines({kZoneIndent + "Record for " + name + continued, "", kColumnHeadings, kDashes});
}

void WriteHistories(const Scenario& s) {
  s.WriteClub(kMembers);
  s.WriteFile("club/Adams.DAT", Lines({kWinLine, kSpeedLine}));
  s.WriteFile("club/Cole.DAT", Lines({R"("12-04-2026"," .5","CLUB",1501.5,"Adams, Ann",1600.5,-2.5)"}));
  s.WriteFile("club/Dunn.DAT", "");
}

TEST(ListRecordFile, ShowsEachRecordInAWindowWithAPause) {
  Scenario s;
  WriteHistories(s);
  s.Enter().Type("P").Type("L").Type("1").Enter().Type("S").Type("x");
  s.Run();
  EXPECT_EQ(RowText(s.FrameAtKey(4), 24, 6, 24), "Record for member #");
  const platform::Frame& first = s.FrameAtKey(7);
  EXPECT_EQ(RowText(first, 10, 5, 70), Overlay(BoxTop(5, 70), 6, "Adams, Ann"));
  EXPECT_EQ(RowText(first, 11, 5, 70), Overlay(BoxMiddle(5, 70), 3, "Date = 12-01-2026  Result =  1 in a CLUB game"));
  EXPECT_EQ(RowText(first, 12, 5, 70),
            Overlay(Overlay(BoxMiddle(5, 70), 3, "Rating at the time  1500 "), 31, "  Earned  20  points"));
  EXPECT_EQ(RowText(first, 13, 5, 70), Overlay(BoxMiddle(5, 70), 3, "Against Brown, Bob whose rating was  1600 "));
  EXPECT_EQ(RowText(first, 14, 5, 70), Overlay(BoxMiddle(5, 70), 6, "(B)reak or Press any key to continue"));
  EXPECT_EQ(RowText(first, 15, 5, 70), BoxBottom(5, 70));
  EXPECT_EQ(Attribute(first, 11, 7), 15 + 16 * 1);
  EXPECT_EQ(s.Row(11, 5, 70), Overlay(BoxMiddle(5, 70), 3, "Date = 12-02-2026  Result =  60% in a SPEED game"));
  EXPECT_EQ(s.Row(12, 5, 70),
            Overlay(Overlay(BoxMiddle(5, 70), 3, "Rating at the time  1400 "), 31, "  Earned -4  points"));
}

TEST(ListRecordFile, BreakEndsTheMemberAndTheWholeListingAnyOtherKeyGoesOn) {
  struct Case {
    const char* pauseKeys;
    std::vector<std::string> shown;  // the date of each record shown
  };
  const Case cases[] = {
      {"b", {"12-01-2026"}},
      {"xB", {"12-01-2026", "12-02-2026"}},
      {"xxxxx", {"12-01-2026", "12-02-2026", "12-01-2026", "12-02-2026", "12-04-2026"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pauseKeys);
    Scenario s;
    WriteHistories(s);
    s.Enter().Type("P").Type("L").Type("ALL").Enter().Type("S").Type(c.pauseKeys);
    s.Run();
    EXPECT_EQ(TextsAtPauses(s, 14, "(B)reak or", 11, 14, 23), c.shown);
    EXPECT_EQ(s.Row(15, 30, 50), "Player's records menu");
  }
}

TEST(ListRecordFile, AMemberWithoutAHistoryFileShowsNothing) {
  for (const char* device : {"S", "P"}) {
    SCOPED_TRACE(device);
    Scenario s;
    WriteHistories(s);
    s.Enter().Type("P").Type("L").Type("3").Enter().Type(device);
    s.Run();
    EXPECT_EQ(TextsAtPauses(s, 14, "(B)reak or", 10, 1, 80), std::vector<std::string>{});
    EXPECT_EQ(s.Printer().Printed(), "");
    EXPECT_EQ(s.Row(15, 30, 50), "Player's records menu");
    EXPECT_EQ(TextsAtPauses(s, 23, "Error report:", 24, 1, 80), std::vector<std::string>{});
  }
}

class RecordsOnPaper : public testing::TestWithParam<Paper> {};

// One member's history is a table under a heading.  Old editors end the
// text with Ctrl-Z, and some drop the last line end; a game appended since
// stands behind the mark or right after the last number, and is listed like
// the rest.
TEST_P(RecordsOnPaper, OneMembersHistoryIsATableWithAHeading) {
  for (const char* between : {"\r\n", "\r\n\x1a", ""}) {
    SCOPED_TRACE(testing::PrintToString(between));
    Scenario s;
    s.WriteClub(kMembers);
    s.WriteFile("club/Adams.DAT", std::string(kWinLine) + between + kSpeedLine + "\r\n");
    s.Enter().Type("P").Type("L").Type("1").Enter();
    ChoosePaper(s, GetParam());
    s.Type("Q");
    s.Run();
    EXPECT_EQ(PaperText(s, GetParam()), Heading("Adams, Ann") + Lines({kWinPrinted, kSpeedPrinted}) + kFormFeedLine);
  }
}

// Shared files list the same records, a missing file gives nothing, an empty
// one its heading alone; numbers are rounded to whole numbers, a half to even.
TEST_P(RecordsOnPaper, AllMembersFollowOneAnotherEachWithItsOwnHeading) {
  Scenario s;
  WriteHistories(s);
  s.Enter().Type("P").Type("L").Type("ALL").Enter();
  ChoosePaper(s, GetParam());
  s.Type("Q");
  s.Run();
  EXPECT_EQ(PaperText(s, GetParam()),
            Heading("Adams, Ann") + Lines({kWinPrinted, kSpeedPrinted}) + kFormFeedLine +  //
                Heading("Adams, Al") + Lines({kWinPrinted, kSpeedPrinted}) + kFormFeedLine +
                Heading("Cole, Cy") +
                Lines({"    12-04-2026    .5  CLUB   1502  -2   Adams, Ann               1600 "}) + kFormFeedLine +
                Heading("Dunn, Di") + kFormFeedLine);
}

// A listing cut short by a failure (Cole's history is a directory) is
// finished when the main menu comes back: the report file holds what was
// listed, and the printer has it as one job.
TEST_P(RecordsOnPaper, AListingCutShortByAFailureIsFinishedAtTheMainMenu) {
  Scenario s;
  s.WriteClub(kMembers);
  s.WriteFile("club/Adams.DAT", Lines({kWinLine, kSpeedLine}));
  s.MakeDirectory("club/Cole.DAT");
  s.Enter().Type("P").Type("L").Type("ALL").Enter();
  ChoosePaper(s, GetParam());
  s.Type("x");  // past the error report
  s.Run();
  EXPECT_EQ(s.Row(6, 17, 25), "Main menu");
  const std::string listed = Heading("Adams, Ann") + Lines({kWinPrinted, kSpeedPrinted}) + kFormFeedLine +
                             Heading("Adams, Al") + Lines({kWinPrinted, kSpeedPrinted}) + kFormFeedLine;
  if (GetParam() == Paper::kPrinter) {
    EXPECT_EQ(s.Printer().Jobs(), std::vector<std::string>{listed});
  } else {
    EXPECT_EQ(s.ReadFile("Temp.prt"), listed);
  }
}

TEST_P(RecordsOnPaper, PagesHoldFortyFourRecords) {
  struct Case {
    int records;
    std::string text;
  };
  std::string fortyFour;
  for (int n = 0; n < 44; ++n) fortyFour += Lines({kWinPrinted});
  const std::string secondPage = kFormFeedLine + Heading("Adams, Ann", " continued");
  const Case cases[] = {
      {43, Heading("Adams, Ann") + fortyFour.substr(kWinPrinted.size() + 2) + kFormFeedLine},
      {44, Heading("Adams, Ann") + fortyFour + secondPage + kFormFeedLine},
      {45, Heading("Adams, Ann") + fortyFour + secondPage + Lines({kWinPrinted}) + kFormFeedLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " records");
    Scenario s;
    s.WriteClub(kMembers);
    std::string history;
    for (int n = 0; n < c.records; ++n) history += Lines({kWinLine});
    s.WriteFile("club/Adams.DAT", history);
    s.Enter().Type("P").Type("L").Type("1").Enter();
    ChoosePaper(s, GetParam());
    s.Type("Q");
    s.Run();
    EXPECT_EQ(PaperText(s, GetParam()), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Both, RecordsOnPaper, testing::Values(Paper::kPrinter, Paper::kFile), PaperTestName());

TEST(ListRecordFile, AResultTooLongForItsColumnPutsTheTypeOnANewLine) {
  Scenario s;
  s.WriteClub(kMembers);
  s.WriteFile("club/Adams.DAT", Lines({R"("12-05-2026"," .3333","CLUB",1500,"Brown, Bob",1600,3)"}));
  s.Enter().Type("P").Type("L").Type("1").Enter().Type("P");
  s.Run();
  EXPECT_EQ(s.Printer().Printed(),
            Heading("Adams, Ann") +
                Lines({"    12-05-2026    .3333",
                       "                      CLUB   1500   3   Brown, Bob               1600 "}) +
                kFormFeedLine);
}

// Only a missing history file is a member without games.
TEST(ListRecordFile, AHistoryThatIsDamagedOrCannotBeReadGoesToTheErrorReport) {
  struct Case {
    const char* history;  // a directory in its place when null
    const char* message;
  };
  const Case cases[] = {
      {"\"12-01-2026\",\" 1\",\"CLUB\"\r\n", "Input past end of file. Press any key to continue"},
      {"\"12-01-2026\",\" 1\",\"CLUB\",40000,\"Brown, Bob\",1600,20\r\n",
       "Error # 6  at line #  4200  Press any key to continue"},
      {nullptr, "Bad path Press any key to continue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.history != nullptr ? c.history : "a directory");
    Scenario s;
    s.WriteClub(kMembers);
    if (c.history != nullptr) {
      s.WriteFile("club/Adams.DAT", c.history);
    } else {
      s.MakeDirectory("club/Adams.DAT");
    }
    s.Enter().Type("P").Type("L").Type("1").Enter().Type("P").Type("x");
    s.Run();
    const std::string message = c.message;
    EXPECT_EQ(RowText(s.FrameAtKey(s.KeyRequests() - 1), 24, 2, 1 + static_cast<int>(message.size())), message);
    EXPECT_EQ(s.Row(6, 17, 25), "Main menu");
  }
}

// A name whose history file would be the club data file, or lie outside
// the data directory, gives no history file: nothing is read for it, and a
// listing of every member goes on past it.
TEST(ListRecordFile, ANameThatGivesNoHistoryFileIsPassedOver) {
  for (const char* name : {"Pawnloft, Pat", "../x, Eve"}) {
    SCOPED_TRACE(name);
    Scenario s;
    s.WriteClub({{name, "1", "", "", {}}, {"Cole, Cy", "2", "", "", {}}});
    s.WriteFile("x.DAT", Lines({kWinLine}));
    s.WriteFile("club/Cole.DAT", Lines({kWinLine}));
    s.Enter().Type("P").Type("L").Type("ALL").Enter().Type("P").Type("Q");
    s.Run();
    EXPECT_EQ(s.Printer().Printed(), Heading("Cole, Cy") + Lines({kWinPrinted}) + kFormFeedLine);
    EXPECT_EQ(TextsAtPauses(s, 23, "Error report:", 24, 1, 80), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
