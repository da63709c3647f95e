#include "toolkit/window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/screen_text.h"
#include "support/toolkit_bench.h"

namespace pawnloft::testing_support {
namespace {

struct BoxCase {
  TextWindow asked;
  // The rectangle that is framed once the corners are brought onto the screen
  // and put in order.
  int left;
  int right;
  int top;
  int bottom;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << "columns " << c.asked.left << "-" << c.asked.right << ", rows " << c.asked.top << "-" << c.asked.bottom;
}

// Each row of the screen as it must look after the box of `c` was drawn over
// a screen full of dots.
std::string ExpectedRow(const BoxCase& c, int row) {
  std::string dots(80, '.');
  if (row < c.top || row > c.bottom) return dots;
  const auto position = static_cast<std::size_t>(c.left - 1);
  if (row == c.bottom) return dots.replace(position, static_cast<std::size_t>(c.right - c.left + 1), BoxBottom(c.left, c.right));
  if (row == c.top) return dots.replace(position, static_cast<std::size_t>(c.right - c.left + 1), BoxTop(c.left, c.right));
  return dots.replace(position, static_cast<std::size_t>(c.right - c.left + 1), BoxMiddle(c.left, c.right));
}

class DrawBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(DrawBoxTest, FramesTheNormalisedRectangleInTheWindowsColours) {
  const BoxCase& c = GetParam();
  ToolkitBench bench;
  DrawBox(bench.screen, c.asked);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(bench.Row(row), ExpectedRow(c, row)) << "row " << row;
  const int windowColours = c.asked.foreground + 16 * c.asked.background;
  for (int row = c.top; row <= c.bottom; ++row) {
    for (int column = c.left; column <= c.right; ++column) {
      EXPECT_EQ(bench.AttributeAt(row, column), windowColours) << row << "," << column;
    }
  }
  if (c.left > 1) {
    EXPECT_EQ(bench.AttributeAt(c.top, c.left - 1), 7);
  }
  EXPECT_EQ(bench.screen.Foreground(), c.asked.foreground);
  EXPECT_EQ(bench.screen.Background(), c.asked.background);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DrawBoxTest,
    testing::Values(
        // The error report's window: its last corner is the screen's last cell.
        BoxCase{{1, 80, 23, 25, 0, 4}, 1, 80, 23, 25},
        BoxCase{{0, 81, 10, 12, 14, 1}, 1, 80, 10, 12},
        BoxCase{{40, 1, 3, 6, 1, 3}, 1, 40, 3, 6},
        BoxCase{{20, 80, 10, 6, 1, 3}, 20, 80, 6, 10},
        BoxCase{{5, 30, -4, 40, 3, 4}, 5, 30, 1, 25},
        BoxCase{{10, 11, 2, 5, 7, 1}, 10, 11, 2, 5},          // two columns: no edges, no blanks between
        BoxCase{{10, 30, 8, 9, 7, 1}, 10, 30, 8, 9},          // two rows: no side rows
        BoxCase{{10, 30, 8, 8, 7, 1}, 10, 30, 8, 8}));        // one row: the bottom edge over the top edge

TEST(DrawBox, AOneColumnWindowShowsTheRightHandCornersAndEdges) {
  ToolkitBench bench;
  DrawBox(bench.screen, {12, 12, 3, 5, 7, 1});
  EXPECT_EQ(bench.Row(3, 11, 13), ".\xBB.");
  EXPECT_EQ(bench.Row(4, 11, 13), ".\xBA.");
  EXPECT_EQ(bench.Row(5, 11, 13), ".\xBC.");
}

// Corners that stay off the screen after the normalisation: left 85 meets
// right 80 and the two are exchanged, so the frame starts in column 80; left 1
// meets right 0 and the frame ends in column 1.  Only the part on the screen
// is drawn, and nothing runs on into the next row.
TEST(DrawBox, ARectangleReachingPastAnEdgeIsCutThere) {
  ToolkitBench right;
  DrawBox(right.screen, {85, 90, 2, 4, 7, 1});
  EXPECT_EQ(right.Row(2, 79, 80), ".\xC9");
  EXPECT_EQ(right.Row(3, 79, 80), ".\xBA");
  EXPECT_EQ(right.Row(4, 79, 80), ".\xC8");
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(right.Row(row, 1, 78), std::string(78, '.')) << row;

  ToolkitBench left;
  DrawBox(left.screen, {-9, 0, 2, 4, 7, 1});
  EXPECT_EQ(left.Row(2, 1, 2), "\xBB.");
  EXPECT_EQ(left.Row(3, 1, 2), "\xBA.");
  EXPECT_EQ(left.Row(4, 1, 2), "\xBC.");
  EXPECT_EQ(left.Row(1), std::string(80, '.'));
  EXPECT_EQ(left.Row(2, 3, 80), std::string(78, '.'));
}

TEST(ClearWindow, BlanksTheRectangleInTheBackgroundAndKeepsTheForeground) {
  ToolkitBench bench;
  bench.screen.SetColours(14, 1);
  ClearWindow(bench.screen, 1, 80, 6, 25, 0);
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(bench.Row(row), std::string(80, '.'));
  for (int row = 6; row <= 25; ++row) EXPECT_EQ(bench.Row(row), std::string(80, ' '));
  EXPECT_EQ(bench.AttributeAt(6, 1), 14);
  EXPECT_EQ(bench.AttributeAt(25, 80), 14);
  EXPECT_EQ(bench.screen.Foreground(), 14);
  EXPECT_EQ(bench.screen.Background(), 0);
}

TEST(ClearWindow, BlanksOnlyItsOwnColumns) {
  ToolkitBench bench;
  bench.screen.SetColours(4, 2);
  ClearWindow(bench.screen, 3, 5, 2, 3, 6);
  EXPECT_EQ(bench.Row(2, 1, 7), "..   ..");
  EXPECT_EQ(bench.Row(3, 1, 7), "..   ..");
  EXPECT_EQ(bench.Row(4, 1, 7), ".......");
  EXPECT_EQ(bench.AttributeAt(2, 3), 4 + 16 * 6);
  EXPECT_EQ(bench.AttributeAt(2, 6), 7);
}

}  // namespace
}  // namespace pawnloft::testing_support
