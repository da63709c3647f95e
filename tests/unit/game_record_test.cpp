/*
 * Checks how a game becomes one line of seven comma-separated fields in a member's history file,
 * and how such a line is read back. The first tests take the pieces alone: the result text, the
 * formatting of a record and the reading of one. The two fixtures below them set up a Program with
 * three members and post a game for two sides at once. One keeps the files in memory; the other
 * uses a temporary directory, where links, letter case and failing opens come into play.
 */
#include "records/game_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "core/failure.h"
#include "support/failures.h"
#include "support/local_program.h"
#include "support/memory_file_system.h"
#include "support/temporary_directory.h"

namespace pawnloft {
namespace {

struct ResultCase {
  float share;
  bool speed;
  const char* text;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.share << (c.speed ? " speed" : " club"); }

class ResultTextTest : public testing::TestWithParam<ResultCase> {};

TEST_P(ResultTextTest, ShowsTheShareOrTheSpeedPercentage) {
  EXPECT_EQ(ResultText(GetParam().share, GetParam().speed), GetParam().text);
}

// Each text begins with a blank and drops the 0 before the point, so 0.5 gives " .5". Thirds show
// seven digits, the last one rounded.
INSTANTIATE_TEST_SUITE_P(
    Club, ResultTextTest,
    testing::Values(ResultCase{1, false, " 1"}, ResultCase{0.5f, false, " .5"}, ResultCase{0, false, " 0"},
                    ResultCase{0.75f, false, " .75"}, ResultCase{0.6f, false, " .6"},
                    ResultCase{1.0f / 3, false, " .3333333"}, ResultCase{2.0f / 3, false, " .6666667"}));

// The percentage is padded on the left to four characters. A half goes up: 0.125 is 12.5 percent
// and becomes 13, where rounding to even would give 12, and 0.995 becomes 100%, which fills the
// width.
INSTANTIATE_TEST_SUITE_P(
    Speed, ResultTextTest,
    testing::Values(ResultCase{0.6f, true, " 60%"}, ResultCase{1, true, "100%"}, ResultCase{0.05f, true, "  5%"},
                    ResultCase{0, true, "  0%"}, ResultCase{0.5f, true, " 50%"}, ResultCase{2.0f / 3, true, " 67%"},
                    ResultCase{1.0f / 3, true, " 33%"}, ResultCase{0.125f, true, " 13%"},
                    ResultCase{0.005f, true, "  1%"}, ResultCase{0.004f, true, "  0%"},
                    ResultCase{0.995f, true, "100%"}, ResultCase{0.994f, true, " 99%"}));

const GameRecord kClubWin{.date = "01-10-1989",
                          .result = " 1",
                          .type = "CLUB",
                          .rating = 1500,
                          .opponent = "Jones, Mary",
                          .opponentRating = 1600,
                          .points = 20};
constexpr char kClubWinLine[] = R"("01-10-1989"," 1","CLUB",1500,"Jones, Mary",1600,20)";

void ExpectSameRecord(const GameRecord& actual, const GameRecord& expected) {
  EXPECT_EQ(actual.date, expected.date);
  EXPECT_EQ(actual.result, expected.result);
  EXPECT_EQ(actual.type, expected.type);
  EXPECT_EQ(actual.rating, expected.rating);
  EXPECT_EQ(actual.opponent, expected.opponent);
  EXPECT_EQ(actual.opponentRating, expected.opponentRating);
  EXPECT_EQ(actual.points, expected.points);
}

TEST(FormatGameRecord, QuotesTheTextsAndWritesTheNumbersWithoutBlanks) {
  EXPECT_EQ(FormatGameRecord(kClubWin), kClubWinLine);

  GameRecord speedLoss = kClubWin;
  speedLoss.result = " 40%";
  speedLoss.type = "SPEED";
  speedLoss.rating = -5;
  speedLoss.opponent = "";
  speedLoss.opponentRating = 0;
  speedLoss.points = -15;
  EXPECT_EQ(FormatGameRecord(speedLoss), R"("01-10-1989"," 40%","SPEED",-5,"",0,-15)");
}

TEST(FormatGameRecord, AQuoteInsideATextBecomesAnApostrophe) {
  GameRecord record = kClubWin;
  record.opponent = R"(Jones "Doc", Al)";
  record.date = R"(Jan "10")";
  const std::string line = FormatGameRecord(record);
  EXPECT_EQ(line, R"("Jan '10'"," 1","CLUB",1500,"Jones 'Doc', Al",1600,20)");

  // Reading back shows why the quotes had to change: one left inside a text would end it early and
  // shift the fields behind it. The second record shows that the first read stopped exactly at its
  // line end.
  TextReader reader(line + "\r\n" + kClubWinLine + "\r\n");
  const GameRecord first = ReadGameRecord(reader);
  EXPECT_EQ(first.opponent, "Jones 'Doc', Al");
  EXPECT_EQ(first.points, 20);
  ExpectSameRecord(ReadGameRecord(reader), kClubWin);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ReadGameRecord, ReadsTheLinesOfAFileBackInOrder) {
  TextReader reader(std::string(kClubWinLine) + "\r\n" + R"("02-01-1990"," .5","SPEED",1512,"Li",0,-3)" + "\n");
  ExpectSameRecord(ReadGameRecord(reader), kClubWin);
  ExpectSameRecord(ReadGameRecord(reader), {.date = "02-01-1990",
                                            .result = " .5",
                                            .type = "SPEED",
                                            .rating = 1512,
                                            .opponent = "Li",
                                            .opponentRating = 0,
                                            .points = -3});
  EXPECT_TRUE(reader.AtEnd());
}

// A half goes to the even neighbour: 1500.5 falls to 1500, 1501.5 rises to 1502 and -8.5 becomes
// -8. The percentages of ResultText round differently.
TEST(ReadGameRecord, RoundsTheNumbersHalfToEven) {
  TextReader reader(R"("d","r","CLUB",1500.5,"o",1501.5,-8.5)");
  const GameRecord record = ReadGameRecord(reader);
  EXPECT_EQ(record.rating, 1500);
  EXPECT_EQ(record.opponentRating, 1502);
  EXPECT_EQ(record.points, -8);
}

// Gives 0 when the read succeeds, so a failure that does not come shows up as a wrong number in
// the comparison.
int ReadFailure(const std::string& contents) {
  TextReader reader(contents);
  return testing_support::ErrorNumberOf([&] { ReadGameRecord(reader); }).value_or(0);
}

TEST(ReadGameRecord, FailsOnARecordThatEndsEarlyOrANumberBeyondSixteenBits) {
  // The seventh field is missing. The line end stands in a literal of its own because a raw string
  // would keep the backslashes as characters; the compiler joins the two.
  EXPECT_EQ(ReadFailure(R"("01-10-1989"," 1","CLUB",1500,"Jones, Mary",1600)" "\r\n"), error::kInputPastEnd);
  EXPECT_EQ(ReadFailure(""), error::kInputPastEnd);
  // This value and the next lie one step outside the range -32768 to 32767. The 1E+400 after them
  // is too large even for a double and must give the same error.
  EXPECT_EQ(ReadFailure(R"("d","r","CLUB",32768,"o",1600,20)"), error::kOverflow);
  EXPECT_EQ(ReadFailure(R"("d","r","CLUB",1500,"o",1600,-32769)"), error::kOverflow);
  EXPECT_EQ(ReadFailure(R"("d","r","CLUB",1500,"o",1E+400,20)"), error::kOverflow);
}

// Three members: two of them share the history file Smith.DAT.
class AppendGameRecordsTest : public testing::Test {
 protected:
  AppendGameRecordsTest() {
    AddMember("Smith, John", 1500, 1400);
    AddMember("Jones, Mary", 1600, 1700);
    AddMember("Smith, Jane", 1450, 0);
    p.ClubInfo.date = "01-10-1989";
    p.DataDirectory = "C:\\CLUB\\";
  }

