// Reading the Screen model back in tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "toolkit/screen.h"

namespace pawnloft::testing_support {

// The CP437 characters of `row` from `firstColumn` to `lastColumn` (both included).
std::string RowText(const platform::Frame& frame, int row, int firstColumn = 1, int lastColumn = 80);
std::string RowText(const Screen& screen, int row, int firstColumn = 1, int lastColumn = 80);

// The same with trailing blanks removed.
std::string TrimmedRow(const platform::Frame& frame, int row);
std::string TrimmedRow(const Screen& screen, int row);

// `row` with `text` written over it from `column` on (counted from 1).
std::string Overlay(std::string row, int column, std::string_view text);

// Rows of a framed window as DrawBox draws them, from `left` to `right`.
std::string BoxTop(int left, int right);
std::string BoxMiddle(int left, int right);
std::string BoxBottom(int left, int right);

// The foreground + 16 x background attribute of a cell.
int Attribute(const platform::Frame& frame, int row, int column);

}  // namespace pawnloft::testing_support
