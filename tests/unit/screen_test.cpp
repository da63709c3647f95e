/*
 * Drives the 25 by 80 text screen through a ToolkitBench and reads back cells, attributes and the
 * cursor. Rows and columns count from 1, and the bench shows cells not yet written as dots, which
 * tells them apart from the spaces that Clear writes. The tests follow text over the edges of the
 * grid, the limits on positions and colours, and the cursor the user sees when a key is read.
 */
#include "toolkit/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/toolkit_bench.h"

namespace pawnloft::testing_support {
namespace {

TEST(Screen, WritingIntoTheLastCellDoesNotScroll) {
  ToolkitBench bench;
  bench.screen.SetColours(0, 4);
  bench.screen.MoveTo(25, 79);
  bench.screen.Write("ABCD");
  // A and B fill columns 79 and 80; C and D have no cell left and must show up nowhere, neither
  // wrapped to row 1 nor by scrolling row 25 up into row 24.
  EXPECT_EQ(bench.Row(25, 78, 80), ".AB");
  // An attribute is the foreground plus 16 times the background, so black on colour 4 is 64.
  EXPECT_EQ(bench.AttributeAt(25, 80), 16 * 4);
  EXPECT_EQ(bench.Row(1), std::string(80, '.'));
  EXPECT_EQ(bench.Row(24), std::string(80, '.'));
  bench.screen.LineEnd();
  EXPECT_EQ(bench.screen.Row(), 25);
  EXPECT_EQ(bench.screen.Column(), 1);
}

TEST(Screen, TextPastColumn80GoesOnInTheNextRow) {
  ToolkitBench bench;
  bench.screen.MoveTo(3, 79);
  bench.screen.Write("XYZ");
  EXPECT_EQ(bench.Row(3, 78, 80), ".XY");
  EXPECT_EQ(bench.Row(4, 1, 2), "Z.");
  EXPECT_EQ(bench.screen.Row(), 4);
  EXPECT_EQ(bench.screen.Column(), 2);
}

struct PlaceCase {
  int row;
  int column;
  int placedRow;
  int placedColumn;
};

class ScreenMoveTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(ScreenMoveTest, BringsTheCursorOntoTheScreen) {
  ToolkitBench bench;
  bench.screen.MoveTo(GetParam().row, GetParam().column);
  EXPECT_EQ(bench.screen.Row(), GetParam().placedRow);
  EXPECT_EQ(bench.screen.Column(), GetParam().placedColumn);
  // Writing a character shows that the cell really used agrees with the position reported.
  bench.screen.Write("#");
  EXPECT_EQ(bench.screen.CharAt(GetParam().placedRow, GetParam().placedColumn), '#');
}

INSTANTIATE_TEST_SUITE_P(Places, ScreenMoveTest,
                         testing::Values(PlaceCase{0, 0, 1, 1}, PlaceCase{-5, 40, 1, 40}, PlaceCase{26, 81, 25, 80},
                                         PlaceCase{12, 300, 12, 80}, PlaceCase{25, 1, 25, 1}));

TEST(Screen, CellsOutsideTheGridReadAsBlanks) {
  ToolkitBench bench;
  // The first element names the pair type; the braced ones after it take their type from it.
  for (const auto& [row, column] : {std::pair{0, 1}, {1, 0}, {26, 1}, {1, 81}, {-3, -3}, {99, 99}}) {
    EXPECT_EQ(bench.screen.CharAt(row, column), ' ') << row << "," << column;
    EXPECT_EQ(bench.screen.AttributeAt(row, column), 7) << row << "," << column;
  }
}

TEST(Screen, ColoursStayWithinTheTextColoursAndHighForegroundsBlink) {
  ToolkitBench bench;
  // Foreground 17 is colour 1 with blinking: the attribute keeps 1 + 16 x 14 = 225 and the blink
  // is held apart.
  bench.screen.SetColours(17, 14);
  bench.screen.MoveTo(2, 2);
  bench.screen.Write("b");
  EXPECT_EQ(bench.AttributeAt(2, 2), 1 + 16 * 14);
  EXPECT_TRUE(bench.screen.CellAt(2, 2).blink);

  // Values too large stop at the limits, 31 and 15, instead of wrapping round; negative ones stop
  // at 0.
  bench.screen.SetColours(40, 20);
  EXPECT_EQ(bench.screen.Foreground(), 31);
  EXPECT_EQ(bench.screen.Background(), 15);
  bench.screen.SetColours(-1, -1);
  EXPECT_EQ(bench.screen.Foreground(), 0);
  EXPECT_EQ(bench.screen.Background(), 0);
}

TEST(Screen, ClearBlanksEveryCellInTheCurrentColours) {
  ToolkitBench bench;
  bench.screen.SetColours(3, 0);
  bench.screen.MoveTo(10, 10);
  bench.screen.Clear();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(bench.Row(row), std::string(80, ' '));
  EXPECT_EQ(bench.AttributeAt(25, 80), 3);
  EXPECT_EQ(bench.screen.Row(), 1);
  EXPECT_EQ(bench.screen.Column(), 1);
}

TEST(Screen, TheUserSeesTheCursorOnTheLastColumnAfterAFullRow) {
  ToolkitBench bench;
  // The key is typed ahead so that ReadKey has one to return.
  bench.Type("k");
  bench.screen.MoveTo(25, 75);
  // Six characters from column 75 end exactly in column 80, and the cursor must be shown there,
  // not in a column 81.
  bench.screen.Write("123456");
  EXPECT_EQ(bench.screen.ReadKey(), "k");
  EXPECT_EQ(bench.ShownCursorRow(), 25);
  EXPECT_EQ(bench.ShownCursorColumn(), 80);
}

}  // namespace
}  // namespace pawnloft::testing_support
