#include "club/member_order.h"

#include <cstddef>

#include "club/member_rows.h"
#include "core/text.h"

namespace pawnloft {
MemberOrder ByText(int textField) {
  const auto f = static_cast<std::size_t>(textField);
  return [f](const Member& x, const Member& y) { return TextLess(UpperCase(x.text[f]), UpperCase(y.text[f])); };
}

MemberOrder ByNumber(int numberField) {
  const auto f = static_cast<std::size_t>(numberField);
  return [f](const Member& x, const Member& y) { return x.number[f] > y.number[f]; };
}

void PlaceByName(MemberTable& table, int memberNumber) {
  const MemberOrder byName = ByText(field::kName);
  for (int i = memberNumber; i >= 2; --i) {
    if (byName(table[i], table[i - 1])) SwapMembers(table, i - 1, i);
  }
}

// Only strict comparisons move the extremes, so `front` is the first position
// of the first value in order, and `back` the first position of the last one
// unless the back of the range already holds it.
void SortMembers(MemberTable& table, int count, const MemberOrder& goesBefore) {
  for (int lo = 1, hi = count; lo < hi; ++lo, --hi) {
    int front = lo;
    int back = hi;
    for (int i = lo; i <= hi; ++i) {
      if (goesBefore(table[i], table[front])) front = i;
      if (goesBefore(table[back], table[i])) back = i;
    }
    if (front != lo) SwapMembers(table, lo, front);
    if (back == lo) back = front;  // the first exchange moved it there
    if (back != hi) SwapMembers(table, hi, back);
  }
}

}  // namespace pawnloft
