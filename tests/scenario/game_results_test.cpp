// The game results: pairs typed in, results read from a file, the closing
// menu, and the failures that end the command.
#include "rating/game_results.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/error_report.h"
#include "core/failure.h"
#include "core/keys.h"
#include "support/child_run.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

const std::vector<MemberLines> kMembers = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 4, 9, 1500, 2, 3}},
    {"Brown, Bob", "102", "2 Oak St", "Salem, OR", {1600, 6, 11, 1500, 0, 1}},
    {"Cole, Cy", "103", "3 Ash St", "Provo, UT", {0, 0, 0, 0, 0, 0}},
};

// Runs the command the way the main menu does: a failure ends it with the
// error report.  Gives the failure's number.  Every key typed is taken: by
// the command, or by the prompt it waits at when they run out.
std::optional<int> RunGameResults(Scenario& s) {
  std::optional<int> failed;
  s.RunCommand([&failed](Program& p) {
    try {
      GameResults(p);
    } catch (const Failure& failure) {
      failed = failure.ErrorNumber();
      ErrorReport(p, failure);
    }
  });
  EXPECT_EQ(s.Console().KeysLeft(), 0u);
  return failed;
}

std::string PointsRow(const platform::Frame& frame, int row) { return RowText(frame, row, 20, 75); }
std::string PointsLine(int column, std::string_view text) { return Overlay(BoxMiddle(20, 75), column - 19, text); }

float Number(Scenario& s, int member, int field) {
  return s.program().MemberTable[member].number[static_cast<std::size_t>(field)];
}
std::int16_t Pending(Scenario& s, int member, int slot) {
  return s.program().MemberTable[member].pending[static_cast<std::size_t>(slot)];
}

void PlayPair(Scenario& s, std::string_view first, std::string_view second, std::string_view gameType) {
  s.Type(first).Enter().Type(second).Enter().Type(gameType);
}

TEST(GameResults, AClubGameShowsBothChangesAndAppendsToBothHistories) {
  Scenario s;
  s.WriteClub(kMembers);
  PlayPair(s, "1", "2", "N");
  s.Type("1").Enter();  // Adams wins
  s.Enter();            // Okay
  s.Type("x");          // after the changes
  EXPECT_FALSE(RunGameResults(s));

  const platform::Frame asked = FrameShowing(s, 18, "Okay (<Y>/N)");
  EXPECT_EQ(PointsRow(asked, 15), Overlay(BoxTop(20, 75), 6, "CLUB rated game results"));
  EXPECT_EQ(PointsRow(asked, 16), PointsLine(26, " 1  game points for Adams, Ann"));
  EXPECT_EQ(PointsRow(asked, 17), PointsLine(26, " 0  game points for Brown, Bob"));
  EXPECT_EQ(PointsRow(asked, 18), PointsLine(22, "Okay (<Y>/N)"));
  EXPECT_EQ(PointsRow(asked, 19), BoxBottom(20, 75));
  EXPECT_EQ(Attribute(asked, 16, 30), 14 + 16 * 4);
  EXPECT_EQ(RowText(asked, 24),
            Overlay(Overlay(Overlay(BoxMiddle(1, 80), 3, "Adams, Ann"), 40, "versus"), 48, "Brown, Bob"));

  const platform::Frame shown = FrameShowing(s, 18, "Press any key");
  EXPECT_EQ(PointsRow(shown, 16), PointsLine(23, " 20  rating points for Adams, Ann"));
  EXPECT_EQ(PointsRow(shown, 17), PointsLine(23, "-20  rating points for Brown, Bob"));
  EXPECT_EQ(PointsRow(shown, 18), PointsLine(22, " Press any key to continue"));

  EXPECT_EQ(s.ReadFile("club/Adams.DAT"), "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n");
  EXPECT_EQ(s.ReadFile("club/Brown.DAT"), "\"12-01-2026\",\" 0\",\"CLUB\",1600,\"Adams, Ann\",1500,-20\r\n");
  // Back at the first player, with the changes pending and the ratings as they were.
  EXPECT_EQ(s.TrimmedRow(24), Overlay(Overlay(BoxMiddle(1, 80), 3, "Player #"), 40, "versus"));
  EXPECT_EQ(Pending(s, 1, 1), 20);
  EXPECT_EQ(Pending(s, 2, 1), -20);
  EXPECT_EQ(Number(s, 1, field::kClubRating), 1500);
  EXPECT_EQ(Number(s, 1, field::kClubPoints), 5);
  EXPECT_EQ(Number(s, 2, field::kClubGames), 12);
}

