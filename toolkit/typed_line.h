// A line of text typed at a fixed place on the screen.  Past column 80 it goes
// on at column 1 of the next row, and it always keeps one cell free behind it
// for the cursor or the "_" mark, so it never runs past the bottom-right cell
// and its text always matches the cells it was echoed into.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/screen.h"

namespace pawnloft {

// A key that is echoed as typed: one character of code 32 or more.
bool IsPrintableKey(const std::string& key);

// Cells counted from 0 at row 1, column 1, row after row.
int CellIndex(int row, int column);
void MoveToCell(Screen& screen, int index);

class TypedLine {
 public:
  // The line starts at the cursor.
  explicit TypedLine(Screen& screen);

  const std::string& Text() const { return text_; }

  // Echoes `c` at the end of the line; does nothing when no cell is left for
  // it and the cursor behind it.
  void Append(char c);
  // Drops the last character of the text; its cell is left to the caller.
  void RemoveLast();
  // Blanks every echoed character and empties the text.
  void Erase();
  // Writes `cells` from the end of the line on without changing the text; the
  // cursor is left behind them.
  void WriteAtEnd(std::string_view cells);
  // The cursor to the cell behind the text.
  void MoveToEnd();

 private:
  int EndIndex() const { return start_ + static_cast<int>(text_.size()); }

  Screen& screen_;
  int start_;
  std::string text_;
};

}  // namespace pawnloft
