#include "platform/frame_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "core/cp437.h"
#include "core/utf8.h"
#include "support/ansi_screen.h"

namespace pawnloft::platform {
namespace {

const std::string kFullPaintStart = "\x1b[?7l\x1b[0m\x1b[H\x1b[2J";

using testing_support::AnsiColourOf;
using testing_support::AnsiScreen;
using Pen = FrameWriter::Pen;
using Position = FrameWriter::Position;

void Put(Frame& frame, int row, int column, std::uint8_t code, std::uint8_t foreground, std::uint8_t background,
         bool blink = false) {
  frame.At(row, column) = {code, foreground, background, blink};
}

// A writer that has already painted `frame` in full.
FrameWriter PaintedWith(const Frame& frame) {
  FrameWriter writer;
  writer.Paint(frame);
  return writer;
}

struct ColourCase {
  std::uint8_t dos;
  std::string foreground;
  std::string background;
};

TEST(FrameWriterColours, DosColoursBecomeAnsiWithRedAndBlueSwapped) {
  const ColourCase cases[] = {
      {0, "30", "40"},  {1, "34", "44"},  {2, "32", "42"},   {3, "36", "46"},   {4, "31", "41"},   {5, "35", "45"},
      {6, "33", "43"},  {7, "37", "47"},  {8, "90", "100"},  {9, "94", "104"},  {10, "92", "102"}, {11, "96", "106"},
      {12, "91", "101"}, {13, "95", "105"}, {14, "93", "103"}, {15, "97", "107"},
  };
  for (const ColourCase& c : cases) {
    EXPECT_EQ(PenChange(std::nullopt, {c.dos, c.dos, false}), "\x1b[" + c.foreground + ";" + c.background + "m")
        << int{c.dos};
  }
}

TEST(FrameWriterColours, OnlyWhatChangesIsSaid) {
  struct Case {
    std::optional<Pen> from;
    Pen to;
    std::string expected;
  };
  const Case cases[] = {
      {Pen{7, 0, false}, {7, 0, false}, ""},
      {Pen{7, 0, false}, {14, 0, false}, "\x1b[93m"},
      {Pen{7, 0, false}, {7, 1, false}, "\x1b[44m"},
      {Pen{7, 0, false}, {7, 0, true}, "\x1b[5m"},
      {Pen{7, 0, true}, {7, 0, false}, "\x1b[25m"},
      {Pen{7, 0, true}, {4, 2, false}, "\x1b[31;42;25m"},
      {std::nullopt, {3, 4, true}, "\x1b[36;41;5m"},
  };
  for (const Case& c : cases) EXPECT_EQ(PenChange(c.from, c.to), c.expected) << c.expected;
}

TEST(FrameWriterCursor, TheShortestMoveIsChosen) {
  struct Case {
    Position from;
    Position to;
    std::string expected;
  };
  const Case cases[] = {
      {{5, 10}, {5, 10}, ""},
      {{5, 10}, {5, 11}, "\x1b[C"},
      {{5, 10}, {5, 9}, "\b"},
      {{5, 10}, {5, 1}, "\r"},
      {{5, 10}, {5, 4}, "\x1b[4G"},  // as short as CSI 6D; absolute wins
      {{5, 10}, {5, 30}, "\x1b[30G"},  // as short as CSI 20C
      {{5, 10}, {6, 1}, "\r\n"},
      {{5, 10}, {6, 10}, "\x1b[B"},
      {{5, 10}, {3, 10}, "\x1b[2A"},
      {{5, 10}, {6, 9}, "\x1b[B\b"},
      {{5, 10}, {4, 1}, "\r\x1b[A"},
      {{5, 10}, {20, 70}, "\x1b[20;70H"},
      {{7, 12}, {1, 1}, "\x1b[H"},
      {{7, 12}, {25, 1}, "\x1b[25H"},
      // After the last column the cursor's column is not relied on.
      {{5, 0}, {5, 79}, "\x1b[79G"},
      {{5, 0}, {6, 1}, "\r\n"},
      {{5, 0}, {6, 5}, "\x1b[6;5H"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CursorMove(c.from, c.to), c.expected)
        << c.from.row << "," << c.from.column << " to " << c.to.row << "," << c.to.column;
  }
}

TEST(FrameWriterPaint, FirstPaintDrawsEveryCellWithoutScrolling) {
  Frame frame;
  std::string expected = kFullPaintStart + "\x1b[37;40m";
  for (int row = 1; row <= kRows; ++row) expected += std::string(80, ' ') + (row < kRows ? "\r\n" : "");
  expected += "\x1b[H";

  FrameWriter writer;
  EXPECT_EQ(writer.Paint(frame), expected);
  EXPECT_EQ(writer.Paint(frame), "");  // nothing changed, cursor in place
}

TEST(FrameWriterPaint, InvalidateForcesAFullPaint) {
  Frame frame;
  FrameWriter writer = PaintedWith(frame);
  writer.Invalidate();
  EXPECT_EQ(writer.Paint(frame).rfind(kFullPaintStart, 0), 0u);
}

TEST(FrameWriterPaint, CellsShowAsTheirCp437Glyphs) {
  Frame next;
  Put(next, 2, 1, 201, 7, 0);
  Put(next, 2, 2, 205, 7, 0);
  Put(next, 2, 3, 187, 7, 0);
  Put(next, 2, 4, 0, 7, 0);   // shown as a blank
  Put(next, 2, 5, 1, 7, 0);   // a graphic symbol, not a control character
  Put(next, 2, 6, 0x81, 7, 0);
  next.cursorRow = 2;
  next.cursorColumn = 7;
  FrameWriter writer = PaintedWith(Frame{});
  EXPECT_EQ(writer.Paint(next), "\r\n╔═╗ ☺ü");
}

TEST(FrameWriterPaint, MovingTheMenuHighlightCostsFewBytes) {
  // The main menu's letters in red on green, the first one highlighted.
  Frame before;
  for (int row = 7; row <= 18; ++row) Put(before, row, 11, static_cast<std::uint8_t>('A' + row), 4, 2);
  Put(before, 7, 11, 'Q', 2, 4);
  Put(before, 8, 11, 'I', 4, 2);
  before.cursorRow = 7;
  before.cursorColumn = 12;
  Frame after = before;
  Put(after, 7, 11, 'Q', 4, 2);
  Put(after, 8, 11, 'I', 2, 4);
  after.cursorRow = 8;

  FrameWriter writer = PaintedWith(before);  // its pen ends as 7 on 0
  const std::string bytes = writer.Paint(after);
  EXPECT_EQ(bytes, "\b\x1b[31;42mQ\x1b[B\b\x1b[32;41mI");
}

TEST(FrameWriterPaint, TypingACharacterCostsFewBytes) {
  // A line being edited: "AB" then the mark, the cursor behind the mark.
  Frame before;
  Put(before, 4, 17, 'A', 14, 1);
  Put(before, 4, 18, 'B', 14, 1);
  Put(before, 4, 19, '_', 14, 1);
  before.cursorRow = 4;
  before.cursorColumn = 20;
  Frame after = before;
  Put(after, 4, 19, 'C', 14, 1);
  Put(after, 4, 20, '_', 14, 1);
  after.cursorColumn = 21;

  FrameWriter writer = PaintedWith(before);
  writer.Paint(before);
  const std::string bytes = writer.Paint(after);
  EXPECT_EQ(bytes, "\b\x1b[93;44mC_");
}

TEST(FrameWriterPaint, TheBottomRightCellIsWrittenWithoutAnythingAfterIt) {
  FrameWriter writer = PaintedWith(Frame{});
  Frame next;
  Put(next, 25, 80, 188, 14, 1);
  EXPECT_EQ(writer.Paint(next), "\x1b[25;80H\x1b[93;44m╝\x1b[H");
}

TEST(FrameWriterPaint, ShortRunsOfUnchangedCellsAreWrittenAgainInsteadOfSkipped) {
  Frame before;
  before.cursorRow = 3;
  before.cursorColumn = 10;
  FrameWriter writer = PaintedWith(before);
  writer.Paint(before);
  Frame after = before;
  Put(after, 3, 10, 'X', 7, 0);
  Put(after, 3, 12, 'Y', 7, 0);  // column 11 keeps its blank in the same colours
  Put(after, 3, 20, 'Z', 7, 0);  // too far to write over
  Put(after, 3, 22, 'W', 7, 0);
  Put(after, 3, 21, ' ', 7, 1);  // unchanged? no: a different background
  after.cursorColumn = 23;
  EXPECT_EQ(writer.Paint(after), "X Y\x1b[7CZ\x1b[44m \x1b[40mW");
}

TEST(FrameWriterPaint, BlinkIsSwitchedOnAndOff) {
  FrameWriter writer = PaintedWith(Frame{});
  Frame next;
  Put(next, 1, 1, '*', 7, 0, true);
  Put(next, 1, 2, '*', 7, 0, false);
  next.cursorColumn = 3;
  // The full paint left the cursor on the first cell.
  EXPECT_EQ(writer.Paint(next), "\x1b[5m*\x1b[25m*");
}

TEST(FrameWriterPaint, TheCursorEndsAtTheFramesCursor) {
  FrameWriter writer = PaintedWith(Frame{});
  Frame next;
  next.cursorRow = 16;
  next.cursorColumn = 13;
  EXPECT_EQ(writer.Paint(next), "\x1b[16;13H");
  next.cursorColumn = 81;  // behind the last column: the last column
  EXPECT_EQ(writer.Paint(next), "\x1b[80G");
}

// What a terminal shows after the writer's bytes is the frame, cell for cell,
// with the cursor on the frame's cursor and nothing scrolled.
void ExpectTerminalShows(const AnsiScreen& terminal, const Frame& frame, int step) {
  ASSERT_FALSE(terminal.Scrolled()) << "step " << step;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = frame.At(row, column);
      std::string glyph;
      AppendUtf8(glyph, Cp437ToUnicode(cell.code));
      const testing_support::AnsiCell expected{glyph, AnsiColourOf(cell.foreground), AnsiColourOf(cell.background),
                                               cell.blink};
      ASSERT_EQ(terminal.At(row, column), expected) << "step " << step << " at " << row << "," << column;
    }
  }
  EXPECT_EQ(terminal.CursorRow(), frame.cursorRow) << "step " << step;
  EXPECT_EQ(terminal.CursorColumn(), frame.cursorColumn) << "step " << step;
}