// The game type is asked in its own window for the pair; the closing menu
// comes up in red at the left once the pair entry is quit.
TEST(GameResults, TheGameTypeAndTheClosingMenuStandInTheirWindows) {
  Scenario s;
  s.WriteClub(kMembers);
  PlayPair(s, "1", "2", "N");
  s.Type("1").Enter().Enter().Type("x");
  s.Enter().Type("A");
  EXPECT_FALSE(RunGameResults(s));

  const platform::Frame typeAsked = FrameShowing(s, 11, "(N)ormal");
  EXPECT_EQ(RowText(typeAsked, 10, 60, 80), Overlay(BoxTop(60, 80), 6, "Game type"));
  EXPECT_EQ(RowText(typeAsked, 11, 60, 80), Overlay(BoxMiddle(60, 80), 3, "(N)ormal"));
  EXPECT_EQ(RowText(typeAsked, 12, 60, 80), Overlay(BoxMiddle(60, 80), 3, "(S)peed"));
  EXPECT_EQ(RowText(typeAsked, 13, 60, 80), BoxBottom(60, 80));
  EXPECT_EQ(Attribute(typeAsked, 13, 70), 3 + 16 * 1);

  const platform::Frame shown = FrameShowing(s, 18, "Press any key");
  EXPECT_EQ(Attribute(shown, 16, 23), 14 + 16 * 4);
  EXPECT_EQ(Attribute(shown, 17, 28), 14 + 16 * 4);

  const platform::Frame closing = FrameShowing(s, 16, "(M)ore game results");
  EXPECT_EQ(RowText(closing, 15, 5, 30), BoxTop(5, 30));
  EXPECT_EQ(RowText(closing, 16, 5, 30), Overlay(BoxMiddle(5, 30), 3, "(M)ore game results"));
  EXPECT_EQ(RowText(closing, 17, 5, 30), Overlay(BoxMiddle(5, 30), 3, "(S)et new ratings"));
  EXPECT_EQ(RowText(closing, 18, 5, 30), Overlay(BoxMiddle(5, 30), 3, "(A)bort ratings change"));
  EXPECT_EQ(RowText(closing, 19, 5, 30), BoxBottom(5, 30));
  EXPECT_EQ(Attribute(closing, 19, 15), 7 + 16 * 4);
}

TEST(GameResults, ASpeedGameAsksBothPointsAndRecordsTheSharesAsPercentages) {
  Scenario s;
  s.WriteClub(kMembers);
  PlayPair(s, "1", "2", "S");
  s.Type("3").Enter().Type("2").Enter();
  s.Type("y").Type("x");
  EXPECT_FALSE(RunGameResults(s));

  const platform::Frame asked = FrameShowing(s, 18, "Okay (<Y>/N)");
  EXPECT_EQ(PointsRow(asked, 15), Overlay(BoxTop(20, 75), 6, "SPEED rated game results"));
  EXPECT_EQ(PointsRow(asked, 16), PointsLine(26, " 3  game points for Adams, Ann"));
  EXPECT_EQ(PointsRow(asked, 17), PointsLine(26, " 2  game points for Brown, Bob"));
  const platform::Frame shown = FrameShowing(s, 18, "Press any key");
  EXPECT_EQ(PointsRow(shown, 16), PointsLine(23, " 15  rating points for Adams, Ann"));
  EXPECT_EQ(PointsRow(shown, 17), PointsLine(23, "-15  rating points for Brown, Bob"));

  EXPECT_EQ(s.ReadFile("club/Adams.DAT"), "\"12-01-2026\",\" 60%\",\"SPEED\",1500,\"Brown, Bob\",1500,15\r\n");
  EXPECT_EQ(s.ReadFile("club/Brown.DAT"), "\"12-01-2026\",\" 40%\",\"SPEED\",1500,\"Adams, Ann\",1500,-15\r\n");
  // Five games behind the result, counted as one.
  EXPECT_FLOAT_EQ(Number(s, 1, field::kSpeedPoints), 2.6f);
  EXPECT_EQ(Number(s, 1, field::kSpeedGames), 4);
  EXPECT_EQ(Pending(s, 1, 2), 15);
  EXPECT_EQ(Pending(s, 1, 1), 0);
}

// Points that make no result are asked again, the window drawn anew; what is
// echoed is the number as it was taken, in four columns unless it needs more
// (the blank that ended the typed line stays behind it).
TEST(GameResults, PointsThatMakeNoResultAreAskedAgain) {
  struct Case {
    const char* name;
    const char* gameType;
    std::vector<std::string> refused;  // points typed, each ended with Enter
    std::vector<std::string> taken;
    float gameCount;
    float share1;
    const char* firstEcho;
    const char* secondEcho;
  };
  for (const Case& c : {
           Case{"club above one and below zero", "N", {"1.5", "-1"}, {".5"}, 1, 0.5f, " .5 game", " .5 game"},
           Case{"club Enter at once is a loss", "N", {}, {""}, 1, 0, " 0  game", " 1  game"},
           // The echo covers all that was typed; the cursor mark behind it
           // took the label's first letter, as in the speed cases.
           Case{"club typed longer than its echo", "N", {}, {"0.5"}, 1, 0.5f, " .5  ame", " .5 game"},
           Case{
               "speed sums below one", "S", {"0", "0", ".5", ".25"}, {"2.5", "1.5"}, 4, 0.625f, " 2.5 ame", " 1.5 ame"},
           Case{"speed points below zero on either side", "S", {"3", "-1", "-1", "3"}, {"2.5", "1.5"}, 4, 0.625f,
                " 2.5 ame", " 1.5 ame"},
           Case{"speed points too wide for four columns",
                "S",
                {},
                {"12.5", "1"},
                13.5f,
                12.5f / 13.5f,
                " 12.5 me",
                " 1  game"},
       }) {
    SCOPED_TRACE(c.name);
    Scenario s;
    s.WriteClub(kMembers);
    PlayPair(s, "1", "2", c.gameType);
    for (const std::string& points : c.refused) s.Type(points).Enter();
    for (const std::string& points : c.taken) s.Type(points).Enter();
    s.Enter();  // Okay
    EXPECT_FALSE(RunGameResults(s));

    EXPECT_EQ(s.Row(18, 22, 47), " Press any key to continue");
    const platform::Frame asked = FrameShowing(s, 18, "Okay (<Y>/N)");
    EXPECT_EQ(RowText(asked, 16, 26, 33), c.firstEcho);
    EXPECT_EQ(RowText(asked, 17, 26, 33), c.secondEcho);
    EXPECT_EQ(s.program().game.gameCount, c.gameCount);
    EXPECT_FLOAT_EQ(s.program().game.share1, c.share1);
  }
}

