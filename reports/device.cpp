#include "reports/device.h"

#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/keys.h"
#include "core/text.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kSelectDeviceCode = 1900;
constexpr std::string_view kDefaultReportFile = "Temp.prt";

std::string AskReportFileName(Screen& screen, int row, int column) {
  screen.MoveTo(row + 1, column);
  screen.Write("Filename = ");
  std::string name = GetKey(screen);
  if (name == keys::kEnter) {
    name.clear();
  } else {
    EditLine(screen, name);
  }
  if (name.empty()) {
    name = kDefaultReportFile;
    screen.MoveTo(row + 1, column + 12);
    screen.Write(name);
  }
  return name;
}

// Also a name that FAT and Windows shares take for a ".DAT" file: they drop
// the dots and blanks at the end of a name.
bool NamesDataFile(std::string_view name) {
  return EndsWithIgnoringCase(name.substr(0, name.find_last_not_of(". ") + 1), ".DAT");
}

// Every data file of the program is a ".DAT" file; a listing must never be
// written over the club file or a game history, by its name or through a
// link.
void CheckReportFileName(platform::FileSystem& files, const std::string& name) {
  if (NamesDataFile(name) || NamesDataFile(files.NameBehindLinks(name))) Fail(error::kBadFileName);
}

}  // namespace

std::int16_t ChooseDevice(Program& p) {
  return InSection(0, [&] {
    CloseReportFile(p.ReportFile);
    Screen& screen = p.screen;
    const int row = screen.Row();
    const int column = screen.Column();
    screen.Write("(P)rinter, (F)ile, or <(S)creen>");
    const std::string key = UpperCase(GetKey(screen));
    if (key == "P") return channel::kPrinter;
    if (key != "F") return channel::kScreen;
    const std::string name = AskReportFileName(screen, row, column);
    CheckReportFileName(p.services.files, name);
    // The name stands on the screen while the open waits (a FIFO, a slow disk).
    screen.Present();
    p.ReportFile = std::make_unique<FileChannel>(p.services.files.OpenForOutput(name));
    return channel::kReportFile;
  });
}

void SelectDevice(Program& p) {
  InSection(kSelectDeviceCode, [&] {
    DrawTitledBox(p.screen, {1, 60, 22, 25, 1, 3}, 20, "Select device");
    p.screen.MoveTo(23, 4);
    p.ReportChannel = ChooseDevice(p);
    if (p.ReportChannel == channel::kPrinter) {
      p.screen.SetColours(17, 3);  // blinking blue on cyan
      p.screen.MoveTo(24, 4);
      p.screen.Write("Printing");
      // Nothing else is shown until the printer has taken the listing.
      p.screen.Present();
    }
  });
}

OutputChannel& ReportOutput(Program& p) {
  switch (p.ReportChannel) {
    case channel::kReportFile:
      // A closed report file is a channel that is not open.
      if (!p.ReportFile) Fail(error::kBadFileNameOrNumber);
      return *p.ReportFile;
    case channel::kPrinter:
      return p.PrinterOutput;
    default:
      return p.ScreenOutput;
  }
}

}  // namespace pawnloft
