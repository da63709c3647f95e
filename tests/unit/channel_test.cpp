/*
 * Checks which bytes or screen cells come out when zones, tabs, texts, numbers and line ends are
 * sent through an output channel. Columns count from 1 and zones are 14 wide. The printer rules
 * are a table: each row runs on a fresh channel over a recording printer, after filler that moves
 * the column. Separate tests cover state that outlasts one call: the column after a failed write
 * or a finished job, a file's unlimited line, and the screen's cursor.
 */
#include "toolkit/channel.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/failure.h"
#include "platform/scripted_console.h"
#include "support/fake_services.h"
#include "support/failures.h"
#include "support/memory_file_system.h"
#include "support/report_lines.h"
#include "support/screen_text.h"

namespace pawnloft {
namespace {

using testing_support::Blanks;
using testing_support::RecordingPrinter;

// A printer line: `before` characters already on it, then `write`.
struct LayoutCase {
  const char* rule;
  int before;
  std::function<void(OutputChannel&)> write;
  std::string printed;  // after the `before` characters
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failing row would be shown as raw bytes instead of its rule.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.rule; }

class PrinterLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(PrinterLayoutTest, ComposesTheLineWithinEightyColumns) {
  RecordingPrinter printer;
  PrinterChannel out(printer);
  const LayoutCase& c = GetParam();
  // The filler goes through the channel, not straight to the printer, so that the channel counts
  // it. At most 76 characters, it never causes a line end itself.
  out.Text(std::string(static_cast<std::size_t>(c.before), 'x'));
  c.write(out);
  EXPECT_EQ(printer.Printed(), std::string(static_cast<std::size_t>(c.before), 'x') + c.printed);
}

// Zones start at columns 1, 15, 29, 43 and 57. After 52 characters the next one is column 53, so 4
// blanks reach 57; the following start, 71, would leave only 10 of the 80 columns.
INSTANTIATE_TEST_SUITE_P(
    Rules, PrinterLayoutTest,
    testing::Values(
        LayoutCase{"zone at the start of a line", 0, [](OutputChannel& o) { o.Zone(); }, Blanks(14)},
        LayoutCase{"zone inside the first zone", 5, [](OutputChannel& o) { o.Zone(); }, Blanks(9)},
        LayoutCase{"zone from a zone's start", 14, [](OutputChannel& o) { o.Zone(); }, Blanks(14)},
        LayoutCase{"zone to the last that leaves 14 columns", 52, [](OutputChannel& o) { o.Zone(); }, Blanks(4)},
        LayoutCase{"zone that does not fit ends the line", 56,
                   [](OutputChannel& o) {
                     o.Zone();
                     o.Text("a");
                   },
                   "\r\na"},
        LayoutCase{"zone past the middle of the last full zone", 60, [](OutputChannel& o) { o.Zone(); }, "\r\n"},
        LayoutCase{"tab ahead", 0,
                   [](OutputChannel& o) {
                     o.TabTo(10);
                     o.Text("a");
                   },
                   Blanks(9) + "a"},
        LayoutCase{"tab to where the next character goes", 9, [](OutputChannel& o) { o.TabTo(10); }, ""},
        LayoutCase{"tab to a column already passed", 12,
                   [](OutputChannel& o) {
                     o.TabTo(10);
                     o.Text("a");
                   },
                   "\r\n" + Blanks(9) + "a"},
        LayoutCase{"text that just fits", 70, [](OutputChannel& o) { o.Text("0123456789"); }, "0123456789"},
        LayoutCase{"text one too long ends the line first", 71, [](OutputChannel& o) { o.Text("0123456789"); },
                   "\r\n0123456789"},
        LayoutCase{"number item under the same rule", 76, [](OutputChannel& o) { o.Number(1500); },
                   "\r\n 1500 "},
        LayoutCase{"numbers with their sign and blank", 0,
                   [](OutputChannel& o) {
                     // A number takes a sign place in front and a blank behind: "-7 " and then "
                     // 2.5 " give the two blanks in the middle.
                     o.Number(-7);
                     o.Number(2.5f);
                   },
                   "-7  2.5 "},
        LayoutCase{"line end", 3, [](OutputChannel& o) { o.LineEnd(); }, "\r\n"}));

TEST(PrinterLayout, ATextLongerThanALineGoesOnAnEmptyLineAsItIs) {
  RecordingPrinter printer;
  PrinterChannel out(printer);
  const std::string longText(90, 'y');
  // The line is still empty, so no line end comes first, although 90 characters exceed the width.
  out.Text(longText);
  out.LineEnd();
  out.Text(longText);
  EXPECT_EQ(printer.Printed(), longText + "\r\n" + longText);
}

// A printer that is off for the first write only.
class OnceFailingPrinter : public platform::Printer {
 public:
  void Write(std::string_view bytes) override {
    if (!failed_) {
      // Set before Fail, which does not return here; otherwise every later write would fail too.
      failed_ = true;
      Fail(error::kDeviceFault);
    }
    printed += bytes;
  }
  void EndJob() override { ++jobs; }
  std::string printed;
  int jobs = 0;

