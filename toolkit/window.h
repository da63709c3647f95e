// Windows: framed boxes and blanked rectangles of the screen.
#pragma once

#include <string_view>

#include "toolkit/screen.h"

namespace pawnloft {

// Columns and rows counted from 1, colours from the 16 text colours.
struct TextWindow {
  int left;
  int right;
  int top;
  int bottom;
  int foreground;
  int background;
};

// Clears the rectangle in the window's colours and frames it with double
// lines; the window's colours stay current.
void DrawBox(Screen& screen, const TextWindow& window);

// DrawBox, then `title` on the top edge from `titleColumn` on; the cursor is
// left behind the title.
void DrawTitledBox(Screen& screen, const TextWindow& window, int titleColumn, std::string_view title);

// Blanks the rectangle in `background`, which becomes the current background.
void ClearWindow(Screen& screen, int left, int right, int top, int bottom, int background);

}  // namespace pawnloft
