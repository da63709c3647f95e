// The pure half of taking a terminal over and giving it back: the modes, the
// control sequences and what a too small terminal shows.
#pragma once

#include <string>

#include <termios.h>

namespace pawnloft::platform {

// `cooked` with every key delivered at once, unechoed and untranslated.
// Ctrl+C and Ctrl+Z keep their signals, so they end and stop the program as
// they do any other.
termios RawMode(termios cooked);

// The alternate screen, so the user's shell comes back as it was, with the
// cursor shown.
std::string TakeOverSequence();
// Default colours, auto-wrap on, cursor shown, the user's own screen back.
std::string GiveBackSequence();

struct TerminalSize {
  int rows = 0;
  int columns = 0;  // 0 and 0: the terminal does not say

  bool operator==(const TerminalSize&) const = default;
};

// The 80 x 25 screen fits (a terminal that gives no size is taken to fit).
bool HoldsTheScreen(TerminalSize size);

// What the terminal shows while it is too small for the screen.
std::string TooSmallNotice(TerminalSize size);

}  // namespace pawnloft::platform
