/*
 * Holds the comparisons in a function-local static, created on first use, so registration during
 * other files' static initialisation works in whichever order.
 */
#include "comparison.h"

#include <utility>

namespace pawnloft::bench {

namespace {

std::vector<Comparison>& Registered() {
  static std::vector<Comparison> comparisons;
  return comparisons;
}

}  // namespace

bool Compare(Comparison comparison) {
  Registered().push_back(std::move(comparison));
  return true;
}

const std::vector<Comparison>& Comparisons() { return Registered(); }

}  // namespace pawnloft::bench