  void AddMember(const std::string& name, float clubRating, float speedRating) {
    // The count goes up first and then serves as the index, so the table is filled from entry 1
    // and the tests can name the members 1, 2 and 3.
    p.ClubInfo.memberCount = static_cast<std::int16_t>(p.ClubInfo.memberCount + 1);
    Member& member = p.MemberTable[p.ClubInfo.memberCount];
    member.text[field::kName] = name;
    member.number[field::kClubRating] = clubRating;
    member.number[field::kSpeedRating] = speedRating;
  }

  void PlaySpeed() {
    p.GameKind = rating_kind::kSpeed;
    p.GameTypeWord = "SPEED";
  }

  // A side is a member number, a share and points, as in {1, 0.6f, 45}. The first side's line is
  // written before the second's.
  void Play(const GameRecordSide& first, const GameRecordSide& second) { AppendGameRecords(p, first, second); }

  // `at` throws when the file was never written, which fails the test, where [] would quietly add
  // an empty entry.
  const std::string& FileOf(const std::string& name) { return system.files.files.at("C:\\CLUB\\" + name); }

  // Has to stand before the Program, which is built from its services: members are constructed in
  // the order declared.
  testing_support::MemoryServices system;
  Program p{system.services};
};

TEST_F(AppendGameRecordsTest, WritesOneLineEndingInCarriageReturnAndLineFeed) {
  Play({1, 1, 20}, {2, 0, -20});
  EXPECT_EQ(FileOf("Smith.DAT"), std::string(kClubWinLine) + "\r\n");
  EXPECT_EQ(FileOf("Jones.DAT"), "\"01-10-1989\",\" 0\",\"CLUB\",1600,\"Smith, John\",1500,-20\r\n");
  EXPECT_EQ(p.RecordFileName, "C:\\CLUB\\Jones.DAT");
}

TEST_F(AppendGameRecordsTest, SpeedGamesTakeTheSpeedRatingsAndAPercentage) {
  PlaySpeed();
  // Both Smiths go to Smith.DAT, one line from each game. Jones has 1700 in both of her lines,
  // since posting a game does not add its points to the rating in the table.
  Play({1, 0.6f, 45}, {2, 0.4f, -45});
  Play({3, 1.0f / 3, -16}, {2, 2.0f / 3, 16});
  EXPECT_EQ(FileOf("Smith.DAT"),
            "\"01-10-1989\",\" 60%\",\"SPEED\",1400,\"Jones, Mary\",1700,45\r\n"
            "\"01-10-1989\",\" 33%\",\"SPEED\",0,\"Jones, Mary\",1700,-16\r\n");
  EXPECT_EQ(FileOf("Jones.DAT"),
            "\"01-10-1989\",\" 40%\",\"SPEED\",1700,\"Smith, John\",1400,-45\r\n"
            "\"01-10-1989\",\" 67%\",\"SPEED\",1700,\"Smith, Jane\",0,16\r\n");
}

TEST_F(AppendGameRecordsTest, AClubShareKeepsItsFraction) {
  Play({2, 2.0f / 3, 2}, {1, 1.0f / 3, -2});
  EXPECT_EQ(FileOf("Jones.DAT"), "\"01-10-1989\",\" .6666667\",\"CLUB\",1600,\"Smith, John\",1500,2\r\n");
}

TEST_F(AppendGameRecordsTest, MembersSharingAFileAppendInPostingOrderAfterWhatItHeld) {
  system.files.files["C:\\CLUB\\Smith.DAT"] = "\"12-31-1988\",\" 0\",\"CLUB\",1516,\"Jones, Mary\",1584,-16\r\n";
  Play({1, 1, 20}, {2, 0, -20});
  p.ClubInfo.date = "01-11-1989";
  // Both sides share the file here. Jane is the first side, so her line comes before John's
  // although her number is higher.
  Play({3, 1, 12}, {1, 0, -12});
  EXPECT_EQ(FileOf("Smith.DAT"),
            "\"12-31-1988\",\" 0\",\"CLUB\",1516,\"Jones, Mary\",1584,-16\r\n"
            "\"01-10-1989\",\" 1\",\"CLUB\",1500,\"Jones, Mary\",1600,20\r\n"
            "\"01-11-1989\",\" 1\",\"CLUB\",1450,\"Smith, John\",1500,12\r\n"
            "\"01-11-1989\",\" 0\",\"CLUB\",1500,\"Smith, Jane\",1450,-12\r\n");
}

TEST_F(AppendGameRecordsTest, RefusesAFileNameOutsideTheHistoryFiles) {
  // The part of a name before the comma makes the file name. These would lead out of the directory
  // or come too close to the name pawnloft, in other letter cases or with one letter more.
  for (const char* name : {"../../x, y", "club\\PAWNLOFT, Z", "Pawnloft, Pat", "pawnlofty"}) {
    p.MemberTable[3].text[field::kName] = name;
    try {
      // The bad name is on the second side, behind a good one. That no file exists after the loop
      // shows that one refused name keeps both lines from being written.
      Play({2, 0, -20}, {3, 1, 20});
      ADD_FAILURE() << name << " was accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.ErrorNumber(), error::kBadFileName) << name;
      EXPECT_EQ(failure.Location(), 2750) << name;
    }
  }
  EXPECT_TRUE(system.files.files.empty());
}

// Both players of a game, on disk: the files are open before either line is
// written, and one file the two share gets its unended last line ended once.
class AppendGameRecordsOnDisk : public testing::Test {
 protected:
  AppendGameRecordsOnDisk() {
    p.DataDirectory = dir.Path().string() + "/";
    p.ClubInfo = {"Knight Riders", "01-10-1989", 3};
    const char* names[] = {"Smith, John", "Jones, Mary", "Smith, Jane"};
    for (int i = 1; i <= 3; ++i) {
      p.MemberTable[i].text[field::kName] = names[i - 1];
      p.MemberTable[i].number[field::kClubRating] = 1500;
    }
    p.GameKind = rating_kind::kClub;
    p.GameTypeWord = "CLUB";
  }

