/*
 * Checks the toolkit's keyboard input: waiting for a key, editing a line in place, reading a
 * number, the prompt to go on and the question for a directory. Each test queues its keys on a
 * ToolkitBench before it calls the function, so nothing waits for a real keyboard. Afterwards it
 * compares the value returned, the cells of the screen or the number of keys left. Untouched cells
 * read as dots, so a blank in an expected row is a cell that was really written.
 */
#include "toolkit/input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/keys.h"
#include "support/failures.h"
#include "support/toolkit_bench.h"

namespace pawnloft::testing_support {
namespace {

// Keys of a case: each text is one key.
using Keys = std::vector<std::string>;

// Presses each entry as one key however long it is, where Type would take every character for a
// key.
void Queue(ToolkitBench& bench, const Keys& keys) {
  for (const std::string& key : keys) bench.Press(key);
}

TEST(GetKey, WaitsForAKeyThatIsNotEmptyAndEchoesNothing) {
  ToolkitBench bench;
  bench.Press("").Press(keys::kUp);
  EXPECT_EQ(GetKey(bench.screen), keys::kUp);
  EXPECT_EQ(bench.console.KeysLeft(), 0u);
  EXPECT_EQ(bench.Row(1), std::string(80, '.'));
}

struct EditCase {
  const char* name;
  std::string start;  // the text handed over: empty or the first key
  Keys keys;
  std::string text;
  std::string shown;  // row 10 from column 20 on, after the return
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditLineTest : public testing::TestWithParam<EditCase> {};

TEST_P(EditLineTest, ReturnsTheTypedTextAndLeavesItOnTheScreen) {
  const EditCase& c = GetParam();
  ToolkitBench bench;
  Queue(bench, c.keys);
  bench.screen.MoveTo(10, 20);
  std::string text = c.start;
  EditLine(bench.screen, text);
  EXPECT_EQ(text, c.text);
  // The column before the start is compared too, to see that nothing left of the text is touched.
  // For "A ...." these are columns 19 to 25: a dot, the A, the blank where the mark stood and four
  // untouched cells.
  EXPECT_EQ(bench.Row(10, 19, 19 + static_cast<int>(c.shown.size())), "." + c.shown);
  EXPECT_EQ(bench.console.KeysLeft(), 0u);
}

// On Enter the mark behind the text is blanked, but Enter on an empty text leaves even the first
// cell alone. The case names become part of the test names, so they hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditLineTest,
    testing::Values(
        EditCase{"EnterAloneDrawsNothing", "", {"\r"}, "", "......"},
        EditCase{"FirstKeyHandedOver", "A", {"\r"}, "A", "A ...."},
        EditCase{"FirstKeyRead", "", {"A", "b", "\r"}, "Ab", "Ab ..."},
        EditCase{"BackspaceThenRetype", "A", {"\b", "B", "\r"}, "B", "B ...."},
        EditCase{"BackspaceOnEmptyTextStaysEmpty", "", {"\b", "\b", "x", "\r"}, "x", "x ...."},
        EditCase{"BackspaceRemovesTheLastOnly", "", {"1", "2", "3", "\b", "4", "\r"}, "124", "124 .."},
        EditCase{"ControlAndCursorKeysIgnored", "A",
                 {keys::kEscape, keys::kTab, keys::kUp, keys::kLeft, keys::kShiftTab, "\x01", "B", "\r"}, "AB",
                 "AB ..."},
        EditCase{"IgnoredFirstKeyIsNotText", "", {keys::kEscape, "Z", "\r"}, "Z", "Z ...."},
        EditCase{"CodesFrom32UpAreText", "", {" ", "\xC9", "~", "\r"}, " \xC9~", " \xC9~ ."}),
    [](const auto& test) { return std::string(test.param.name); });

// Where the text and the mark stand while EditLine waits for the next key.
TEST(EditLine, ShowsTheMarkBehindTheTextWhileWaiting) {
  struct Row {
    int row, first, last;
    const char* cells;
  };
  struct Case {
    const char* what;
    const char* typed;
    int startRow, startColumn;
    std::vector<Row> rows;
    int cursorRow, cursorColumn;
  };
  // The last case step by step: from column 79, A and B fill row 5, C goes to column 1 of row 6
  // and the mark to column 2. Two Backspaces take away C and B, blank both cells of row 6 and
  // bring the mark back to column 80.
  const Case cases[] = {
      {"two letters", "AB", 10, 20, {{10, 19, 23, ".AB_."}}, 10, 22},
      {"Backspace on an empty text stays where editing started", "A\b\b", 10, 20, {{10, 19, 22, "._ ."}}, 10, 20},
      {"a text reaching column 80 goes on in the next row", "AB", 5, 79, {{5, 78, 80, ".AB"}, {6, 1, 2, "_."}}, 6, 1},
      {"Backspace across the row end moves the mark to column 80", "ABC\b\b", 5, 79,
       {{5, 78, 80, ".A_"}, {6, 1, 3, "  ."}}, 5, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolkitBench bench;
    bench.Type(c.typed);
    bench.screen.MoveTo(c.startRow, c.startColumn);
    std::string text;
    // There is no Enter among the keys, so EditLine must still be waiting when they run out; false
    // says that it did not return. The screen then stands as it does between two keys.
    EXPECT_FALSE(bench.RunUntilKeysRunOut([&] { EditLine(bench.screen, text); }));
    for (const Row& r : c.rows) EXPECT_EQ(bench.Row(r.row, r.first, r.last), r.cells) << "row " << r.row;
    EXPECT_EQ(bench.ShownCursorRow(), c.cursorRow);
    EXPECT_EQ(bench.ShownCursorColumn(), c.cursorColumn);
  }
}

// A long text wraps to column 1 of the next row; rubbing it all out stops at
// the column where it began and leaves the prompt before it alone.
TEST(EditLine, BackspaceNeverGoesBeforeTheStartOfTheText) {
  ToolkitBench bench;
  bench.Type("abcdefgh");
  for (int i = 0; i < 12; ++i) bench.Type("\b");
  bench.Type("Z\r");
  bench.screen.MoveTo(5, 75);
  std::string text;
  EditLine(bench.screen, text);
  EXPECT_EQ(text, "Z");
  // The letters a to f had filled columns 75 to 80, and g, h and the mark the first three cells of
  // row 6. Eight Backspaces blank them all, the other four find nothing to remove, and Z lands in
  // column 75.
  EXPECT_EQ(bench.Row(5, 70, 80), ".....Z     ");
  EXPECT_EQ(bench.Row(6, 1, 4), "   .");
}

TEST(EditLine, ATextRunningPastTheLastRowStopsAtTheLastCell) {
  ToolkitBench bench;
  // From column 70 there is room for ten characters, as the mark needs column 80. The other twenty
  // x are dropped, so the Backspace removes the tenth and y takes its place in column 79.
  bench.Type(std::string(30, 'x') + "\b" + "y\r");
  bench.screen.MoveTo(25, 70);
  std::string text;
  EditLine(bench.screen, text);
  EXPECT_EQ(text, "xxxxxxxxxy");
  EXPECT_EQ(bench.Row(25, 69, 80), ".xxxxxxxxxy ");
  EXPECT_EQ(bench.Row(24), std::string(80, '.'));
  EXPECT_EQ(bench.Row(1), std::string(80, '.'));
}

struct NumberCase {
  Keys keys;
  float value;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  for (const std::string& key : c.keys) *os << (key == "\r" ? "<Enter>" : key);
}

class ReadNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, GivesTheNumberTheTextBeginsWith) {
  ToolkitBench bench;
  Queue(bench, GetParam().keys);
  bench.screen.MoveTo(3, 3);
  EXPECT_EQ(ReadNumber(bench.screen), GetParam().value);
  EXPECT_EQ(bench.console.KeysLeft(), 0u);
}

// Leading blanks are skipped and the number ends at the first character that does not fit, so "
// 40x" gives 40. A text that begins with no number gives 0, as an empty one does.
INSTANTIATE_TEST_SUITE_P(Keys, ReadNumberTest,
                         testing::Values(NumberCase{{"1", "2", ".", "5", "\r"}, 12.5f}, NumberCase{{"\r"}, 0},
                                         NumberCase{{"x", "\r"}, 0}, NumberCase{{"-", "7", "\r"}, -7},
                                         NumberCase{{" ", "4", "0", "x", "\r"}, 40},
                                         NumberCase{{"3", "\b", "8", "\r"}, 8},
                                         NumberCase{{"1", "e", "3", "\r"}, 1000}));

TEST(ReadNumber, ANumberBeyondSinglePrecisionFailsInTheToolkitsSection) {
  ToolkitBench bench;
  bench.Type("1e39\r");
  const auto failure = testing_support::FailureOf([&] { InSection(2100, [&] { ReadNumber(bench.screen); }); });
  ASSERT_TRUE(failure) << "no failure";
  EXPECT_EQ(failure->ErrorNumber(), 6);
  // Zero and not 2100: the failure does not take the number of the section around the call.
  EXPECT_EQ(failure->Location(), 0);
}

TEST(ReadNumber, EchoesTheTypedNumberAtTheCursor) {
  ToolkitBench bench;
  bench.Type("12\r");
  bench.screen.MoveTo(3, 3);
  ReadNumber(bench.screen);
  EXPECT_EQ(bench.Row(3, 2, 6), ".12 .");
}

TEST(PressAnyKey, WritesThePromptAtTheCursorAndReturnsTheKeyWhole) {
  ToolkitBench bench;
  bench.Press(keys::kPageDown);
  bench.screen.MoveTo(24, 10);
  EXPECT_EQ(PressAnyKey(bench.screen), keys::kPageDown);
  EXPECT_EQ(bench.Row(24, 9, 36), ". Press any key to continue.");
}

struct DirectoryCase {
  std::string before;
  std::string typed;  // one key per character
  std::string after;
};

void PrintTo(const DirectoryCase& c, std::ostream* os) { *os << '"' << c.before << "\" + \"" << c.typed << '"'; }

class AskDirectoryTest : public testing::TestWithParam<DirectoryCase> {};

// A slash at the end does as well as a backslash: "club/" comes back as typed.
TEST_P(AskDirectoryTest, GivesAnEmptyTextOrOneEndingInABackslash) {
  const DirectoryCase& c = GetParam();
  ToolkitBench bench;
  bench.Type(c.typed);
  bench.screen.MoveTo(8, 45);
  std::string directory = c.before;
  AskDirectory(bench.screen, directory);
  EXPECT_EQ(directory, c.after);
  EXPECT_EQ(bench.console.KeysLeft(), 0u);
}

// Enter alone keeps the old directory and adds the backslash it lacks. Typing discards it, even
// when the typed key is rubbed out again, which leaves an empty text. A backslash alone gives an
// empty text too, but a slash alone stays.
INSTANTIATE_TEST_SUITE_P(Answers, AskDirectoryTest,
                         testing::Values(DirectoryCase{"C:\\CLUB\\", "\r", "C:\\CLUB\\"},
                                         DirectoryCase{"C:\\CLUB", "\r", "C:\\CLUB\\"},
                                         DirectoryCase{"", "\r", ""}, DirectoryCase{"C:\\CLUB\\", "A:\r", "A:\\"},
                                         DirectoryCase{"C:\\CLUB\\", "\\\r", ""},
                                         DirectoryCase{"C:\\CLUB\\", "x\b\r", ""},
                                         DirectoryCase{"", "club/\r", "club/"}, DirectoryCase{"CLUB/", "\r", "CLUB/"}, DirectoryCase{"", "/\r", "/"},
                                         DirectoryCase{"OLD\\", "new\\\r", "new\\"}));

TEST(AskDirectory, ShowsTheDirectoryAndBlanksItWhenANewOneIsTyped) {
  ToolkitBench shown;
  shown.Type("\r");
  shown.screen.MoveTo(8, 45);
  std::string directory = "C:\\CLUB\\";
  AskDirectory(shown.screen, directory);
  EXPECT_EQ(shown.Row(8, 44, 65), ".Directory = C:\\CLUB\\.");

  ToolkitBench typed;
  typed.Type("A:\r");
  typed.screen.MoveTo(8, 45);
  directory = "C:\\CLUB\\";
  AskDirectory(typed.screen, directory);
  // The old text took eight cells from column 57; "A:" covers two of them and the other six are
  // blanked. The backslash added to the answer is not drawn.
  EXPECT_EQ(typed.Row(8, 44, 65), ".Directory = A:      .");
}

}  // namespace
}  // namespace pawnloft::testing_support
