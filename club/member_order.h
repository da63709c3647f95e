// The orders the member table is put in: the place of a new member among
// the names, and the sorts by one text or number field.
#pragma once

#include <functional>

#include "club/member_table.h"

namespace pawnloft {

// True when member x goes before member y.
using MemberOrder = std::function<bool(const Member& x, const Member& y)>;

// Ascending by the text field, letter case ignored.
MemberOrder ByText(int textField);

// Descending by the number field.
MemberOrder ByNumber(int numberField);

// One backward pass from `memberNumber` down to 2 that exchanges each pair
// of neighbours whose names are out of order: a new member at the end of a
// table sorted by name moves up to its place, behind any equal name.
void PlaceByName(MemberTable& table, int memberNumber);

// Orders members 1..count by `goesBefore`: each pass over the shrinking
// range puts the first member in order at its front and the last at its back.
void SortMembers(MemberTable& table, int count, const MemberOrder& goesBefore);

}  // namespace pawnloft
