// Where a listing goes: the "Select device" window, the choice of screen,
// printer or report file, and the channel a listing writes to.
#pragma once

#include <cstdint>

#include "club/program.h"
#include "toolkit/channel.h"

namespace pawnloft {

namespace channel {
inline constexpr std::int16_t kReportFile = 1;
inline constexpr std::int16_t kScreen = 2;
inline constexpr std::int16_t kPrinter = 3;
}  // namespace channel

// Asks for the destination at the cursor and returns its channel number.
// The report file of an earlier listing is closed first; for "F" the named
// file (or "Temp.prt") is opened, emptied, as it was typed, without the data
// directory in front.
std::int16_t ChooseDevice(Program& p);

// The "Select device" window; the choice goes to ReportChannel.
void SelectDevice(Program& p);

// The channel named by ReportChannel.
OutputChannel& ReportOutput(Program& p);

inline bool ReportsToScreen(const Program& p) { return p.ReportChannel == channel::kScreen; }

}  // namespace pawnloft
