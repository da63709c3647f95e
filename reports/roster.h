// The roster listings: each member's name, ID, address and "City, State",
// for chosen members or the whole club.
#pragma once

#include "club/program.h"

namespace pawnloft {

// The roster menu; returns when "Quit" is chosen, with "Q" in InputText.
void RosterMenu(Program& p);

// Picks one member or all, asks for the device and lists them.
void MemberRoster(Program& p);

// CurrentMember's entry on ReportChannel: a window with a pause on the
// screen, three lines on paper (four when a long name pushes the ID down).
void ShowMemberRoster(Program& p);

// Every member: one after another on the screen, in pages of twelve on paper.
void ClubRoster(Program& p);

}  // namespace pawnloft
