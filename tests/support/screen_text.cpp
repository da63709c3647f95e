/*
 * Turns screen cells into plain strings and numbers that tests can compare, and builds the
 * expected rows to compare them with.
 */
#include "support/screen_text.h"

namespace pawnloft::testing_support {

std::string RowText(const platform::Frame& frame, int row, int firstColumn, int lastColumn) {
  std::string text;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    text += static_cast<char>(frame.At(row, column).code);
  }
  return text;
}

std::string RowText(const Screen& screen, int row, int firstColumn, int lastColumn) {
  return RowText(screen.Frame(), row, firstColumn, lastColumn);
}

std::string TrimmedRow(const platform::Frame& frame, int row) {
  std::string text = RowText(frame, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string TrimmedRow(const Screen& screen, int row) { return TrimmedRow(screen.Frame(), row); }

std::string Overlay(std::string row, int column, std::string_view text) {
  // Overlay("....", 2, "ab") gives ".ab."; text running past the end lengthens the row, and a
  // start more than one past the end throws.
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

namespace {

// `right` must exceed `left`: 5 to 10 gives two ends and four characters inside, but equal columns
// would ask for a length of -1.
std::string BoxRow(int left, int right, char leftEnd, char inside, char rightEnd) {
  return std::string(1, leftEnd) + std::string(static_cast<std::size_t>(right - left - 1), inside) +
         std::string(1, rightEnd);
}

}  // namespace

std::string BoxTop(int left, int right) { return BoxRow(left, right, '\xC9', '\xCD', '\xBB'); }
std::string BoxMiddle(int left, int right) { return BoxRow(left, right, '\xBA', ' ', '\xBA'); }
std::string BoxBottom(int left, int right) { return BoxRow(left, right, '\xC8', '\xCD', '\xBC'); }

int Attribute(const platform::Frame& frame, int row, int column) {
  const platform::Cell& cell = frame.At(row, column);
  // Foreground 7 on background 1 gives 7 + 16 = 23.
  return cell.foreground + 16 * cell.background;
}

}  // namespace pawnloft::testing_support
