// The calculator window: one-key commands, line entries, the memory and its
// mark, the 13 columns of the value, and the failures of its arithmetic.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/failure.h"
#include "core/keys.h"
#include "platform/scripted_console.h"
#include "support/scenario.h"
#include "support/screen_text.h"
#include "toolkit/calculator.h"

namespace pawnloft::testing_support {
namespace {

// The calculator alone on a screen, fed with `keys` (each character one key,
// "\r" for Enter).
class CalculatorRun {
 public:
  explicit CalculatorRun(std::string_view keys) { console_.Type(keys); }

  CalculatorRun& Press(const std::string& key) {
    console_.Press(key);
    return *this;
  }

  // How the run ended: the calculator returned (on Q), it was still waiting
  // when the keys ran out, or a failure left it.
  enum class Ending { kQuit, kKeysRanOut, kFailure };

  Ending Run() {
    try {
      RunCalculator(screen_);
      return Ending::kQuit;
    } catch (const platform::ScriptEnded&) {
      return Ending::kKeysRanOut;
    } catch (const Failure& failure) {
      failure_ = failure;
      return Ending::kFailure;
    }
  }

  std::string Value() const { return RowText(screen_, 7, 9, 21); }
  std::string Mark() const { return RowText(screen_, 7, 22, 22); }
  const std::optional<Failure>& FailureMet() const { return failure_; }
  const Screen& screen() const { return screen_; }

 private:
  platform::ScriptedConsole console_;
  Screen screen_{console_};
  std::optional<Failure> failure_;
};

using Ending = CalculatorRun::Ending;

// The value as the calculator shows it: the number text padded to 13 columns.
std::string Shown(const std::string& text) { return text + std::string(13 - text.size(), ' '); }

TEST(Calculator, OpensItsWindowShowingZero) {
  CalculatorRun run("");
  run.Run();
  const Screen& screen = run.screen();
  EXPECT_EQ(RowText(screen, 6, 5, 27), Overlay(BoxTop(5, 27), 3, "Calculator (Q=Quit)"));
  EXPECT_EQ(RowText(screen, 7, 5, 27), Overlay(BoxMiddle(5, 27), 5, " 0"));
  EXPECT_EQ(RowText(screen, 8, 5, 27), BoxMiddle(5, 27));
  EXPECT_EQ(RowText(screen, 9, 5, 27), BoxBottom(5, 27));
  EXPECT_EQ(screen.AttributeAt(7, 9), 3 + 16 * 1);
  EXPECT_EQ(screen.Row(), 8);
  EXPECT_EQ(screen.Column(), 10);
}

TEST(Calculator, WorksOutWhatIsTyped) {
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"7\r*6\r", " 42"},
      {"5\r+12\r", " 17"},
      {"2\r*1.5\r", " 3"},
      {"5\r-5\r", " 0"},
      {"1\r/8\r", " .125"},
      {"5\r*-1\r", "-5"},      // a negative value is made by an operation
      {"5\r--5\r", " 10"},     // and minus always subtracts
      {"5\r+\r", " 5"},        // an operator without a number applies 0
      {"5\r*\r", " 0"},
      {"5\r\r", " 0"},         // Enter alone replaces the value by 0
      {"5+3\r", " 5"},         // text after the number is ignored
      {" 7\r", " 7"},          // a blank starts a number too
      {".5\r", " .5"},
      {"5\rA", " 0"},          // any other letter at once, without Enter
      {"5\r:", " 0"},
      {"1\r/3\r", " .3333333"},
      {"1234567\r*-1000000\r", "-1.234567E+12"},
      {"1\r/3\r/1E20\r", " 3.333333E-21"},
      {"1E-7\r", " .0000001"},
      {"1E-8\r", " 1E-08"},
      {"1E-30\r*1E-30\r", " 0"},  // too small for single precision is 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    CalculatorRun run(c.keys);
    EXPECT_EQ(run.Run(), Ending::kKeysRanOut);
    EXPECT_EQ(run.Value(), Shown(c.shown));
  }
}

