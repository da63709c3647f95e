#include "app/main_menu.h"

#include "app/main_windows.h"
#include "core/failure.h"
#include "records/record_listing.h"
#include "reports/roster.h"
#include "reports/statistics.h"
#include "toolkit/calculator.h"
#include "toolkit/menu.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

void DrawMainMenu(Program& p) {
  ClearWindow(p.screen, 1, 80, 6, 25, 0);
  DrawBox(p.screen, {1, 40, 6, 19, 4, 2});
  p.screen.MoveTo(6, 17);
  p.screen.Write("Main menu");
  p.screen.MoveTo(7, 10);
  p.MenuItems = {"",
                 "Quit",
                 "Initialize date",
                 "Save club data",
                 "Recall club data",
                 "Backup club data",
                 "Jump to DOS",
                 "Editor",
                 "Alphabetize/sort members",
                 "Display statistics",
                 "Player's records",
                 "List roster",
                 "Calculator"};
  p.InputText = ChooseFromMenu(p.screen, p.MenuItems);
}

Location Dispatch(Program& p) {
  const std::string& letter = p.InputText;
  if (letter == "I") return Location::kWelcome;
  if (letter == "S") {
    SaveWindow(p);
    return Location::kWelcome;
  }
  if (letter == "R") {
    RecallWindow(p);
    return Location::kWelcome;
  }
  if (letter == "J") {
    JumpToShell(p);
    return Location::kWelcome;
  }
  if (letter == "D") {
    StatisticsMenu(p);
    p.InputText.clear();
  }
  if (letter == "P") {
    PlayerRecordsMenu(p);
    p.InputText.clear();
  }
  if (letter == "L") {
    RosterMenu(p);
    p.InputText.clear();
  }
  if (letter == "C") InSection(7000, [&] { RunCalculator(p.screen); });
  return Location::kMainMenu;
}

}  // namespace

Location RunMainMenu(Program& p) {
  if (p.InputText == "Q") return ConfirmExit(p) ? Location::kEnd : Location::kMainMenu;
  CloseReportFile(p.ReportFile);
  p.services.printer.EndJob();
  DrawMainMenu(p);
  return Dispatch(p);
}

}  // namespace pawnloft