// Nothing is posted, and the dialogue is back at the member list.  No
// history file is made or changed, not even one whose last line is unended.
TEST(GameResults, PairsThatAreNotPostedLeaveNoTrace) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
  };
  for (const Case& c : {
           Case{"answer N", {"1", "\r", "2", "\r", "N", "1", "\r", "n"}},
           Case{"second choice quits", {"1", "\r", "\r"}},
           Case{"second choice ALL starts the pair again", {"1", "\r", "ALL", "\r"}},
           Case{"one member against itself", {"1", "\r", "adams", "\r", "N", "1", "\r", "x"}},
       }) {
    SCOPED_TRACE(c.name);
    Scenario s;
    s.WriteClub(kMembers);
    s.WriteFile("club/Brown.DAT", "\"11-01-2026\"");
    for (const std::string& key : c.keys) s.Type(key);
    EXPECT_FALSE(RunGameResults(s));
    EXPECT_EQ(s.TrimmedRow(24), Overlay(Overlay(BoxMiddle(1, 80), 3, "Player #"), 40, "versus"));
    EXPECT_EQ(s.TrimmedRow(8), Overlay(BoxMiddle(1, 80), 5, "0 ) Quit"));
    EXPECT_FALSE(s.Exists("club/Adams.DAT"));
    EXPECT_EQ(s.ReadFile("club/Brown.DAT"), "\"11-01-2026\"");
    EXPECT_EQ(Number(s, 1, field::kClubGames), 9);
    EXPECT_EQ(Pending(s, 1, 1), 0);
  }
}

TEST(GameResults, OneMemberAgainstItselfIsRefusedWithAMessage) {
  Scenario s;
  s.WriteClub(kMembers);
  PlayPair(s, "2", "2", "N");
  s.Type("1").Enter();
  EXPECT_FALSE(RunGameResults(s));
  EXPECT_EQ(s.Row(18, 20, 75), PointsLine(22, "Same player twice. Press any key to continue"));
}

TEST(GameResults, SetNewRatingsAddsThePendingChangesOfAllResultsAndSaves) {
  Scenario s;
  s.WriteClub(kMembers);
  PlayPair(s, "1", "2", "N");
  s.Type("1").Enter().Enter().Type("x");  // Adams beats Brown: +20
  s.Enter().Type("M");                    // more game results
  PlayPair(s, "1", "2", "N");
  s.Enter().Enter().Type("x");  // and loses the next one: -12
  s.Enter().Type("M");
  PlayPair(s, "1", "2", "S");
  s.Type("3").Enter().Type("2").Enter().Enter().Type("x");  // wins a speed match 3 to 2: +15
  s.Enter().Type("S");
  EXPECT_FALSE(RunGameResults(s).has_value());

  EXPECT_EQ(RowText(s.program().screen, 20, 1, 60), Overlay(BoxTop(1, 60), 5, "Data save utility:"));
  EXPECT_EQ(RowText(s.program().screen, 22, 1, 60), Overlay(BoxMiddle(1, 60), 5, "Saving data to CLUB/pawnloft.dat"));
  EXPECT_EQ(s.program().screen.AttributeAt(22, 5), 1 + 16 * 3);
  EXPECT_EQ(s.Console().Bells(), 3);  // one for each closing menu
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"),
            ClubFileBytes("Knight Riders", "12-01-2026",
                          {{"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1508, 5, 11, 1515, 2.6F, 4}},
                           {"Brown, Bob", "102", "2 Oak St", "Salem, OR", {1592, 7, 13, 1485, .4F, 2}},
                           kMembers[2]}));
  EXPECT_EQ(s.ReadFile("club/Adams.DAT"),
            "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n"
            "\"12-01-2026\",\" 0\",\"CLUB\",1500,\"Brown, Bob\",1600,-12\r\n"
            "\"12-01-2026\",\" 60%\",\"SPEED\",1500,\"Brown, Bob\",1500,15\r\n");
}

// Changes applied by "Set new ratings" are not applied again by the next
// game results of the session, the last member's too.
TEST(GameResults, TheNextGameResultsStartWithNoChangesPending) {
  Scenario s;
  std::vector<MemberLines> members = kMembers;
  members[2].numbers = {1500, 5, 10, 1500, 0, 0};
  s.WriteClub(members);
  s.Type("1").Enter().Type("cole").Enter().Type("N").Type("1").Enter().Enter().Type("x");  // Adams beats Cole
  s.Enter().Type("S");
  s.Enter().Type("S");  // the next game results, with no game
  s.RunCommand([](Program& p) {
    GameResults(p);
    GameResults(p);
  });
  ASSERT_EQ(s.Console().KeysLeft(), 0U);
  EXPECT_EQ(Number(s, 1, field::kClubRating), 1516);
  EXPECT_EQ(Number(s, 3, field::kClubRating), 1484);
}

