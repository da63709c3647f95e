// Listing game histories: one member's or every member's records on the
// screen, one at a time with a pause, or as a table on paper.
#pragma once

#include "club/program.h"

namespace pawnloft {

// The records menu of the main menu: listing and deleting histories.
// Returns when "Quit" is chosen, with "Q" in InputText.
void PlayerRecordsMenu(Program& p);

// Picks one member or all, asks for the device and lists their histories.
void ListMemberRecords(Program& p);

// CurrentMember's history on ReportChannel.  A member without a history file
// is passed over without a word.  On paper a table with a heading, 44
// records a page.
void ListRecordFile(Program& p);

}  // namespace pawnloft
