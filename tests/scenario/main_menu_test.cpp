// The main menu: its window, items and highlight, and the commands it carries
// out itself ("I", "J").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keys.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

const std::vector<MemberLines> kOneMember = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 10, 20, 1400, 5, 8}},
};

const std::vector<std::string> kMenuRows = {
    "(Q)uit",        "(I)nitialize date", "(S)ave club data",           "(R)ecall club data",
    "(B)ackup club data", "(J)ump to DOS", "(E)ditor",                   "(A)lphabetize/sort members",
    "(D)isplay statistics", "(P)layer's records", "(L)ist roster",        "(C)alculator"};

constexpr int kMenuColours = 4 + 16 * 2;
constexpr int kHighlightColours = 2 + 16 * 4;

// A scenario at the main menu, the date kept.
Scenario& AtMainMenu(Scenario& s) {
  s.WriteClub(kOneMember);
  s.Enter();
  return s;
}

std::string MenuRow(int index) {
  return Overlay(BoxMiddle(1, 40), 10, kMenuRows[static_cast<std::size_t>(index)]) + std::string(40, ' ');
}

// The selector's keys themselves are the unit tests' (menu_test.cpp); here
// the program's own window and items, and one move and Enter reaching it.
TEST(MainMenu, ShowsTwelveItemsInItsWindowAndEnterChoosesTheHighlightedOne) {
  Scenario s;
  AtMainMenu(s).Press(keys::kDown).Press(keys::kDown).Enter();
  s.Run();
  const platform::Frame& menu = s.FrameAtKey(2);
  EXPECT_EQ(RowText(menu, 6), Overlay(BoxTop(1, 40), 17, "Main menu") + std::string(40, ' '));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(RowText(menu, 7 + i), MenuRow(i)) << "row " << 7 + i;
  EXPECT_EQ(RowText(menu, 19), BoxBottom(1, 40) + std::string(40, ' '));
  for (int row = 20; row <= 25; ++row) EXPECT_EQ(TrimmedRow(menu, row), "") << "row " << row;

  EXPECT_EQ(Attribute(menu, 6, 1), kMenuColours);
  EXPECT_EQ(Attribute(menu, 6, 17), kMenuColours);
  EXPECT_EQ(Attribute(menu, 7, 10), kMenuColours);
  EXPECT_EQ(Attribute(menu, 7, 11), kHighlightColours);
  EXPECT_EQ(Attribute(menu, 8, 11), kMenuColours);
  EXPECT_EQ(Attribute(menu, 19, 40), kMenuColours);
  EXPECT_EQ(Attribute(menu, 6, 41) / 16, 0);
  EXPECT_EQ(Attribute(menu, 25, 80) / 16, 0);
  // The welcome frame stays above the menu.
  EXPECT_EQ(TrimmedRow(menu, 1), Overlay(BoxTop(1, 80), 20, "Welcome to PAWNLOFT.EXE    Version 2.55"));

  // Two moves down, to "Save club data", and Enter.
  EXPECT_EQ(Attribute(s.FrameAtKey(4), 7, 11), kMenuColours);
  EXPECT_EQ(Attribute(s.FrameAtKey(4), 9, 11), kHighlightColours);
  EXPECT_EQ(s.program().InputText, "S");
  EXPECT_EQ(s.Row(20, 5, 22), "Data save utility:");
}

TEST(MainMenu, ASmallLetterChoosesAtOnceAndQuitAsksForTheExit) {
  Scenario s;
  AtMainMenu(s).Type("q");
  s.Run();
  EXPECT_EQ(s.Row(16, 13, 56), "Exit PAWNLOFT.EXE    Version 2.55 (Yes/<N>o)");
  EXPECT_EQ(s.Row(15, 10, 60), BoxTop(10, 60));
  EXPECT_EQ(s.Row(17, 10, 60), BoxBottom(10, 60));
  // The highlight never moved off "Quit".
  EXPECT_EQ(Attribute(s.FrameAtKey(2), 7, 11), kHighlightColours);
}

struct ExitAnswerCase {
  std::string key;
  bool ends;
  bool asksAgain;
};

void PrintTo(const ExitAnswerCase& c, std::ostream* os) { *os << "key " << testing::PrintToString(c.key); }

class ExitAnswerTest : public testing::TestWithParam<ExitAnswerCase> {};

