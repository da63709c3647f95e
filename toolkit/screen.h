// The Screen model: 25 x 80 cells of CP437 code and colour, the cursor and the
// current colours.  Every procedure writes into it and reads back from it; it
// is shown to the user whenever a key is awaited.  It never scrolls and never
// indexes outside the grid, whatever a caller asks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace pawnloft {

using platform::kColumns;
using platform::kRows;

class Screen {
 public:
  explicit Screen(platform::Console& console);

  // Rows 1..25 and columns 1..80; values outside are brought inside.
  void MoveTo(int row, int column);
  int Row() const { return frame_.cursorRow; }
  // 81 after a character went into column 80 of the bottom row.
  int Column() const { return column_; }

  // A foreground of 16 or more blinks.
  void SetColours(int foreground, int background);
  void SetBackground(int background) { SetColours(foreground_, background); }
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }

  // Writes at the cursor in the current colours.  Past column 80 the text goes
  // on at column 1 of the next row; past the bottom-right cell it is dropped.
  void Write(std::string_view text);
  // Cursor to column 1 of the next row (it stays on row 25 there).
  void LineEnd();
  // Blanks every cell in the current colours; cursor to row 1, column 1.
  void Clear();

  std::uint8_t CharAt(int row, int column) const;
  // Foreground + 16 x background of a cell.
  int AttributeAt(int row, int column) const;
  const platform::Cell& CellAt(int row, int column) const;
  const platform::Frame& Frame() const { return frame_; }

  // Shows the screen and waits for one key.
  std::string ReadKey();
  // Shows the screen now, before a wait for something else.
  void Present();
  void Bell();
  void Suspend();
  void Resume();

 private:
  static bool Inside(int row, int column);
  const platform::Frame& FrameToShow();

  platform::Console& console_;
  platform::Frame frame_;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
};

}  // namespace pawnloft