  testing_support::TemporaryDirectory dir;
  testing_support::LocalProgram local;
  Program& p = local.program;
};

// Also when the names spell the file in other letter cases, accented
// capitals among them.
TEST_F(AppendGameRecordsOnDisk, PlayersSharingAFileGetTheirLinesInOneAppend) {
  struct Case {
    std::string first;
    std::string second;
    const char* file;  // as on disk
  };
  // The member names are in CP437, where \x81 is the small and \x9a the capital u with diaeresis,
  // while the name on disk is in UTF-8.
  const Case cases[] = {
      {"Smith, John", "Smith, Jane", "Smith.DAT"},
      {"Smith, John", "SMITH, Jane", "Smith.DAT"},
      {"M\x81ller, John", "M\x9aLLER, Jane", "Müller.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    p.MemberTable[1].text[field::kName] = c.first;
    p.MemberTable[3].text[field::kName] = c.second;
    dir.WriteFile(c.file, "\"12-31-1988\"");  // its last line unended
    AppendGameRecords(p, {1, 1, 16}, {3, 0, -16});
    EXPECT_EQ(dir.ReadFile(c.file),
              "\"12-31-1988\"\r\n"
              "\"01-10-1989\",\" 1\",\"CLUB\",1500,\"" + c.second + "\",1500,16\r\n"
              "\"01-10-1989\",\" 0\",\"CLUB\",1500,\"" + c.first + "\",1500,-16\r\n");
    EXPECT_EQ(p.CurrentMember, 3);
  }
}

// Also when the two names are one file through a link made by hand.
TEST_F(AppendGameRecordsOnDisk, PlayersWhoseFilesAreLinkedGetTheirLinesInOneAppend) {
  dir.WriteFile("Smith.DAT", "\"12-31-1988\"");  // its last line unended
  std::filesystem::create_symlink("Smith.DAT", dir / "Jones.DAT");
  AppendGameRecords(p, {1, 1, 16}, {2, 0, -16});
  EXPECT_EQ(dir.ReadFile("Smith.DAT"),
            "\"12-31-1988\"\r\n"
            "\"01-10-1989\",\" 1\",\"CLUB\",1500,\"Jones, Mary\",1500,16\r\n"
            "\"01-10-1989\",\" 0\",\"CLUB\",1500,\"Smith, John\",1500,-16\r\n");
  // The append has to go through the link; a new file put in its place would part the two
  // histories.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "Jones.DAT"));
}

TEST_F(AppendGameRecordsOnDisk, ASecondFileThatWillNotOpenLeavesBothUnwritten) {
  dir.WriteFile("Smith.DAT", "\"12-31-1988\"");
  // A directory under the name of the file cannot be opened for writing, so the second side fails
  // while the first could be written.
  std::filesystem::create_directory(dir / "Jones.DAT");
  const std::optional<Failure> failure =
      testing_support::FailureOf([&] { AppendGameRecords(p, {1, 1, 16}, {2, 0, -16}); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->ErrorNumber(), error::kPathFileAccessError);
  EXPECT_EQ(failure->Location(), 2750);
  // Not even the unended last line has changed: it is ended only once both files are open.
  EXPECT_EQ(dir.ReadFile("Smith.DAT"), "\"12-31-1988\"");
}

}  // namespace
}  // namespace pawnloft