TEST(GameResults, AbortDropsThePendingChangesButKeepsEverythingElse) {
  Scenario s;
  s.WriteClub(kMembers);
  const std::string clubFile = s.ReadFile("club/PAWNLOFT.DAT");
  PlayPair(s, "cole", "1", "N");
  s.Type("1").Enter().Enter().Type("x");  // the unrated Cole beats Adams
  s.Enter().Type("A");
  EXPECT_FALSE(RunGameResults(s).has_value());

  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), clubFile);
  EXPECT_EQ(Number(s, 3, field::kClubRating), 1900);  // provisional at once
  EXPECT_EQ(Number(s, 1, field::kClubRating), 1500);  // the -2 is dropped
  EXPECT_EQ(Number(s, 1, field::kClubGames), 10);
  EXPECT_EQ(Number(s, 3, field::kClubPoints), 1);
  EXPECT_EQ(s.ReadFile("club/Cole.DAT"), "\"12-01-2026\",\" 1\",\"CLUB\",1900,\"Adams, Ann\",1500,0\r\n");
  EXPECT_EQ(s.ReadFile("club/Adams.DAT"), "\"12-01-2026\",\" 0\",\"CLUB\",1500,\"Cole, Cy\",1900,-2\r\n");
}

// The changes an aborted run left behind are not those of the next run.
TEST(GameResults, EachRunStartsWithNoPendingChanges) {
  Scenario s;
  s.WriteClub(kMembers);
  const std::string clubFile = s.ReadFile("club/PAWNLOFT.DAT");
  PlayPair(s, "1", "2", "N");
  s.Type("1").Enter().Enter().Type("x");  // Adams beats Brown: +20
  s.Enter().Type("A");
  EXPECT_FALSE(RunGameResults(s).has_value());
  ASSERT_EQ(Pending(s, 1, 1), 20);

  s.Enter().Type("S");
  EXPECT_FALSE(RunGameResults(s).has_value());
  EXPECT_EQ(Pending(s, 1, 1), 0);
  EXPECT_EQ(Pending(s, 2, 1), 0);
  EXPECT_EQ(Number(s, 1, field::kClubRating), 1500);
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), clubFile);
}

constexpr std::string_view kGamesFile =
    "adams\r\nBrown, Bob\r\n1\r\n"   // 1: Adams beats Brown
    "Adams\r\nAdams, Ann\r\n.5\r\n"  // 2: one member twice
    "Cole\r\nAdams\r\n-1\r\n"        // 3: below 0
    "Cole\r\nBrown\r\ndraw\r\n"      // 4: no number
    "Xavier\r\nYolanda\r\n1.7\r\n"   // 5: members 1 and 2 by default; counts as a win
    "Cole\r\nAdams\r\n .5 \r\n";     // 6: a draw

TEST(GameResults, AutoInputPostsTheGamesOfAFileAndNamesTheOnesItRefuses) {
  Scenario s;
  s.WriteClub(kMembers);
  s.WriteFile("games.txt", kGamesFile);
  s.Type("AUTO").Enter();
  s.Type("games.txt").Enter();
  s.Type("N");
  s.Type("x").Type("x").Type("x");  // one key for each refused game
  s.Type("4").Enter();              // the next file: the name is offered again
  EXPECT_FALSE(RunGameResults(s));

  const platform::Frame typeAsked = FrameShowing(s, 11, "(N)ormal");
  EXPECT_EQ(RowText(typeAsked, 16, 10, 70), Overlay(BoxMiddle(10, 70), 3, "Auto-input filename = games.txt"));
  EXPECT_EQ(Attribute(typeAsked, 16, 12), 6 + 16 * 0);
  struct Refused {
    const char* game;
    const char* reason;
  };
  for (const Refused& r : {Refused{"Game 2 of the file not posted:", "both names find one member."},
                           Refused{"Game 3 of the file not posted:", "the score is below 0."},
                           Refused{"Game 4 of the file not posted:", "the score is not a number."}}) {
    const platform::Frame frame = FrameShowing(s, 19, r.game);
    EXPECT_EQ(RowText(frame, 18, 10, 70), BoxTop(10, 70));
    EXPECT_EQ(RowText(frame, 19, 10, 70), Overlay(BoxMiddle(10, 70), 3, r.game));
    EXPECT_EQ(RowText(frame, 20, 10, 70), Overlay(BoxMiddle(10, 70), 3, r.reason));
    EXPECT_EQ(RowText(frame, 21, 10, 70), Overlay(BoxMiddle(10, 70), 3, "Press any key to continue"));
  }

  EXPECT_EQ(s.program().AutoInputFileName, "games.txt");
  EXPECT_EQ(s.Row(16, 12, 42), "Auto-input filename = games.txt");
  EXPECT_EQ(s.ReadFile("club/Adams.DAT"),
            "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n"
            "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n"
            "\"12-01-2026\",\" .5\",\"CLUB\",1500,\"Cole, Cy\",1500,0\r\n");
  EXPECT_EQ(s.ReadFile("club/Brown.DAT"),
            "\"12-01-2026\",\" 0\",\"CLUB\",1600,\"Adams, Ann\",1500,-20\r\n"
            "\"12-01-2026\",\" 0\",\"CLUB\",1600,\"Adams, Ann\",1500,-20\r\n");
  // Cole was unrated: the draw with Adams gave him Adams's rating at once.
  EXPECT_EQ(s.ReadFile("club/Cole.DAT"), "\"12-01-2026\",\" .5\",\"CLUB\",1500,\"Adams, Ann\",1500,0\r\n");
  EXPECT_EQ(Number(s, 3, field::kClubRating), 1500);
  EXPECT_EQ(Pending(s, 1, 1), 40);
  EXPECT_EQ(Pending(s, 2, 1), -40);
  EXPECT_EQ(Number(s, 1, field::kClubGames), 12);
}

