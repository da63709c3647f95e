#include "toolkit/menu.h"

#include <algorithm>
#include <vector>

#include "core/keys.h"
#include "core/text.h"
#include "toolkit/input.h"

namespace pawnloft {
namespace {

constexpr int kColumnSpacing = 20;

// Where the items went.  Apart from their letters the selector keeps nothing:
// it finds its way over the menu by reading the screen, where a blank cell is
// a place without an item.
struct Layout {
  int firstRow;
  int firstColumn;  // of the first item's letter
  int lastRow;      // lowest row of the first column of items
  int lastColumn;   // letter column of the last column of items
  std::vector<std::string> letters;
};

struct Place {
  int row;
  int column;
};

// Items go down from the cursor, each shown as "(L)est", and on to a new
// column 20 to the right when they reach the bottom row.
Layout LayOut(Screen& screen, const MenuItemList& items) {
  Layout layout{screen.Row(), screen.Column() + 1, screen.Row(), screen.Column() + 1, {}};
  Place next{layout.firstRow, layout.firstColumn};
  for (std::size_t i = 1; i < items.size(); ++i) {
    screen.MoveTo(next.row, next.column - 1);
    const std::string& item = items[i];
    if (item.empty()) break;
    const std::string letter = UpperCase(item.substr(0, 1));
    layout.letters.push_back(letter);
    screen.Write("(" + letter + ")" + item.substr(1));
    if (layout.lastRow != kRows) layout.lastRow = next.row;
    if (++next.row > kRows) {
      next.row = layout.firstRow;
      next.column += kColumnSpacing;
      layout.lastColumn += kColumnSpacing;
    }
    if (next.column > kColumns) break;
  }
  return layout;
}

bool IsBlank(const Screen& screen, const Place& place) { return screen.CharAt(place.row, place.column) == ' '; }

// The moves of the cursor keys; false for a key that is not one of them.  The
// searches for a non-blank cell stop at the first row or column, which always
// holds an item, so they end even for an item whose first character is blank.
bool Navigate(const Screen& screen, const Layout& layout, const std::string& key, Place& highlight) {
  if (key == keys::kTab || key == keys::kRight) {
    highlight.column += kColumnSpacing;
    if (highlight.column > layout.lastColumn || IsBlank(screen, highlight)) {
      highlight.column = layout.firstColumn;
      ++highlight.row;
    }
  } else if (key == keys::kShiftTab || key == keys::kLeft) {
    highlight.column -= kColumnSpacing;
    if (highlight.column < layout.firstColumn) {
      highlight.column = layout.lastColumn;
      if (--highlight.row < layout.firstRow) highlight.row = layout.lastRow;
      while (highlight.column > layout.firstColumn && IsBlank(screen, highlight)) {
        highlight.column -= kColumnSpacing;
      }
    }
  } else if (key == keys::kDown) {
    ++highlight.row;
    if (highlight.row > layout.lastRow || IsBlank(screen, highlight)) highlight.row = layout.firstRow;
  } else if (key == keys::kUp) {
    if (--highlight.row < layout.firstRow) highlight.row = layout.lastRow;
    while (highlight.row > layout.firstRow && IsBlank(screen, highlight)) --highlight.row;
  } else {
    return false;
  }
  if (highlight.row == layout.lastRow + 1) highlight.row = layout.firstRow;
  if (highlight.row == layout.firstRow - 1) highlight.row = layout.lastRow;
  return true;
}

// Shows the cell in its own colours swapped; the cell's own colours become
// the current ones.
void DrawHighlight(Screen& screen, const Place& place) {
  const int attribute = screen.AttributeAt(place.row, place.column);
  const int background = attribute / 16;
  const int foreground = attribute - 16 * background;
  screen.SetColours(background, foreground);
  screen.MoveTo(place.row, place.column);
  screen.Write(std::string(1, static_cast<char>(screen.CharAt(place.row, place.column))));
  screen.SetColours(foreground, background);
  screen.MoveTo(place.row, place.column);
}

}  // namespace

std::string ChooseFromMenu(Screen& screen, const MenuItemList& items) {
  const Layout layout = LayOut(screen, items);
  const Place first{layout.firstRow, layout.firstColumn};
  Place highlight = first;
  for (;;) {
    if (IsBlank(screen, highlight)) highlight = first;
    DrawHighlight(screen, highlight);
    std::string key = UpperCase(GetKey(screen));
    const std::string letter(1, static_cast<char>(screen.CharAt(highlight.row, highlight.column)));
    screen.MoveTo(highlight.row, highlight.column);
    screen.Write(letter);  // in the cell's own colours: the highlight goes
    if (key == keys::kEnter) key = letter;
    if (Navigate(screen, layout, key, highlight)) continue;
    if (std::find(layout.letters.begin(), layout.letters.end(), key) != layout.letters.end()) return key;
  }
}

}  // namespace pawnloft
