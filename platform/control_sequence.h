// What the terminal's control sequences share.
#pragma once

#include <string>

namespace pawnloft::platform {

// The Control Sequence Introducer: Esc [.
inline const std::string kCsi = "\x1b[";

}  // namespace pawnloft::platform
