// The kinds of output file: one written in place, one appended to that takes
// back a failed append, and a replacement that is written beside its target
// and renamed over it when complete.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/posix_io.h"

namespace pawnloft::platform {

// `fd` is open for writing.
std::unique_ptr<OutputFile> MakeInPlaceFile(UniqueFd fd);

// `fd` is open for appending; `madeHere` is the system path of the file when
// it was made for this append, or empty.
std::unique_ptr<OutputFile> MakeAppendFile(UniqueFd fd, std::string madeHere);

// Creates the temporary file beside `target` (a system path).
std::unique_ptr<OutputFile> MakeReplacementFile(const std::string& target);

}  // namespace pawnloft::platform
