// Moving members about the table.  Only a member's texts and numbers move;
// the pending rating changes stay with the row, since they belong to the
// game entry that is running, not to the member.
#pragma once

#include "club/member_table.h"

namespace pawnloft {

// Exchanges the texts and numbers of members a and b exactly.
void SwapMembers(MemberTable& table, int a, int b);

// Member `to` takes the texts and numbers of member `from`.
void CopyMemberData(MemberTable& table, int from, int to);

// Empty texts and zero numbers for member `memberNumber`.
void ClearMemberData(MemberTable& table, int memberNumber);

}  // namespace pawnloft