// A score is the first player's share of the one point: 0 is a loss, not a
// score below 0, and any score above 1 counts as a win.
TEST(GameResults, AutoInputScoresOfZeroAndJustAboveOneAreALossAndAWin) {
  Scenario s;
  s.WriteClub(kMembers);
  s.WriteFile("games.txt", "Brown\r\nAdams\r\n0\r\nAdams\r\nBrown\r\n1.25\r\n");
  s.Type("AUTO").Enter();
  s.Type("games.txt").Enter();
  s.Type("N");
  s.Type("4").Enter();
  EXPECT_FALSE(RunGameResults(s));

  EXPECT_EQ(s.ReadFile("club/Adams.DAT"),
            "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n"
            "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n");
  EXPECT_EQ(s.ReadFile("club/Brown.DAT"),
            "\"12-01-2026\",\" 0\",\"CLUB\",1600,\"Adams, Ann\",1500,-20\r\n"
            "\"12-01-2026\",\" 0\",\"CLUB\",1600,\"Adams, Ann\",1500,-20\r\n");
  EXPECT_EQ(Pending(s, 1, 1), 40);
  EXPECT_EQ(Pending(s, 2, 1), -40);
  EXPECT_EQ(Number(s, 1, field::kClubPoints), 6);
  EXPECT_EQ(Number(s, 2, field::kClubPoints), 6);
  EXPECT_EQ(Number(s, 2, field::kClubGames), 13);
}

// Only the games that will be posted have their history files checked: a
// refused game whose player has no history file that could take a line
// does not stop the others.
TEST(GameResults, ARefusedGameDoesNotHaveItsHistoryFilesChecked) {
  Scenario s;
  s.WriteClub(kMembers);
  s.MakeDirectory("club/Cole.DAT");
  s.WriteFile("games.txt", "Adams\r\nBrown\r\n1\r\nCole\r\nCole\r\n.5\r\n");
  s.Type("AUTO").Enter();
  s.Type("games.txt").Enter();
  s.Type("N");
  s.Type("x");  // the refused game
  EXPECT_FALSE(RunGameResults(s));
  EXPECT_EQ(RowText(FrameShowing(s, 19, "Game 2 of the file not posted:"), 20, 10, 70),
            Overlay(BoxMiddle(10, 70), 3, "both names find one member."));
  EXPECT_EQ(s.ReadFile("club/Adams.DAT"), "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n");
  EXPECT_EQ(Pending(s, 1, 1), 20);
}

// Esc at the file name cancels nothing: the name with its escape mark is
// looked for, is not found, and is offered again as it now stands.
TEST(GameResults, EscAtTheResultsFileNameLooksForTheNameWithItsMark) {
  Scenario s;
  s.WriteClub(kMembers);
  s.WriteFile("games.txt", kGamesFile);
  PlayPair(s, "1", "2", "N");
  s.Type("1").Enter().Enter().Type("x");  // Adams beats Brown: +20
  s.Type("AUTO").Enter().Type("games.txt").Press(keys::kEscape).Type("N").Type("x");
  s.Type("AUTO").Enter().Press(keys::kEscape).Type("N").Type("x");
  s.Enter().Type("S");
  EXPECT_FALSE(RunGameResults(s));

  EXPECT_EQ(RowText(FrameShowing(s, 19, "Auto-input file not read:"), 20, 12, 52),
            "File not found  Press any key to continue");
  EXPECT_EQ(s.program().AutoInputFileName, "games.txtQQ");
  EXPECT_EQ(Number(s, 1, field::kClubGames), 10);
  EXPECT_EQ(Number(s, 1, field::kClubRating), 1520);
  EXPECT_EQ(Number(s, 3, field::kClubGames), 0);
}

// Only the games of the file are posted without showing their changes.
TEST(GameResults, APairTypedAfterAnAutoInputFileShowsItsChangesAndWaits) {
  Scenario s;
  s.WriteClub(kMembers);
  s.WriteFile("games.txt", "Cole\r\nAdams\r\n.5\r\n");
  s.Type("AUTO").Enter().Type("games.txt").Enter().Type("N");
  PlayPair(s, "1", "2", "N");
  s.Type("1").Enter().Enter();  // Adams beats Brown
  EXPECT_FALSE(RunGameResults(s));

  EXPECT_EQ(s.Row(16, 20, 75), PointsLine(23, " 20  rating points for Adams, Ann"));
  EXPECT_EQ(s.Row(17, 20, 75), PointsLine(23, "-20  rating points for Brown, Bob"));
  EXPECT_EQ(s.Row(18, 20, 75), PointsLine(22, " Press any key to continue"));
}