TEST_P(ExitAnswerTest, OnlyYesEndsAndQAsksAgain) {
  Scenario s;
  AtMainMenu(s).Type("Q").Press(GetParam().key);
  s.Run();
  EXPECT_EQ(s.Ended(), GetParam().ends);
  if (GetParam().ends) {
    const Screen& screen = s.program().screen;
    EXPECT_EQ(TrimmedRow(screen, 1), std::string(14, ' ') + "Thank you for using PAWNLOFT.EXE    Version 2.55");
    EXPECT_EQ(TrimmedRow(screen, 2), std::string(14, ' ') + "   Written by 01/10/89      Club Volunteer");
    EXPECT_EQ(TrimmedRow(screen, 3), "");
    EXPECT_EQ(screen.AttributeAt(1, 15), 3);
    EXPECT_EQ(screen.AttributeAt(25, 80), 3);
    return;
  }
  const bool confirmationShown = s.Row(16, 13, 17) == "Exit ";
  EXPECT_EQ(confirmationShown, GetParam().asksAgain);
  if (!GetParam().asksAgain) {
    EXPECT_EQ(s.Row(7, 10, 15), "(Q)uit");
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ExitAnswerTest,
                         testing::Values(ExitAnswerCase{"Y", true, false}, ExitAnswerCase{"y", true, false},
                                         ExitAnswerCase{"Q", false, true}, ExitAnswerCase{"q", false, false},
                                         ExitAnswerCase{"N", false, false}, ExitAnswerCase{"\r", false, false}));

// The calculator's Q is its own: the main menu comes back whole over the
// calculator's window, and the exit is not asked for.
TEST(MainMenu, TheCalculatorQuitsBackToTheMainMenu) {
  Scenario s;
  AtMainMenu(s).Type("C").Type("7").Enter().Type("q");
  s.Run();
  const platform::Frame& calculator = FrameShowing(s, 6, "Calculator (Q=Quit)");
  EXPECT_EQ(RowText(calculator, 7, 5, 27), Overlay(BoxMiddle(5, 27), 5, " 7"));
  EXPECT_FALSE(s.Ended());
  EXPECT_EQ(s.Row(6), Overlay(BoxTop(1, 40), 17, "Main menu") + std::string(40, ' '));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(s.Row(7 + i), MenuRow(i)) << "row " << 7 + i;
  EXPECT_EQ(s.Row(19), BoxBottom(1, 40) + std::string(40, ' '));
  for (int row = 20; row <= 25; ++row) EXPECT_EQ(s.TrimmedRow(row), "") << "row " << row;
  EXPECT_EQ(s.AttributeAt(7, 5), kMenuColours);
}

TEST(MainMenu, InitializeDateRedrawsTheWholeScreenAndAsksForTheDate) {
  Scenario s;
  AtMainMenu(s).Type("I");
  s.Run();
  EXPECT_EQ(s.TrimmedRow(1), Overlay(BoxTop(1, 80), 20, "Welcome to PAWNLOFT.EXE    Version 2.55"));
  EXPECT_EQ(s.Row(4, 9, 26), ">Date = 12-01-2026");
  for (int row = 6; row <= 25; ++row) EXPECT_EQ(s.TrimmedRow(row), "") << "row " << row;
  EXPECT_EQ(s.AttributeAt(6, 1), 3);

  Scenario typed;
  AtMainMenu(typed).Type("I").Type("1-5-27").Enter();
  typed.Run();
  EXPECT_EQ(typed.program().ClubInfo.date, "1-5-27");
  EXPECT_EQ(typed.Row(4, 9, 26), " Date = 1-5-27    ");
  EXPECT_EQ(typed.Row(6, 17, 25), "Main menu");
}

// A date of exactly "Q" is kept in InputText and leads to the exit
// confirmation.
TEST(MainMenu, ADateOfQLeadsToTheExitConfirmation) {
  Scenario s;
  AtMainMenu(s).Type("I").Type("Q").Enter();
  s.Run();
  EXPECT_EQ(s.program().ClubInfo.date, "Q");
  EXPECT_EQ(s.Row(16, 13, 17), "Exit ");
}

TEST(MainMenu, JumpToDosRunsTheShellWithTheScreenHandedOverAndRedrawsIt) {
  Scenario s;
  AtMainMenu(s).Type("J");
  int row = 0;
  int column = 0;
  int suspendedWhileRunning = 0;
  int resumedWhileRunning = 0;
  s.Shell().WhileRunning([&] {
    row = s.program().screen.Row();
    column = s.program().screen.Column();
    suspendedWhileRunning = s.Console().Suspensions();
    resumedWhileRunning = s.Console().Resumptions();
  });
  s.Run();
  EXPECT_EQ(s.Shell().Runs(), 1);
  EXPECT_EQ(row, 25);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(suspendedWhileRunning, 1);
  EXPECT_EQ(resumedWhileRunning, 0);
  EXPECT_EQ(s.Console().Resumptions(), 1);
  EXPECT_EQ(s.Row(4, 9, 26), ">Date = 12-01-2026");
  EXPECT_EQ(s.TrimmedRow(7), "");
}

// What the user's shell changes is not taken for what the program knows: a
// history left there without its last line end is ended before the next game.
TEST(MainMenu, AHistoryEditedInTheShellHasItsLastLineEndedBeforeTheNextGame) {
  Scenario s;
  s.WriteClub({{"Adams, Ann", "101", "", "", {1500, 0, 10, 0, 0, 0}},
               {"Brown, Bob", "102", "", "", {1600, 0, 10, 0, 0, 0}}});
  const auto playAndAbort = [&] {
    // Adams beats Brown, Okay, past the changes; then no more pairs, and the
    // ratings change is given up.
    s.Type("E").Type("G").Type("1").Enter().Type("2").Enter().Type("N").Type("1").Enter().Enter().Type("x");
    s.Enter().Type("A").Type("Q");
  };
  s.Enter();
  playAndAbort();
  s.Type("J");
  s.Shell().WhileRunning([&] { s.WriteFile("club/Adams.DAT", "edited"); });
  s.Enter();
  playAndAbort();
  s.Run();
  EXPECT_EQ(s.ReadFile("club/Adams.DAT"), "edited\r\n\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n");
}

TEST(MainMenu, AShellThatFailsIsReportedAndTheScreenTakenBack) {
  Scenario s;
  AtMainMenu(s).Type("J");
  s.Shell().FailWith(57);
  s.Run();
  EXPECT_EQ(s.Console().Suspensions(), 1);
  EXPECT_EQ(s.Console().Resumptions(), 1);
  EXPECT_EQ(s.Row(24, 2, 54), "Error # 57  at line #  110  Press any key to continue");
}

}  // namespace
}  // namespace pawnloft::testing_support
