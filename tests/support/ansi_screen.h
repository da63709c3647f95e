// A small model of an ANSI terminal's screen: it takes the bytes a program
// sends (or that tmux captures) and keeps the cells they draw.  It knows the
// control sequences this program uses and refuses every other one, so a test
// sees any output it did not expect.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pawnloft::testing_support {

struct AnsiCell {
  std::string glyph = " ";  // UTF-8
  int foreground = -1;      // ANSI colour 0..15; -1 the default
  int background = -1;
  bool blink = false;

  bool operator==(const AnsiCell&) const = default;
};

void PrintTo(const AnsiCell& cell, std::ostream* out);

class AnsiScreen {
 public:
  explicit AnsiScreen(int rows = 25, int columns = 80);

  // Throws std::runtime_error for a control sequence it does not know.
  void Feed(std::string_view bytes);

  const AnsiCell& At(int row, int column) const;  // counted from 1
  std::string RowText(int row) const;
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  // A line feed on the bottom row or a wrap past the bottom-right cell moved
  // everything up.
  bool Scrolled() const { return scrolled_; }
  bool AutoWrap() const { return autoWrap_; }

 private:
  void Put(std::string glyph);
  void LineFeed();
  void Control(char final, const std::string& parameters);
  void SelectGraphicRendition(const std::string& parameters);
  AnsiCell& Cell(int row, int column);

  int rows_;
  int columns_;
  std::vector<AnsiCell> cells_;
  int row_ = 1;
  int column_ = 1;
  bool wrapPending_ = false;
  bool autoWrap_ = true;
  bool scrolled_ = false;
  AnsiCell pen_;
  std::string pending_;  // an unfinished sequence or character
};

// The ANSI colour that shows DOS colour `dos` (red and blue trade places).
int AnsiColourOf(int dos);

}  // namespace pawnloft::testing_support
