// Writing to a pipe or FIFO that does not wait, for as long as its reader
// keeps taking something: a reader that takes nothing for the whole
// patience has timed out (ETIMEDOUT).  A slow reader that takes a little
// at a time never does.
#pragma once

#include <chrono>
#include <string_view>

namespace pawnloft::platform {

// Writes all of `bytes`; 0, or the errno of the failure.
int WritePatiently(int fd, std::string_view bytes, std::chrono::milliseconds patience);

// Waits until the reader has taken everything written; 0, or the errno of
// the failure (EPIPE when the reader went without all of it).
int AwaitAllTaken(int fd, std::chrono::milliseconds patience);

}  // namespace pawnloft::platform
