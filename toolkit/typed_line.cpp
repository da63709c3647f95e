#include "toolkit/typed_line.h"

#include <algorithm>

namespace pawnloft {
namespace {

constexpr int kLastCell = kRows * kColumns - 1;

}  // namespace

bool IsPrintableKey(const std::string& key) { return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32; }

// Column 81 (the cursor behind a character in column 80) is column 1 of the
// next row; a cursor behind the bottom-right cell is taken as standing on it.
int CellIndex(int row, int column) { return std::min((row - 1) * kColumns + (column - 1), kLastCell); }

void MoveToCell(Screen& screen, int index) {
  index = std::clamp(index, 0, kLastCell);
  screen.MoveTo(index / kColumns + 1, index % kColumns + 1);
}

TypedLine::TypedLine(Screen& screen) : screen_(screen), start_(CellIndex(screen.Row(), screen.Column())) {}

void TypedLine::Append(char c) {
  if (EndIndex() >= kLastCell) return;
  WriteAtEnd(std::string_view(&c, 1));
  text_ += c;
}

void TypedLine::RemoveLast() {
  if (!text_.empty()) text_.pop_back();
}

void TypedLine::Erase() {
  MoveToCell(screen_, start_);
  screen_.Write(std::string(text_.size(), ' '));
  text_.clear();
}

void TypedLine::WriteAtEnd(std::string_view cells) {
  MoveToEnd();
  screen_.Write(cells);
}

void TypedLine::MoveToEnd() { MoveToCell(screen_, EndIndex()); }

}  // namespace pawnloft
