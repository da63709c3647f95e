// Deleting game histories, one member's or every member's, each after a
// question.  The member table is not touched.
#pragma once

#include "club/program.h"

namespace pawnloft {

// Picks one member or all and asks about each one's history file in turn.
// A member without a file is asked all the same; its deletion does nothing.
// A member whose name gives no history file is passed over unasked.
void DeleteMemberRecords(Program& p);

// Asks "Delete <file> (<Y>es/No)" for CurrentMember's history file and
// deletes that one file unless the answer is N.
void DeleteRecordFile(Program& p);

}  // namespace pawnloft
