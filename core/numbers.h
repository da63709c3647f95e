// Reading numbers from texts and storing them into the program's number types.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pawnloft {

// The number a text begins with: blanks, tabs and line feeds are skipped, then
// an optional sign, digits with an optional point, and an optional exponent.
// A text without a number gives 0.  A magnitude beyond double gives infinity.
double LeadingNumber(std::string_view text);

// The number a line holds when it holds nothing else but blanks and tabs
// around it; empty when the line is not a number.
std::optional<double> WholeNumber(std::string_view line);

// Nearest whole number, a half going to the even neighbour (2.5 -> 2).
double RoundHalfEven(double value);

// Storing into a 16-bit integer: rounded half to even; failure 6 outside
// -32768..32767.
std::int16_t ToInteger16(double value);

// Storing into a single-precision number: failure 6 when it does not fit.
float ToSingle(double value);

// The integer part: rounded down, towards minus infinity.
double IntegerPart(double value);

}  // namespace pawnloft
