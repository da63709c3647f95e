/*
 * Turns a stream of terminal output into a grid of coloured cells that tests can compare. Feed
 * sorts the bytes: printable characters go to Put, which writes them in the colours of pen_ and
 * moves the cursor, while finished escape sequences go to Control, which moves the cursor, clears
 * the screen or hands colour codes on to change pen_. Incomplete input waits in pending_ between
 * calls, so the output may be cut anywhere. Rows and columns count from 1 and the cursor is kept
 * inside the grid, on which the unchecked access in Cell relies.
 */
#include "support/ansi_screen.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "core/utf8.h"

namespace pawnloft::testing_support {
namespace {

// Splits "12;5" into 12 and 5. An empty item counts as 0, so ";5" gives 0 and 5, and an empty
// string gives a single 0; callers may therefore read the first number without checking. Text that
// doesn't start with a number makes std::stoi throw.
std::vector<int> Numbers(const std::string& parameters) {
  std::vector<int> numbers;
  std::stringstream in(parameters);
  std::string item;
  while (std::getline(in, item, ';')) numbers.push_back(item.empty() ? 0 : std::stoi(item));
  if (numbers.empty()) numbers.push_back(0);
  return numbers;
}

// A missing count and a count of 0 both mean 1, as terminals treat cursor movements.
int CountOf(const std::string& parameters) { return std::max(1, Numbers(parameters)[0]); }

}  // namespace

// googletest finds this function by its name and argument type and uses it to describe cells in a
// failed comparison.
void PrintTo(const AnsiCell& cell, std::ostream* out) {
  *out << '"' << cell.glyph << "\" colours " << cell.foreground << " on " << cell.background
       << (cell.blink ? " blinking" : "");
}

// DOS has blue in bit 0 and red in bit 2, ANSI the reverse; green and the bright bit stay. DOS
// yellow, 14 = 8 + 4 + 2, becomes 8 + 2 + 1 = 11, and DOS blue 1 becomes 4.
int AnsiColourOf(int dos) { return (dos & 8) | ((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2); }

AnsiScreen::AnsiScreen(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

AnsiCell& AnsiScreen::Cell(int row, int column) {
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
}

// Callers must keep the column within the row: the bounds check applies to the flat index, where
// column 81 of row 1 is the same cell as column 1 of row 2.
const AnsiCell& AnsiScreen::At(int row, int column) const {
  return cells_.at(static_cast<std::size_t>((row - 1) * columns_ + (column - 1)));
}

std::string AnsiScreen::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) text += At(row, column).glyph;
  return text;
}

// Moves down without touching the column; a new line starts at the left only when a carriage
// return comes too.
void AnsiScreen::LineFeed() {
  if (row_ < rows_) {
    ++row_;
    return;
  }
  scrolled_ = true;
  // The top row travels to the end of the grid and is then overwritten as the new bottom row. Its
  // blanks take the background now set in the pen.
  std::rotate(cells_.begin(), cells_.begin() + columns_, cells_.end());
  std::fill(cells_.end() - columns_, cells_.end(), AnsiCell{" ", -1, pen_.background, false});
}

// A glyph in the last column leaves the cursor there and merely notes that a wrap is due; the next
// glyph carries it out. Eighty characters on the bottom row thus don't scroll, the eighty-first
// does. With wrapping off, further glyphs overwrite the last column.
void AnsiScreen::Put(std::string glyph) {
  if (wrapPending_) {
    wrapPending_ = false;
    column_ = 1;
    LineFeed();
  }
  AnsiCell& cell = Cell(row_, column_);
  cell = pen_;
  cell.glyph = std::move(glyph);
  if (column_ < columns_) ++column_;
  else wrapPending_ = autoWrap_;
}

void AnsiScreen::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (!pending_.empty()) {
      pending_ += c;
      // The first waiting byte tells what is being collected: ESC starts a control sequence,
      // anything else a character of several bytes.
      if (pending_[0] != '\x1b') {
        // A UTF-8 character.
        const auto length = static_cast<std::size_t>(Utf8Length(static_cast<unsigned char>(pending_[0])));
        if (pending_.size() < length) continue;
        if (!DecodeUtf8(pending_)) throw std::runtime_error("bad UTF-8 in the output");
        Put(pending_);
        pending_.clear();
        continue;
      }
      if (pending_.size() == 2) {
        if (c != '[') throw std::runtime_error("unknown escape sequence ESC " + std::string(1, c));
        continue;
      }
      // A byte from 0x40 to 0x7E ends the sequence; others are parameters and keep collecting. For
      // ESC [12;5H, seven bytes long, cutting off the two in front and the final one leaves
      // "12;5".
      if (byte >= 0x40 && byte <= 0x7E) {
        const std::string parameters = pending_.substr(2, pending_.size() - 3);
        pending_.clear();
        Control(c, parameters);
      }
      continue;
    }
    switch (c) {
      case '\x1b':
        pending_ = c;
        break;
      case '\r':
        column_ = 1;
        wrapPending_ = false;
        break;
      case '\n':
        wrapPending_ = false;
        LineFeed();
        break;
      case '\b':
        column_ = std::max(1, column_ - 1);
        wrapPending_ = false;
        break;
      case '\a':
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) throw std::runtime_error("control character " + std::to_string(byte));
        if (byte < 0x80) Put(std::string(1, c));
        else pending_ = c;
    }
  }
}

