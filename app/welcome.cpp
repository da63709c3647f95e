/*
 * Redraws the whole screen with the directory, club name and date, then lets the user keep or
 * replace the date in place.
 */
#include "app/welcome.h"

#include "app/pawnloft.h"
#include "core/keys.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr int kDateRow = 4;
// The label ">Date = " takes eight cells from column 9, so the date starts at 17.
constexpr int kDateColumn = 17;

// Enter keeps the club date; any other key starts a new one with that key.
void AskClubDate(Program& p) {
  p.InputText = GetKey(p.screen);
  p.screen.MoveTo(kDateRow, 9);
  p.screen.Write(" ");
  if (p.InputText == keys::kEnter) return;
  p.screen.MoveTo(kDateRow, kDateColumn);
  // Blanks the old date's full length, so that a shorter new one leaves no tail behind.
  p.screen.Write(std::string(p.ClubInfo.date.size(), ' '));
  p.screen.MoveTo(kDateRow, kDateColumn);
  EditLine(p.screen, p.InputText);
  p.ClubInfo.date = p.InputText;
}

}  // namespace

void ShowWelcomeFrame(Program& p) {
  p.screen.SetColours(3, 0);
  p.screen.Clear();
  DrawTitledBox(p.screen, {1, 80, 1, 5, 14, 1}, 20, "Welcome to " + std::string(ProgramTitle));
  p.screen.MoveTo(2, 10);
  p.screen.Write("Directory = " + p.DataDirectory);
  p.screen.MoveTo(3, 10);
  p.screen.Write("Club = " + p.ClubInfo.name);
  p.screen.MoveTo(kDateRow, 9);
  p.screen.Write(">Date = " + p.ClubInfo.date);
  AskClubDate(p);
}

}  // namespace pawnloft
