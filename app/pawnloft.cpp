/*
 * Drives the program as a small state machine: Step runs the stage for a Location and returns the
 * next one, until kEnd leaves the loop. Loading leads to the welcome frame, and that to the main
 * menu, which picks its own successor. A Failure that escapes a stage is reported, and the loop
 * goes on.
 */
#include "app/pawnloft.h"

#include "app/error_report.h"
#include "app/main_menu.h"
#include "app/main_windows.h"
#include "app/welcome.h"
#include "club/club_data_file.h"
#include "core/text.h"

namespace pawnloft {
namespace {

// The command-line tail names the data directory as typed: leading blanks
// dropped and a to z in capitals; nothing is added.
std::string DirectoryFromCommandTail(std::string_view tail) {
  const auto first = tail.find_first_not_of(' ');
  // A tail of blanks alone gives an empty directory; "  club/" becomes "CLUB/".
  return first == std::string_view::npos ? std::string() : UpperCase(tail.substr(first));
}

LocationCode CodeOf(Location location) {
  switch (location) {
    case Location::kLoadClubData:
      return 90;
    case Location::kWelcome:
      return 100;
    default:
      return 110;
  }
}

Location Step(Program& p, Location location) {
  switch (location) {
    case Location::kLoadClubData:
      LoadClubData(p, p.DataDirectory);
      return Location::kWelcome;
    case Location::kWelcome:
      ShowWelcomeFrame(p);
      return Location::kMainMenu;
    default:
      return RunMainMenu(p);
  }
}

}  // namespace

std::vector<std::string> RunPawnloft(Program& p, std::string_view commandTail) {
  p.screen.Clear();
  p.DataDirectory = DirectoryFromCommandTail(commandTail);
  Location location = Location::kLoadClubData;
  while (location != Location::kEnd) {
    try {
      location = InSection(CodeOf(location), [&] { return Step(p, location); });
    } catch (const Failure& failure) {
      ErrorReport(p, failure);
      // A load that fails at start-up therefore skips the welcome frame and its date prompt.
      location = Location::kMainMenu;
    }
  }
  return FarewellLines();
}

}  // namespace pawnloft
