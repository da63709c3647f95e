/*
 * Checks three pieces of terminal preparation without a real terminal: the raw settings derived
 * from cooked ones, the test for a large enough size, and the notice for one that is too small.
 * The notice is fed to an emulated screen and judged by what appears there.
 */
#include "platform/terminal_setup.h"

#include <gtest/gtest.h>

#include "support/ansi_screen.h"

namespace pawnloft::platform {
namespace {

TEST(TerminalSetup, RawModeDeliversEveryKeyAtOnceButKeepsTheSignalKeys) {
  termios cooked{};
  cooked.c_iflag = ICRNL | IXON | BRKINT;
  cooked.c_oflag = OPOST | ONLCR;
  cooked.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
  cooked.c_cflag = CS7 | PARENB | CREAD;
  // Start values that differ from the expected 1 and 0, so the test fails if RawMode leaves them
  // alone. With 1 and 0 a read waits, without a time limit, for at least one byte.
  cooked.c_cc[VMIN] = 0;
  cooked.c_cc[VTIME] = 5;
  const termios raw = RawMode(cooked);
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | BRKINT), 0u);  // Enter stays CR; Ctrl+S is a key
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
  EXPECT_NE(raw.c_lflag & ISIG, 0u);  // Ctrl+C, Ctrl+Z
  // CSIZE masks the whole size field: CS7 has to be replaced by CS8, not merely combined with it.
  EXPECT_EQ(raw.c_cflag & (CSIZE | PARENB), static_cast<tcflag_t>(CS8));
  EXPECT_NE(raw.c_cflag & CREAD, 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

TEST(TerminalSetup, TheScreenNeedsEightyColumnsAndTwentyFiveRows) {
  struct Case {
    TerminalSize size;
    bool holds;
  };
  const Case cases[] = {
      {{25, 80}, true}, {{60, 200}, true}, {{24, 80}, false}, {{25, 79}, false}, {{20, 70}, false},
      {{0, 0}, true},  // the terminal gives no size
  };
  for (const Case& c : cases) EXPECT_EQ(HoldsTheScreen(c.size), c.holds) << c.size.rows << "x" << c.size.columns;
}

TEST(TerminalSetup, TheNoticeTellsBothSizes) {
  testing_support::AnsiScreen terminal(20, 70);
  // Turns automatic wrapping off and sets a blue background, so the notice has to undo both
  // itself.
  terminal.Feed("\x1b[?7l\x1b[44m");  // whatever the program left
  terminal.Feed(TooSmallNotice({20, 70}));
  const std::string expected[] = {"PAWNLOFT needs a terminal of", "80 columns and 25 rows.",
                                  "This one has 70 columns", "and 20 rows.", "Please make it larger."};
  for (int row = 1; row <= 5; ++row) {
    const std::string& text = expected[row - 1];
    // Comparing the full 70 columns also catches leftovers to the right of the text.
    EXPECT_EQ(terminal.RowText(row), text + std::string(70 - text.size(), ' '));
  }
  EXPECT_EQ(terminal.At(20, 70).background, -1);  // cleared in the default colours
  EXPECT_TRUE(terminal.AutoWrap());
}

}  // namespace
}  // namespace pawnloft::platform
