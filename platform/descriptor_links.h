// The system's links to a process's open descriptors: /proc/self/fd/3, and
// /dev/fd/3 which leads there.  What they lead to (a pipe even, which no
// name spells) can only be reached by following them in the open itself.
#pragma once

#include <string>

#include "platform/posix_io.h"

namespace pawnloft::platform {

// Whether the link open on `link` (by O_PATH | O_NOFOLLOW) is such a link:
// any link of the process file system.
bool IsDescriptorLink(const UniqueFd& link);

// open(2) through the descriptor link `name`; -1 with errno EBADF when it
// leads to a file the program opened itself.  Every open of its own closes
// on exec, unlike the descriptors it was started with; a listing written
// into one of its own pipes would block the program or be read as its own
// signal.
int OpenDescriptorLink(const std::string& name, int flags, unsigned mode);

// The name of the file the descriptor link `name` leads to, or `name`
// itself for what no name spells.
std::string DescriptorLinkTarget(const std::string& name);

}  // namespace pawnloft::platform
