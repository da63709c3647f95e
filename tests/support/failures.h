// What a piece of program code fails with.
#pragma once

#include <optional>
#include <utility>

#include "core/failure.h"

namespace pawnloft::testing_support {

// Runs `body`; the Failure it raised, or none.
template <typename Body>
std::optional<Failure> FailureOf(Body&& body) {
  try {
    body();
  } catch (const Failure& failure) {
    return failure;
  }
  return std::nullopt;
}

// Runs `body`; the error number of the Failure it raised, or none.
template <typename Body>
std::optional<int> ErrorNumberOf(Body&& body) {
  const std::optional<Failure> failure = FailureOf(std::forward<Body>(body));
  if (!failure) return std::nullopt;
  return failure->ErrorNumber();
}

}  // namespace pawnloft::testing_support
