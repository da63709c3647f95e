#include "app/main_windows.h"

#include "app/pawnloft.h"
#include "club/club_data_file.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr std::string_view CreditText = "01/10/89      Club Volunteer";

// Gives the terminal back to the program however the shell ends.
class SuspendedScreen {
 public:
  explicit SuspendedScreen(Screen& screen) : screen_(screen) { screen_.Suspend(); }
  ~SuspendedScreen() { screen_.Resume(); }
  SuspendedScreen(const SuspendedScreen&) = delete;
  SuspendedScreen& operator=(const SuspendedScreen&) = delete;

 private:
  Screen& screen_;
};

std::vector<std::string> FarewellTexts() {
  return {"Thank you for using " + std::string(ProgramTitle), "   Written by " + std::string(CreditText)};
}

}  // namespace

void SaveWindow(Program& p) {
  DrawTitledBox(p.screen, {1, 60, 20, 24, 1, 3}, 5, "Data save utility:");
  p.screen.MoveTo(22, 5);
  std::string directory = p.DataDirectory;
  AskDirectory(p.screen, directory);
  p.screen.MoveTo(23, 5);
  SaveClubData(p, directory);
  // The club moves only once it is there: a save that failed leaves its
  // history lines and its next save going where it was.
  p.DataDirectory = directory;
}

void RecallWindow(Program& p) {
  DrawTitledBox(p.screen, {41, 80, 6, 10, 1, 3}, 45, "Data recall utility:");
  p.screen.MoveTo(8, 45);
  std::string directory = p.DataDirectory;
  AskDirectory(p.screen, directory);
  p.screen.MoveTo(10, 45);
  LoadClubData(p, directory);
}

void JumpToShell(Program& p) {
  p.screen.MoveTo(25, 1);
  const SuspendedScreen suspended(p.screen);
  p.services.shell.RunInteractive();
  p.services.files.FilesMayHaveChanged();
}

bool ConfirmExit(Program& p) {
  DrawBox(p.screen, {10, 60, 15, 17, 3, 4});
  p.screen.MoveTo(16, 13);
  p.screen.Write("Exit " + std::string(ProgramTitle) + " (Yes/<N>o)");
  p.InputText = GetKey(p.screen);
  if (p.InputText != "Y" && p.InputText != "y") return false;

  p.screen.SetColours(3, 0);
  p.screen.Clear();
  // On a terminal without a second screen this is what stays, the farewell
  // lines printed at its top once the terminal is the user's again.
  p.screen.Present();
  for (const std::string& line : FarewellTexts()) {
    p.ScreenOutput.Zone();
    p.ScreenOutput.Text(line);
    p.ScreenOutput.LineEnd();
  }
  return true;
}

std::vector<std::string> FarewellLines() {
  std::vector<std::string> lines;
  for (const std::string& text : FarewellTexts()) lines.push_back(std::string(14, ' ') + text);
  return lines;
}

}  // namespace pawnloft
