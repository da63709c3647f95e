#include "app/main_menu.h"

#include "app/edit_menu.h"
#include "app/main_windows.h"
#include "club/backup.h"
#include "club/member_sort.h"
#include "core/failure.h"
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
  if (letter == "B") BackupClubData(p);
  if (letter == "E") {
    EditMenu(p);
    return Location::kMainMenu;
  }
  if (letter == "A") {
    SortMenu(p);
    p.InputText.clear();
    return Location::kMainMenu;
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
