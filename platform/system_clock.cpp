/*
 * Reads the current time and formats it in the local time zone.
 */
#include "platform/system_clock.h"

#include <array>

namespace pawnloft::platform {

std::string LocalDateText(std::time_t moment) {
  std::tm local = {};
  localtime_r(&moment, &local);
  std::array<char, 16> text{};
  // A date too long for the buffer gives length 0, so an empty string.
  const std::size_t length = std::strftime(text.data(), text.size(), "%m-%d-%Y", &local);
  return std::string(text.data(), length);
}

std::string SystemClock::Today() { return LocalDateText(std::time(nullptr)); }

}  // namespace pawnloft::platform