// A results file refused as a whole can be mended and read again at once:
// the failed read left nothing open or half posted.
TEST(GameResults, AResultsFileMendedAfterARefusalIsReadAgain) {
  Scenario s;
  s.WriteClub(kMembers);
  s.WriteFile("games.txt", "Adams\r\nBrown\r\n");  // ends inside the game
  s.Type("AUTO").Enter().Type("games.txt").Enter().Type("N").Type("x");
  s.Then([&] { s.WriteFile("games.txt", "Adams\r\nBrown\r\n1\r\n"); });
  s.Type("AUTO").Enter().Enter().Type("N");
  s.Enter().Type("S");
  EXPECT_FALSE(RunGameResults(s));
  EXPECT_EQ(RowText(FrameShowing(s, 19, "Auto-input file not read:"), 20, 12, 51),
            "Input past end of file. Press any key to");
  EXPECT_EQ(s.ReadFile("club/Adams.DAT"), "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n");
  EXPECT_EQ(Number(s, 1, field::kClubRating), 1520);
  EXPECT_EQ(Number(s, 1, field::kClubGames), 10);
}

// With one member, the second name of a game can only fall back on a member
// the club does not have.
TEST(GameResults, AutoInputRefusesAGameWithoutTwoMembers) {
  Scenario s;
  s.WriteClub({kMembers[0]});
  s.WriteFile("games.txt", "Adams\r\nZed\r\n1\r\n");
  s.Type("2").Enter().Type("games.txt").Enter().Type("N");
  EXPECT_FALSE(RunGameResults(s));
  EXPECT_EQ(s.Row(19, 12, 41), "Game 1 of the file not posted:");
  EXPECT_EQ(s.Row(20, 12, 34), "a name finds no member.");
  EXPECT_FALSE(s.Exists("club/Adams.DAT"));
  EXPECT_EQ(s.program().MemberTable[2].number, (std::array<float, 7>{}));
}

// A game whose rating change would go beyond 16 bits is refused on its own:
// the games before and after it are posted and keep their pending changes.
TEST(GameResults, AutoInputRefusesAGameWhoseRatingIsOutOfRange) {
  Scenario s;
  std::vector<MemberLines> members = kMembers;
  members[2].numbers[0] = 40000;  // Cole's club rating
  s.WriteClub(members);
  s.WriteFile("games.txt", "Adams\r\nBrown\r\n1\r\nCole\r\nAdams\r\n1\r\nAdams\r\nBrown\r\n.5\r\n");
  s.Type("AUTO").Enter().Type("games.txt").Enter().Type("N").Type("x");
  s.Enter().Type("S");
  EXPECT_FALSE(RunGameResults(s));

  const platform::Frame refused = FrameShowing(s, 19, "Game 2 of the file not posted:");
  EXPECT_EQ(RowText(refused, 20, 10, 70), Overlay(BoxMiddle(10, 70), 3, "a rating or its change is too large."));
  EXPECT_EQ(s.ReadFile("club/Adams.DAT"),
            "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n"
            "\"12-01-2026\",\" .5\",\"CLUB\",1500,\"Brown, Bob\",1600,4\r\n");
  EXPECT_FALSE(s.Exists("club/Cole.DAT"));
  EXPECT_EQ(Number(s, 1, field::kClubRating), 1524);
  EXPECT_EQ(Number(s, 1, field::kClubGames), 11);
  EXPECT_EQ(Number(s, 3, field::kClubGames), 0);
}

// A results file written by an editor here is UTF-8; its names find the
// members whose names are held in CP437.
TEST(GameResults, AutoInputReadsAResultsFileInUtf8) {
  Scenario s;
  s.WriteClub({{"Mbeki, Thandi", "1", "", "", {1500, 0, 9, 0, 0, 0}}, {"M\x81ller, Hans", "2", "", "", {1500, 0, 9, 0, 0, 0}}});
  s.WriteFile("games.txt", "M\xC3\xBCller\r\nMbeki\r\n1\r\n");
  s.Type("AUTO").Enter().Type("games.txt").Enter().Type("N");
  EXPECT_FALSE(RunGameResults(s));
  EXPECT_EQ(s.ReadFile("club/M\xC3\xBCller.DAT"), "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Mbeki, Thandi\",1500,16\r\n");
  EXPECT_EQ(s.ReadFile("club/Mbeki.DAT"), "\"12-01-2026\",\" 0\",\"CLUB\",1500,\"M\x81ller, Hans\",1500,-16\r\n");
}

