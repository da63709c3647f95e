/*
 * Moves member data between rows by handling the text and number arrays one by one. A whole Member
 * is never assigned, because that would carry the pending array along, which has to stay with its
 * row.
 */
#include "club/member_rows.h"

#include <utility>

#include "core/failure.h"

namespace pawnloft {

void SwapMembers(MemberTable& table, int a, int b) {
  InSection(3200, [&] {
    Member& first = table[a];
    Member& second = table[b];
    std::swap(first.text, second.text);
    std::swap(first.number, second.number);
  });
}

void CopyMemberData(MemberTable& table, int from, int to) {
  const Member& source = table[from];
  Member& target = table[to];
  target.text = source.text;
  target.number = source.number;
}

void ClearMemberData(MemberTable& table, int memberNumber) {
  Member& member = table[memberNumber];
  member.text = {};
  member.number = {};
}

}  // namespace pawnloft
