// The error number a piece of program code fails with.
#pragma once

#include <optional>

#include "core/failure.h"

namespace pawnloft::testing_support {

// Runs `body`; the error number of the Failure it raised, or none.
template <typename Body>
std::optional<int> ErrorNumberOf(Body&& body) {
  try {
    body();
  } catch (const Failure& failure) {
    return failure.ErrorNumber();
  }
  return std::nullopt;
}

}  // namespace pawnloft::testing_support
