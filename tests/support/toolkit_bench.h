// A Screen on the scripted keyboard, for tests of one toolkit procedure.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scripted_console.h"
#include "toolkit/screen.h"

namespace pawnloft::testing_support {

struct ToolkitBench {
  ToolkitBench();

  // Covers the whole screen with `filler` in colour 7 on 0, so that every
  // cell a procedure writes, blanks included, can be told from the rest.
  void Fill(char filler = '.');

  ToolkitBench& Type(std::string_view text);
  ToolkitBench& Press(const std::string& key);

  // Runs `procedure` until it returns (true) or the keys run out (false);
  // the screen then shows what it showed when the next key was awaited.
  bool RunUntilKeysRunOut(const std::function<void()>& procedure);

  std::string Row(int row, int firstColumn = 1, int lastColumn = 80) const;
  int AttributeAt(int row, int column) const;
  // The cursor as the user saw it when the last key was awaited.
  int ShownCursorRow() const { return console.LastFrame().cursorRow; }
  int ShownCursorColumn() const { return console.LastFrame().cursorColumn; }

  platform::ScriptedConsole console;
  Screen screen{console};
};

}  // namespace pawnloft::testing_support