// A member who can have no history file is refused with the pair, like one
// member twice; the changes gathered before are kept.
TEST(GameResults, AMemberWithoutAHistoryFileIsRefusedAndTheDialogueGoesOn) {
  Scenario s;
  std::vector<MemberLines> members = kMembers;
  members[2].name = "Pawnloft, Pat";
  s.WriteClub(members);
  PlayPair(s, "1", "2", "N");
  s.Type("1").Enter().Enter().Type("x");  // Adams beats Brown: +20
  PlayPair(s, "1", "3", "N");
  s.Type("1").Enter().Type("x");
  EXPECT_FALSE(RunGameResults(s));
  EXPECT_EQ(PointsRow(FrameShowing(s, 18, "Bad File name."), 18),
            PointsLine(21, "Bad File name. Press any key to continue"));
  EXPECT_EQ(s.TrimmedRow(24), Overlay(Overlay(BoxMiddle(1, 80), 3, "Player #"), 40, "versus"));
  EXPECT_EQ(Pending(s, 1, 1), 20);
  EXPECT_EQ(Number(s, 1, field::kClubGames), 10);
  EXPECT_EQ(Number(s, 3, field::kClubGames), 0);
  EXPECT_EQ(s.FilesIn("club"), (std::set<std::string>{"PAWNLOFT.DAT", "Adams.DAT", "Brown.DAT"}));
}

// A number the dialogue cannot take (a member number or a rating change
// beyond 16 bits) is refused where it was typed, and the dialogue goes on
// with the changes gathered before.
TEST(GameResults, ANumberBeyondSixteenBitsIsRefusedAndTheDialogueGoesOn) {
  Scenario s;
  s.WriteClub(kMembers);
  PlayPair(s, "1", "2", "N");
  s.Type("1").Enter().Enter().Type("x");  // Adams beats Brown: +20
  s.Type("99999").Enter().Type("x");      // as the first player
  s.Type("1").Enter().Type("40000").Enter().Type("x");
  PlayPair(s, "1", "2", "S");
  s.Type("20000").Enter().Type("0").Enter().Type("x");  // a rating change beyond 16 bits
  s.Enter().Type("S");
  EXPECT_FALSE(RunGameResults(s).has_value());

  // Each refused member number waits for its key, on a row of its own.
  const std::string refusal = Overlay(BoxMiddle(1, 80), 3, "Error # 6  at line #  5200  Press any key to continue");
  std::vector<std::size_t> refusedAt;
  for (std::size_t n = 1; n <= s.KeyRequests(); ++n) {
    if (RowText(s.FrameAtKey(n), 24) == refusal) refusedAt.push_back(n);
  }
  ASSERT_EQ(refusedAt.size(), 2U);
  for (const std::size_t n : refusedAt) EXPECT_EQ(Attribute(s.FrameAtKey(n), 24, 3), 4 + 16 * 2) << n;
  EXPECT_EQ(PointsRow(FrameShowing(s, 18, "Error #"), 18),
            PointsLine(21, "Error # 6  at line #  2560  Press any key to continue"));
  EXPECT_EQ(Number(s, 1, field::kClubRating), 1520);
  EXPECT_EQ(Number(s, 1, field::kSpeedGames), 3);
  EXPECT_FLOAT_EQ(Number(s, 1, field::kSpeedPoints), 2);
  EXPECT_EQ(s.ReadFile("club/Adams.DAT"), "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n");
}

// Points that no number holds are refused in the points window like a change
// beyond 16 bits: the pair is dropped and the dialogue goes on.
TEST(GameResults, PointsBeyondWhatANumberHoldsAreRefusedAndTheDialogueGoesOn) {
  struct Case {
    const char* gameType;
    std::vector<const char*> points;
    const char* refusal;
  };
  for (const Case& c : {Case{"N", {"1e39"}, "Error # 6  at line #  0  Press any key to continue"},
                        Case{"S", {"3e38", "3e38"}, "Error # 6  at line #  2550  Press any key to continue"}}) {
    SCOPED_TRACE(c.gameType);
    Scenario s;
    s.WriteClub(kMembers);
    PlayPair(s, "1", "2", "N");
    s.Type("1").Enter().Enter().Type("x");  // Adams beats Brown: +20
    PlayPair(s, "1", "2", c.gameType);
    for (const char* points : c.points) s.Type(points).Enter();
    s.Type("x");
    s.Enter().Type("S");
    EXPECT_FALSE(RunGameResults(s).has_value());
    EXPECT_EQ(PointsRow(FrameShowing(s, 18, "Error #"), 18), PointsLine(21, c.refusal));
    EXPECT_EQ(Number(s, 1, field::kClubRating), 1520);
    EXPECT_EQ(Number(s, 1, field::kClubGames), 10);
    EXPECT_EQ(Number(s, 1, field::kSpeedGames), 3);
  }
}

