#include "platform/terminal_setup.h"

#include <vector>

#include "platform/console.h"
#include "platform/control_sequence.h"

namespace pawnloft::platform {

termios RawMode(termios cooked) {
  termios raw = cooked;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

// Modes another program may have left on (a scrolling region, insert mode,
// origin mode) would move or push aside what the program draws.
std::string TakeOverSequence() { return kCsi + "?1049h" + kCsi + "r" + kCsi + "4l" + kCsi + "?6l" + kCsi + "?25h"; }

std::string GiveBackSequence() { return kCsi + "0m" + kCsi + "?7h" + kCsi + "?25h" + kCsi + "?1049l"; }

bool HoldsTheScreen(TerminalSize size) {
  const bool unknown = size.rows <= 0 || size.columns <= 0;
  return unknown || (size.rows >= kRows && size.columns >= kColumns);
}

std::string TooSmallNotice(TerminalSize size) {
  const std::vector<std::string> lines = {
      "PAWNLOFT needs a terminal of",
      "80 columns and 25 rows.",
      "This one has " + std::to_string(size.columns) + " columns",
      "and " + std::to_string(size.rows) + " rows.",
      "Please make it larger.",
  };
  // Auto-wrap on, so a very narrow terminal still shows every word.
  std::string out = kCsi + "0m" + kCsi + "?7h" + kCsi + "H" + kCsi + "2J";
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : "\r\n") + lines[i];
  return out;
}

}  // namespace pawnloft::platform
