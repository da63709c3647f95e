/*
 * Sends both index operators through one range check, so a bad number fails before the array is
 * touched. Row 0 passes, although it holds no member.
 */
#include "club/member_table.h"

#include "core/failure.h"

namespace pawnloft {
namespace {

std::size_t CheckedRow(int memberNumber) {
  if (memberNumber < 0 || memberNumber > MemberCapacity) Fail(error::kSubscriptOutOfRange);
  return static_cast<std::size_t>(memberNumber);
}

}  // namespace

Member& MemberTable::operator[](int memberNumber) { return rows_[CheckedRow(memberNumber)]; }

const Member& MemberTable::operator[](int memberNumber) const { return rows_[CheckedRow(memberNumber)]; }

}  // namespace pawnloft