// Each cell changed alone and changed back is sent alone, and the terminal
// then shows exactly the frame.
TEST(FrameWriterPaint, OneChangedCellAnywhereIsDrawnAlone) {
  const Frame blank;
  FrameWriter writer;
  AnsiScreen terminal;
  terminal.Feed(writer.Paint(blank));
  int step = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      Frame next = blank;
      Put(next, row, column, 0xDB, 15, 4);
      for (const Frame* frame : std::array<const Frame*, 2>{&next, &blank}) {
        const std::string bytes = writer.Paint(*frame);
        // A move there, the colours, the glyph and a move home at most.
        EXPECT_LE(bytes.size(), 8u + 9u + 3u + 8u) << row << "," << column;
        EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos) << row << "," << column;
        terminal.Feed(bytes);
        ExpectTerminalShows(terminal, *frame, step++);
      }
    }
  }
}

TEST(FrameWriterPaint, ATerminalShowsEveryFrameExactly) {
  std::mt19937 random(2026);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  Frame frame;
  FrameWriter writer;
  AnsiScreen terminal;
  for (int step = 0; step < 300; ++step) {
    // Mostly small edits, now and then a whole new screen or a lost one.
    const int edits = step % 25 == 0 ? kRows * kColumns : between(1, 40);
    for (int edit = 0; edit < edits; ++edit) {
      const int row = between(1, kRows);
      const int column = between(1, kColumns);
      const int length = between(1, 6);
      const auto foreground = static_cast<std::uint8_t>(between(0, 15));
      const auto background = static_cast<std::uint8_t>(between(0, 15));
      const bool blink = between(0, 5) == 0;
      for (int c = column; c < column + length && c <= kColumns; ++c) {
        Put(frame, row, c, static_cast<std::uint8_t>(between(0, 255)), foreground, background, blink);
      }
    }
    frame.cursorRow = between(0, 3) == 0 ? kRows : between(1, kRows);
    frame.cursorColumn = between(0, 3) == 0 ? kColumns : between(1, kColumns);
    if (step % 40 == 39) writer.Invalidate();
    terminal.Feed(writer.Paint(frame));
    ExpectTerminalShows(terminal, frame, step);
  }
}

}  // namespace
}  // namespace pawnloft::platform
