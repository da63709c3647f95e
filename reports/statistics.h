// The statistics listings: each member's club and speed rating blocks as
// they are stored, for chosen members or the whole club.
#pragma once

#include "club/program.h"

namespace pawnloft {

// The statistics menu; returns when "Quit" is chosen, with "Q" in InputText.
void StatisticsMenu(Program& p);

// Picks one member or all, asks for the device and lists them.
void MemberStatistics(Program& p);

// CurrentMember's block on ReportChannel: a window with a pause on the
// screen, five lines on paper.
void ShowMemberStatistics(Program& p);

// Every member: one after another on the screen, in pages of eight on paper.
void ClubStatistics(Program& p);

}  // namespace pawnloft
