#include "toolkit/window.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace pawnloft {
namespace {

constexpr char kTopLeft = '\xc9';
constexpr char kTopRight = '\xbb';
constexpr char kBottomLeft = '\xc8';
constexpr char kBottomRight = '\xbc';
constexpr char kHorizontal = '\xcd';
constexpr char kVertical = '\xba';

// Writes the part of `cells` (which starts in column `left`) that lies on the
// screen: a rectangle that reaches past an edge is cut there instead of
// running on into the next row.
void WriteClipped(Screen& screen, int row, int left, const std::string& cells) {
  if (row < 1 || row > kRows) return;
  const int first = std::max(left, 1);
  const int last = std::min(left + static_cast<int>(cells.size()) - 1, kColumns);
  if (first > last) return;
  screen.MoveTo(row, first);
  screen.Write(std::string_view(cells).substr(static_cast<std::size_t>(first - left),
                                              static_cast<std::size_t>(last - first + 1)));
}

// One row of a frame: `first` at the left column, `middle` in between and
// `last` at the right column (a one-column frame shows only `last`).
std::string FrameRow(int width, char first, char middle, char last) {
  std::string cells(static_cast<std::size_t>(width), middle);
  cells.front() = first;
  cells.back() = last;
  return cells;
}

}  // namespace

void DrawBox(Screen& screen, const TextWindow& window) {
  screen.SetColours(window.foreground, window.background);
  int left = std::max(window.left, 1);
  int right = std::min(window.right, kColumns);
  if (left > right) std::swap(left, right);
  int top = std::max(window.top, 1);
  int bottom = std::min(window.bottom, kRows);
  if (top > bottom) std::swap(top, bottom);

  const int width = right - left + 1;
  WriteClipped(screen, top, left, FrameRow(width, kTopLeft, kHorizontal, kTopRight));
  const std::string side = FrameRow(width, kVertical, ' ', kVertical);
  for (int row = top + 1; row < bottom; ++row) WriteClipped(screen, row, left, side);
  // A one-row window gets its bottom edge over its top edge.
  WriteClipped(screen, bottom, left, FrameRow(width, kBottomLeft, kHorizontal, kBottomRight));
}

void DrawTitledBox(Screen& screen, const TextWindow& window, int titleColumn, std::string_view title) {
  DrawBox(screen, window);
  screen.MoveTo(window.top, titleColumn);
  screen.Write(title);
}

void ClearWindow(Screen& screen, int left, int right, int top, int bottom, int background) {
  screen.SetBackground(background);
  if (left > right) return;
  const std::string blanks(static_cast<std::size_t>(right - left + 1), ' ');
  for (int row = top; row <= bottom; ++row) WriteClipped(screen, row, left, blanks);
}

}  // namespace pawnloft