TEST(Calculator, KeepsAMemoryMarkedBesideTheValue) {
  const struct {
    const char* keys;
    const char* shown;
    const char* mark;
  } cases[] = {
      {"7\r*6\rM", " 42", "M"},
      {"7\rM3\r+M\r", " 10", "M"},
      {"7\rM3\r+5M\r", " 10", "M"},  // an entry ending in M takes the memory
      {"7\rM3\r*M\r", " 21", "M"},
      {"7\rM3\rR", " 7", "M"},
      {"7\rMC", " 7", " "},
      {"7\rMCR", " 0", " "},
      {"7\rm3\rr", " 7", "M"},  // small letters act like capitals
      {"7\rmc", " 7", " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    CalculatorRun run(c.keys);
    EXPECT_EQ(run.Run(), Ending::kKeysRanOut);
    EXPECT_EQ(run.Value(), Shown(c.shown));
    EXPECT_EQ(run.Mark(), c.mark);
  }
}

TEST(Calculator, ALineEntryIsEchoedOnTheEntryRowAndClearedAfterEnter) {
  CalculatorRun typing("7\r+12");
  typing.Run();
  EXPECT_EQ(RowText(typing.screen(), 8, 10, 23), "+12_          ");

  CalculatorRun done("7\r+12\r");
  done.Run();
  EXPECT_EQ(RowText(done.screen(), 8, 10, 22), std::string(13, ' '));
}

// The key starts a line entry but is not part of it: the line is what the
// screen shows.
TEST(Calculator, AControlOrCursorKeyStartsALineEntryAndIsDropped) {
  for (const std::string& key : {keys::kEscape, keys::kUp, keys::kTab}) {
    CalculatorRun alone("5\r");
    alone.Press(key).Press(keys::kEnter);
    EXPECT_EQ(alone.Run(), Ending::kKeysRanOut);
    EXPECT_EQ(alone.Value(), Shown(" 0"));

    CalculatorRun before("5\r");
    before.Press(key).Press("+").Press("3").Press(keys::kEnter);
    EXPECT_EQ(before.Run(), Ending::kKeysRanOut);
    EXPECT_EQ(before.Value(), Shown(" 8"));
  }
}

TEST(Calculator, QuitsOnQInEitherCase) {
  for (const char* keys : {"5\rQ", "5\rq", "5\r+1\rq"}) {
    SCOPED_TRACE(keys);
    CalculatorRun run(keys);
    EXPECT_EQ(run.Run(), Ending::kQuit);
  }
}

// Nothing that does not fit single precision is ever kept or shown: the
// failure leaves the last good value on the screen.
TEST(Calculator, DivisionByZeroAndOverflowFailAtLocationZero) {
  const struct {
    const char* keys;
    int errorNumber;
    const char* shown;
  } cases[] = {
      {"5\r/\r", error::kDivisionByZero, " 5"},
      {"5\r/0\r", error::kDivisionByZero, " 5"},
      {"5\r/M\r", error::kDivisionByZero, " 5"},  // the empty memory
      {"0\r/0\r", error::kDivisionByZero, " 0"},
      {"1E38\r*10\r", error::kOverflow, " 1E+38"},
      {"3E38\r+3E38\r", error::kOverflow, " 3E+38"},
      {"3E38\r--3E38\r", error::kOverflow, " 3E+38"},
      {"1E38\r/1E-10\r", error::kOverflow, " 1E+38"},
      {"1E39\r", error::kOverflow, " 0"},
      {"9E99999\r", error::kOverflow, " 0"},
      {"1E38\rM*10\r", error::kOverflow, " 1E+38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    CalculatorRun run(c.keys);
    EXPECT_EQ(run.Run(), Ending::kFailure);
    ASSERT_TRUE(run.FailureMet());
    EXPECT_EQ(run.FailureMet()->ErrorNumber(), c.errorNumber);
    EXPECT_EQ(run.FailureMet()->Location(), 0);
    EXPECT_EQ(run.Value(), Shown(c.shown));
  }
}

TEST(Calculator, AFailureIsReportedByNumberAndTheNextCalculatorStartsAfresh) {
  Scenario s;
  s.WriteClub({});
  s.Enter().Type("C").Type("5\rM/0\r").Type("x").Type("C");
  s.Run();
  const platform::Frame& report = s.FrameAtKey(s.KeyRequests() - 2);
  EXPECT_EQ(RowText(report, 24, 2, 52), "Error # 11  at line #  0  Press any key to continue");
  EXPECT_EQ(RowText(report, 7, 9, 22), Shown(" 5") + "M");
  const platform::Frame& menu = s.FrameAtKey(s.KeyRequests() - 1);
  EXPECT_EQ(RowText(menu, 6, 1, 40), Overlay(BoxTop(1, 40), 17, "Main menu"));
  EXPECT_EQ(s.Row(7, 9, 22), Shown(" 0") + " ");
}

}  // namespace
}  // namespace pawnloft::testing_support
