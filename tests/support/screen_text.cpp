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

int Attribute(const platform::Frame& frame, int row, int column) {
  const platform::Cell& cell = frame.At(row, column);
  return cell.foreground + 16 * cell.background;
}

}  // namespace pawnloft::testing_support
