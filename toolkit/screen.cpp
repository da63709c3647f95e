/*
 * Keeps the screen as a grid in memory: writing, clearing and reading back touch only the grid,
 * and the console gets it when ReadKey, Present or Suspend hands it over. The cursor row lives in
 * the frame, but the column is kept apart because it may reach 81. FrameToShow joins the two
 * before the frame goes out.
 */
#include "toolkit/screen.h"

#include <algorithm>

namespace pawnloft {

Screen::Screen(platform::Console& console) : console_(console) {}

bool Screen::Inside(int row, int column) { return row >= 1 && row <= kRows && column >= 1 && column <= kColumns; }

void Screen::MoveTo(int row, int column) {
  frame_.cursorRow = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

void Screen::SetColours(int foreground, int background) {
  foreground_ = std::clamp(foreground, 0, 31);
  background_ = std::clamp(background, 0, 15);
}

void Screen::Write(std::string_view text) {
  for (const char c : text) {
    // The wrap waits for the next character, so text ending in column 80 leaves the column at 81
    // and the row unchanged.
    if (column_ > kColumns) {
      if (frame_.cursorRow == kRows) return;
      ++frame_.cursorRow;
      column_ = 1;
    }
    platform::Cell& cell = frame_.At(frame_.cursorRow, column_);
    cell.code = static_cast<std::uint8_t>(c);
    // Foreground 20 is stored as colour 4 with blink set.
    cell.foreground = static_cast<std::uint8_t>(foreground_ & 15);
    cell.background = static_cast<std::uint8_t>(background_);
    cell.blink = foreground_ >= 16;
    ++column_;
  }
}

void Screen::LineEnd() {
  frame_.cursorRow = std::min(frame_.cursorRow + 1, kRows);
  column_ = 1;
}

void Screen::Clear() {
  const platform::Cell blank{' ', static_cast<std::uint8_t>(foreground_ & 15),
                             static_cast<std::uint8_t>(background_), false};
  frame_.cells.fill(blank);
  MoveTo(1, 1);
}

const platform::Cell& Screen::CellAt(int row, int column) const {
  // Static, so the reference returned for a position off the grid stays valid.
  static const platform::Cell outside{};
  return Inside(row, column) ? frame_.At(row, column) : outside;
}

std::uint8_t Screen::CharAt(int row, int column) const { return CellAt(row, column).code; }

int Screen::AttributeAt(int row, int column) const {
  const platform::Cell& cell = CellAt(row, column);
  // Blink is left out: foreground 20 on background 1 reads back as 4 + 16 = 20.
  return cell.foreground + 16 * cell.background;
}

std::string Screen::ReadKey() { return console_.ReadKey(FrameToShow()); }

void Screen::Present() { console_.Present(FrameToShow()); }

const platform::Frame& Screen::FrameToShow() {
  // Only the shown column is capped; column_ stays 81, so a later Write still wraps.
  frame_.cursorColumn = std::min(column_, kColumns);
  return frame_;
}

void Screen::Bell() { console_.Bell(); }
// The screen is shown first, cursor and all, so that a terminal without a
// second screen leaves the user where the program put the cursor.
void Screen::Suspend() {
  Present();
  console_.Suspend();
}
void Screen::Resume() { console_.Resume(); }

}  // namespace pawnloft
