// Whether a signal (SIGINT, SIGTERM, SIGHUP or another whose default is to
// end the program quietly) has asked the program to end.
// A system call such a signal interrupts is not tried again then, so a wait
// that might never end (a FIFO nobody opens, a full pipe) cannot keep the
// program from ending.
#pragma once

#include <cerrno>

namespace pawnloft::platform {

bool EndSignalPending();

// True when a call that failed with `error` should be tried again: it was
// interrupted by a signal that does not ask the program to end.
inline bool ShouldRetry(int error) { return error == EINTR && !EndSignalPending(); }

}  // namespace pawnloft::platform