void AnsiScreen::Control(char final, const std::string& parameters) {
  const bool privateMode = !parameters.empty() && parameters[0] == '?';
  // Of the private modes, 7 switches wrapping, while 25 (cursor visibility) and 1049 (alternate
  // screen) are accepted without effect on the cells. The early return leaves a due wrap as it is.
  if (privateMode) {
    const int mode = std::stoi(parameters.substr(1));
    const bool set = final == 'h';
    if (final != 'h' && final != 'l') throw std::runtime_error("unknown private sequence");
    if (mode == 7) autoWrap_ = set;
    else if (mode != 25 && mode != 1049) throw std::runtime_error("unknown mode " + std::to_string(mode));
    return;
  }
  wrapPending_ = false;
  switch (final) {
    case 'A':
      row_ = std::max(1, row_ - CountOf(parameters));
      break;
    case 'B':
      row_ = std::min(rows_, row_ + CountOf(parameters));
      break;
    case 'C':
      column_ = std::min(columns_, column_ + CountOf(parameters));
      break;
    case 'D':
      column_ = std::max(1, column_ - CountOf(parameters));
      break;
    case 'G':
      column_ = std::clamp(CountOf(parameters), 1, columns_);
      break;
    // Missing numbers mean 1 and large ones stop at the edge: no parameters go to 1,1, "5" to row
    // 5, column 1, and "99;99" to the bottom-right cell.
    case 'H': {
      const std::vector<int> numbers = Numbers(parameters);
      row_ = std::clamp(std::max(1, numbers[0]), 1, rows_);
      column_ = std::clamp(numbers.size() > 1 ? std::max(1, numbers[1]) : 1, 1, columns_);
      break;
    }
    case 'J':
      // A missing number counts as 0 and is refused too. The clear leaves the cursor where it is.
      if (Numbers(parameters)[0] != 2) throw std::runtime_error("only whole-screen clears are expected");
      std::fill(cells_.begin(), cells_.end(), AnsiCell{" ", -1, pen_.background, false});
      break;
    case 'm':
      SelectGraphicRendition(parameters);
      break;
    default:
      throw std::runtime_error("unknown control sequence CSI " + parameters + final);
  }
}

// Codes take effect from left to right: "0;93;44" resets the pen, then sets foreground 93 - 90 + 8
// = 11 and background 4. An empty list is a reset. Cells already drawn keep their colours.
void AnsiScreen::SelectGraphicRendition(const std::string& parameters) {
  for (const int code : Numbers(parameters)) {
    if (code == 0) pen_ = AnsiCell{};
    else if (code == 5) pen_.blink = true;
    else if (code == 25) pen_.blink = false;
    else if (code >= 30 && code <= 37) pen_.foreground = code - 30;
    else if (code == 39) pen_.foreground = -1;
    else if (code >= 40 && code <= 47) pen_.background = code - 40;
    else if (code == 49) pen_.background = -1;
    else if (code >= 90 && code <= 97) pen_.foreground = code - 90 + 8;
    else if (code >= 100 && code <= 107) pen_.background = code - 100 + 8;
    else throw std::runtime_error("unknown colour code " + std::to_string(code));
  }
}

}  // namespace pawnloft::testing_support