 private:
  bool failed_ = false;
};

TEST(PrinterLayout, AFailedWriteDoesNotMoveTheColumnAndANewJobStartsALine) {
  OnceFailingPrinter printer;
  PrinterChannel out(printer);
  EXPECT_EQ(testing_support::ErrorNumberOf([&] { out.Text("abc"); }), error::kDeviceFault);
  // 14 blanks show the column still at 1; had "abc" been counted, only 11 would follow.
  out.Zone();
  EXPECT_EQ(printer.printed, Blanks(14));
  out.Text("abc");
  out.EndJob();
  // After 17 characters a zone would need 11 blanks to reach column 29. The full 14 show that
  // EndJob put the column back to 1, without writing a line end.
  out.Zone();
  EXPECT_EQ(printer.printed, Blanks(14) + "abc" + Blanks(14));
  EXPECT_EQ(printer.jobs, 1);
}

TEST(FileLayout, LinesHaveNoWidth) {
  testing_support::MemoryFileSystem files;
  FileChannel out(files.OpenForOutput("r.prt"));
  out.Text(std::string(70, 'x'));
  // 70 characters lead to column 71, itself a zone start, so the zone goes on to 85, where a
  // printer would have ended the line. The 20 letters then end at 104, and 10 blanks reach column
  // 115.
  out.Zone();
  out.Text(std::string(20, 'y'));
  out.TabTo(115);
  out.Text("z");
  out.TabTo(5);
  out.Text("w");
  out.Close();
  EXPECT_EQ(files.files["r.prt"],
            std::string(70, 'x') + Blanks(14) + std::string(20, 'y') + Blanks(10) + "z\r\n" + Blanks(4) + "w");
}

TEST(ScreenLayout, CountsColumnsFromTheCursorAndEndsLinesByMovingIt) {
  platform::ScriptedConsole console;
  Screen screen(console);
  ScreenChannel out(screen);
  // The cursor is moved behind the channel's back, so the zone to column 15 comes out right only
  // if the position is read from the screen.
  screen.MoveTo(3, 3);
  out.Zone();
  out.Text("a");
  EXPECT_EQ(testing_support::RowText(screen, 3, 15, 15), "a");
  // Columns 76 to 80 hold 5 characters, so the 10 digits move whole to row 5.
  screen.MoveTo(4, 76);
  out.Text("0123456789");
  EXPECT_EQ(testing_support::TrimmedRow(screen, 4), "");
  EXPECT_EQ(testing_support::TrimmedRow(screen, 5), "0123456789");
  out.LineEnd();
  EXPECT_EQ(screen.Row(), 6);
  EXPECT_EQ(screen.Column(), 1);
}

}  // namespace
}  // namespace pawnloft
