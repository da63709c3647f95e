/*
 * Puts one toolkit procedure on a prepared screen with scripted keys, so a test can check what it
 * wrote and where it stopped.
 */
#include "support/toolkit_bench.h"

#include "support/screen_text.h"

namespace pawnloft::testing_support {

ToolkitBench::ToolkitBench() { Fill(); }

void ToolkitBench::Fill(char filler) {
  screen.SetColours(7, 0);
  for (int row = 1; row <= kRows; ++row) {
    screen.MoveTo(row, 1);
    screen.Write(std::string(kColumns, filler));
  }
  // A procedure under test thus starts at the top left corner, with colours 7 on 0 still set.
  screen.MoveTo(1, 1);
}

ToolkitBench& ToolkitBench::Type(std::string_view text) {
  console.Type(text);
  return *this;
}

ToolkitBench& ToolkitBench::Press(const std::string& key) {
  console.Press(key);
  return *this;
}

bool ToolkitBench::RunUntilKeysRunOut(const std::function<void()>& procedure) {
  try {
    // Exceptions other than ScriptEnded pass through to the test.
    procedure();
    return true;
  } catch (const platform::ScriptEnded&) {
    return false;
  }
}

std::string ToolkitBench::Row(int row, int firstColumn, int lastColumn) const {
  return RowText(screen, row, firstColumn, lastColumn);
}

int ToolkitBench::AttributeAt(int row, int column) const { return screen.AttributeAt(row, column); }

}  // namespace pawnloft::testing_support
