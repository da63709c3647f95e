#include "app/main_menu.h"

#include "app/edit_menu.h"
#include "app/main_windows.h"
#include "club/backup.h"
#include "club/member_sort.h"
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
  DrawTitledBox(p.screen, {1, 40, 6, 19, 4, 2}, 17, "Main menu");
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

// What each letter of the main menu does and where the loop goes on.
struct MainCommand {
  char letter;
  void (*run)(Program&);
  Location next;
  // The submenus leave their own "Q" behind, which must not reach the
  // exit question at the top of the loop.
  bool clearsInput;
};

void RunCalculatorCommand(Program& p) {
  InSection(7000, [&] { RunCalculator(p.screen); });
}

constexpr MainCommand kMainCommands[] = {
    {'I', nullptr, Location::kWelcome, false},
    {'S', SaveWindow, Location::kWelcome, false},
    {'R', RecallWindow, Location::kWelcome, false},
    {'B', BackupClubData, Location::kMainMenu, false},
    {'J', JumpToShell, Location::kWelcome, false},
    {'E', EditMenu, Location::kMainMenu, false},
    {'A', SortMenu, Location::kMainMenu, true},
    {'D', StatisticsMenu, Location::kMainMenu, true},
    {'P', PlayerRecordsMenu, Location::kMainMenu, true},
    {'L', RosterMenu, Location::kMainMenu, true},
    {'C', RunCalculatorCommand, Location::kMainMenu, false},
};

Location Dispatch(Program& p) {
  for (const MainCommand& command : kMainCommands) {
    if (p.InputText != std::string(1, command.letter)) continue;
    if (command.run != nullptr) command.run(p);
    if (command.clearsInput) p.InputText.clear();
    return command.next;
  }
  return Location::kMainMenu;
}

}  // namespace

Location RunMainMenu(Program& p) {
  if (p.InputText == "Q") return ConfirmExit(p) ? Location::kEnd : Location::kMainMenu;
  // A listing cut short by a failure left its report file or printer job
  // open; both are finished here.
  CloseReportFile(p.ReportFile);
  p.PrinterOutput.EndJob();
  DrawMainMenu(p);
  return Dispatch(p);
}

}  // namespace pawnloft
