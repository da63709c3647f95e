// The text console as the program needs it: a 25 x 80 grid of CP437 cells that
// is shown to the user each time the program waits for a key.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pawnloft::platform {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t foreground = 7;  // 0..15
  std::uint8_t background = 0;  // 0..15
  bool blink = false;

  bool operator==(const Cell&) const = default;
};

struct Frame {
  std::array<Cell, kRows * kColumns> cells{};
  int cursorRow = 1;  // 1..25
  int cursorColumn = 1;  // 1..80

  const Cell& At(int row, int column) const { return cells[Index(row, column)]; }
  Cell& At(int row, int column) { return cells[Index(row, column)]; }

  bool operator==(const Frame&) const = default;

 private:
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
  }
};

class Console {
 public:
  virtual ~Console() = default;

  // Shows `frame`, then blocks until one key arrives and returns it: one
  // character, or NUL followed by the PC scan code for an extended key.
  virtual std::string ReadKey(const Frame& frame) = 0;
  // Shows `frame` at once, before a wait that is not for a key (a printer
  // that takes its time).
  virtual void Present(const Frame& frame) = 0;

  virtual void Bell() = 0;

  // Hands the terminal to another program (the shell) and takes it back; the
  // next ReadKey repaints the whole frame.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

}  // namespace pawnloft::platform
