// The kinds of output file: one written in place, one appended to that takes
// back a failed append, and a replacement that is written beside its target
// and renamed over it when complete.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/posix_io.h"

namespace pawnloft::platform {

// `fd` is open for writing.
std::unique_ptr<OutputFile> MakeInPlaceFile(UniqueFd fd);

// `fd` is open for appending; `madeHere` is the system path of the file when
// it was made for this append, or empty.  `lineEnd` is what the file's last
// line lacks: it is written on its own before the first bytes appended, and
// kept should the append then fail, so an append of nothing changes nothing.
// `endUnknown` is called when a failed append may have left part of a line
// that could not be cut off again.
std::unique_ptr<AppendedFile> MakeAppendFile(UniqueFd fd, std::string madeHere, std::string_view lineEnd,
                                             std::function<void()> endUnknown);

// Creates the temporary file beside `target`, a system path already found
// behind the links (FileBehindLinks), which Close then replaces.  A file
// made where there was none gets `newFileMode`, less the umask.
std::unique_ptr<OutputFile> MakeReplacementFile(const std::string& target, unsigned newFileMode = 0666);

}  // namespace pawnloft::platform
