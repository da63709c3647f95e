// How often the program has been continued after a stop (Ctrl+Z, then fg).
// While it was stopped, others may have changed its files.
#pragma once

namespace pawnloft::platform {

unsigned TimesContinued();

}  // namespace pawnloft::platform
