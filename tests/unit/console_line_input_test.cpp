/*
 * Checks that ConsoleLineInput prints a prompt at the cursor, reads typed keys up to Enter and
 * returns one item, asking again when an answer is refused. Each test queues its keys on a
 * ToolkitBench, places the cursor, makes the call, and then reads back rows, cursor or colours.
 * Cells that nothing has written to read as dots, so an expected row also shows where the output
 * stops.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/keys.h"
#include "support/toolkit_bench.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft::testing_support {
namespace {

struct AnswerCase {
  std::string typed;  // one key per character
  std::string item;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of AnswerCase.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ConsoleLineInputTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(ConsoleLineInputTest, TakesOneItemOfTheAnswer) {
  ToolkitBench bench;
  bench.Type(GetParam().typed);
  bench.screen.MoveTo(9, 24);
  EXPECT_EQ(ConsoleLineInput(bench.screen, "Club name = "), GetParam().item);
  EXPECT_EQ(bench.console.KeysLeft(), 0u);
}

// A comma outside quotes or text after a closing quote refuses the answer; blanks there do not. A
// quote is special only at the start, after any blanks, and may stay unclosed.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsoleLineInputTest,
    testing::Values(AnswerCase{"Knight Riders\r", "Knight Riders"}, AnswerCase{"   Rooks   \r", "Rooks"},
                    AnswerCase{"\r", ""}, AnswerCase{"\"Knights, Inc\"\r", "Knights, Inc"},
                    AnswerCase{"  \"  Quoted  \"\r", "  Quoted  "}, AnswerCase{"\"Open quote\r", "Open quote"},
                    AnswerCase{"O'Brien \"Club\"\r", "O'Brien \"Club\""},
                    AnswerCase{"Rookx\bs\r", "Rooks"}, AnswerCase{"Wrong\x1b" "Right\r", "Right"},
                    // Refused answers are asked again until one item is given.
                    AnswerCase{"A,B\rAB\r", "AB"}, AnswerCase{",\r\"x\",y\rz\r", "z"},
                    AnswerCase{"\"Kings\" Chess Club\r\"Kings\"  \r", "Kings"},
                    AnswerCase{"\"Rook\"s\rRooks\r", "Rooks"}));

TEST(ConsoleLineInput, PrintsThePromptAsItIsAndTheAnswerBehindIt) {
  ToolkitBench bench;
  bench.Type("Rooks\r");
  bench.screen.MoveTo(9, 24);
  ConsoleLineInput(bench.screen, "Club name = ");
  EXPECT_EQ(bench.Row(9, 23, 42), ".Club name = Rooks..");
  EXPECT_EQ(bench.screen.Row(), 10);
  EXPECT_EQ(bench.screen.Column(), 1);
}

TEST(ConsoleLineInput, ARefusedAnswerIsBlankedAndRedoFromStartShownBelowThePrompt) {
  ToolkitBench bench;
  bench.Type("A,B\r");
  bench.screen.MoveTo(9, 24);
  EXPECT_FALSE(bench.RunUntilKeysRunOut([&] { ConsoleLineInput(bench.screen, "Club name = "); }));
  // The prompt fills columns 24 to 35; the blanks in 36 to 38 are where A,B stood.
  EXPECT_EQ(bench.Row(9, 23, 40), ".Club name =    ..");
  EXPECT_EQ(bench.Row(10, 23, 39), ".Redo from start.");
  EXPECT_EQ(bench.ShownCursorRow(), 9);
  EXPECT_EQ(bench.ShownCursorColumn(), 36);
}

// The message goes over whatever was below the prompt, here a window's
// bottom edge, which is back as it was once an answer is taken.
TEST(ConsoleLineInput, TheRowBelowIsRestoredOnceAnAnswerIsTaken) {
  ToolkitBench bench;
  DrawBox(bench.screen, {20, 80, 6, 10, 1, 3});
  const std::string edge = bench.Row(10);
  bench.Type("A,B\rRooks\r");
  bench.screen.MoveTo(9, 24);
  EXPECT_EQ(ConsoleLineInput(bench.screen, "Club name = "), "Rooks");
  EXPECT_EQ(bench.Row(10), edge);
  // An attribute is foreground + 16 * background, so the box's 1 on 3 gives 49.
  for (int column = 20; column <= 80; ++column) EXPECT_EQ(bench.AttributeAt(10, column), 1 + 16 * 3) << column;
  EXPECT_EQ(bench.Row(9, 24, 41), "Club name = Rooks ");
  EXPECT_EQ(bench.screen.Foreground(), 1);
  EXPECT_EQ(bench.screen.Background(), 3);
}

TEST(ConsoleLineInput, APromptOnTheLastRowAsksAgainInPlace) {
  ToolkitBench bench;
  bench.Type("a,b\rok\r");
  bench.screen.MoveTo(25, 1);
  EXPECT_EQ(ConsoleLineInput(bench.screen, "? "), "ok");
  // The blank in column 5 is left from the longer a,b.
  EXPECT_EQ(bench.Row(25, 1, 6), "? ok .");
  // Dots throughout row 24 show that Enter on the last row scrolled nothing.
  EXPECT_EQ(bench.Row(24), std::string(80, '.'));
}

}  // namespace
}  // namespace pawnloft::testing_support
