// Reading the Screen model back in tests.
#pragma once

#include <string>

#include "platform/console.h"
#include "toolkit/screen.h"

namespace pawnloft::testing_support {

// The CP437 characters of `row` from `firstColumn` to `lastColumn` (both included).
std::string RowText(const platform::Frame& frame, int row, int firstColumn = 1, int lastColumn = 80);
std::string RowText(const Screen& screen, int row, int firstColumn = 1, int lastColumn = 80);

// The same with trailing blanks removed.
std::string TrimmedRow(const platform::Frame& frame, int row);
std::string TrimmedRow(const Screen& screen, int row);

// The foreground + 16 x background attribute of a cell.
int Attribute(const platform::Frame& frame, int row, int column);

}  // namespace pawnloft::testing_support
