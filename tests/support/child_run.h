// Runs a piece of a test in a forked child, for process-wide settings (a
// file-size limit, another user) that must not touch the rest of the run.
#pragma once

#include <functional>

namespace pawnloft::testing_support {

// The value `body` returns in the child (0..255), or 128 + the signal that
// ended it.  Failures and exceptions in the child give 255.
int ExitCodeInChild(const std::function<int()>& body);

// Switches the current process to the unprivileged user "nobody" when it runs
// as root; false when that is refused.
bool LeaveRoot();

}  // namespace pawnloft::testing_support