// A history file that cannot take a line is found before the game is
// posted: the game is refused in the dialogue, with nothing of it counted or
// written, and the changes gathered before are kept.  The failure is the
// append's own, with its code.  (A disk that fills while the lines are
// appended takes the game back; see the fault tests.)
TEST(GameResults, AHistoryFileThatCannotBeWrittenRefusesTheGameAndTheDialogueGoesOn) {
  struct Case {
    const char* what;
    // Readies Cole's history file; false when this cannot be done here.
    bool (*prepare)(const Scenario& s, const std::filesystem::path& file);
    std::string message;  // inside the frame, the longest too
  };
  const Case cases[] = {
      {"a directory in its place",
       [](const Scenario&, const std::filesystem::path& f) { return std::filesystem::create_directory(f); },
       "Bad path Press any key to continue"},
      {"a FIFO nobody reads",
       [](const Scenario&, const std::filesystem::path& f) { return ::mkfifo(f.c_str(), 0600) == 0; },
       "Error # 68  at line #  2750  Press any key to continue"},
      // A new history in a directory the user may not write to.  The first
      // game's histories are there already, open to all.  Root passes every
      // check, so the program runs as another user.
      {"a new file in a read-only directory",
       [](const Scenario& s, const std::filesystem::path&) {
         namespace fs = std::filesystem;
         for (const char* name : {"club/Adams.DAT", "club/Brown.DAT"}) {
           s.WriteFile(name, "");
           fs::permissions(s.Root() / name, static_cast<fs::perms>(0666));
         }
         fs::permissions(s.Root(), static_cast<fs::perms>(0755));
         fs::permissions(s.Root() / "club", static_cast<fs::perms>(0555));
         return LeaveRoot();
       },
       "Error # 70  at line #  2750  Press any key to continue"},
  };
  const char* notRun = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.WriteClub(kMembers);
    PlayPair(s, "1", "2", "N");
    s.Type("1").Enter().Enter().Type("x");  // Adams beats Brown: +20
    PlayPair(s, "1", "3", "N");
    s.Type("1").Enter().Type("x");
    CheckCaseInChild(c.what, [&] {
      if (!c.prepare(s, s.Root() / "club/Cole.DAT")) return false;
      EXPECT_FALSE(RunGameResults(s));
      EXPECT_EQ(PointsRow(FrameShowing(s, 18, c.message.substr(0, 8)), 18), PointsLine(21, c.message));
      EXPECT_EQ(s.TrimmedRow(24), Overlay(Overlay(BoxMiddle(1, 80), 3, "Player #"), 40, "versus"));
      EXPECT_EQ(Pending(s, 1, 1), 20);
      EXPECT_EQ(Number(s, 1, field::kClubGames), 10);
      EXPECT_EQ(Number(s, 3, field::kClubGames), 0);
      EXPECT_EQ(s.ReadFile("club/Adams.DAT"), "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n");
      return true;
    }, notRun);
  }
  if (notRun != nullptr) GTEST_SKIP() << "cannot leave root here for " << notRun;
}

// An auto-input file that cannot be read whole is reported in the dialogue:
// none of its games is posted, the results typed in before keep their pending
// changes, and the pair entry goes on.
TEST(GameResults, AnAutoInputFileThatCannotBeReadIsReportedAndTheDialogueGoesOn) {
  struct Case {
    const char* name;
    std::string gamesFile;
    std::string message;
    std::string linkedTo = "";  // the file is a link to this one instead
    std::string directory = "";  // made before the games are read
  };
  for (const Case& c : {
           Case{"missing file", "", "File not found "},
           // Reading the process's memory from its start fails on the page
           // that is never mapped: a device error, shown by number.
           Case{"file that fails to read", "", "Error # 57  at line #  2530 ", "/proc/self/mem"},
           Case{"file ending inside a game", "Adams\r\nBrown\r\n1\r\nAdams\r\nBrown\r\n", "Input past end of file."},
           Case{"empty line after the last game", "Cole\r\nAdams\r\n1\r\n\r\n", "Input past end of file."},
           Case{"game of a member whose history file would be refused",
                "Brown\r\nCole\r\n1\r\nPawnloft\r\nAdams\r\n1\r\n", "Bad File name."},
           // Checked before the first game: the history file Cole's game
           // would make is not left behind either.
           Case{"game of a member whose history file cannot be appended to",
                "Brown\r\nCole\r\n1\r\nCole\r\nDunn\r\n1\r\n", "Bad path", "", "club/Dunn.DAT"},
       }) {
    SCOPED_TRACE(c.name);
    if (!c.linkedTo.empty() && !std::filesystem::exists(c.linkedTo)) continue;  // a system without /proc
    Scenario s;
    std::vector<MemberLines> members = kMembers;
    members.push_back({"Pawnloft, Pat", "104", "", "", {}});
    members.push_back({"Dunn, Di", "105", "", "", {}});
    s.WriteClub(members);
    if (!c.directory.empty()) s.MakeDirectory(c.directory);
    if (!c.gamesFile.empty()) s.WriteFile("games.txt", c.gamesFile);
    if (!c.linkedTo.empty()) std::filesystem::create_symlink(c.linkedTo, s.Root() / "games.txt");
    PlayPair(s, "1", "2", "N");
    s.Type("1").Enter().Enter().Type("x");  // Adams beats Brown: +20
    s.Type("9").Enter().Type("games.txt").Enter().Type("N");
    s.Enter().Enter().Type("S");  // past the report, quit the pair entry, set the new ratings
    EXPECT_FALSE(RunGameResults(s).has_value());
    const platform::Frame report = FrameShowing(s, 19, "Auto-input file not read:");
    const std::string shown = c.message + " Press any key to continue";
    EXPECT_EQ(RowText(report, 20, 12, 11 + static_cast<int>(shown.size())), shown);
    EXPECT_EQ(Attribute(report, 19, 12), 14 + 16 * 4);
    EXPECT_EQ(Number(s, 1, field::kClubGames), 10);
    EXPECT_EQ(Number(s, 1, field::kClubRating), 1520);
    EXPECT_EQ(Number(s, 2, field::kClubGames), 12);
    EXPECT_FALSE(s.Exists("club/Cole.DAT"));
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
