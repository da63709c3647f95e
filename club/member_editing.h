// Adding, deleting and editing members.  Every change is made in memory and
// reaches the club data file only when the club data is saved.
#pragma once

#include "club/program.h"

namespace pawnloft {

// Adds members one after another until the user enters no name or the table
// is full; each new member goes to its place by name.
void AddMembers(Program& p);

// Lets the user pick one member, or all, and removes them at once.
void DeleteMember(Program& p);

// Lets the user pick one member, or all, and edits each in turn.
void EditMembers(Program& p);

// Edits the ten fields of CurrentMember where they stand in the editor window.
void EditMemberFields(Program& p);

}  // namespace pawnloft
