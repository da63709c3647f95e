/*
 * Builds a Failure whose message holds the error number, and throws it.
 */
#include "core/failure.h"

namespace pawnloft {

Failure::Failure(int errorNumber)
    : std::runtime_error("error " + std::to_string(errorNumber)), errorNumber_(errorNumber) {}

void Fail(int errorNumber) { throw Failure(errorNumber); }

}  // namespace pawnloft
