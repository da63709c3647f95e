// The system's local date.
#pragma once

#include <ctime>
#include <string>

#include "platform/services.h"

namespace pawnloft::platform {

// The local date of `moment` as mm-dd-yyyy.
std::string LocalDateText(std::time_t moment);

class SystemClock : public Clock {
 public:
  std::string Today() override;
};

}  // namespace pawnloft::platform
