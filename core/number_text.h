// How numbers become text everywhere: screen, printer, report and data files.
#pragma once

#include <string>

namespace pawnloft {

// A minus sign or one blank, then the value rounded to 7 significant digits in
// fixed or exponent form (" 1500", " 12.5", " .5", "-3", " 1E+07").  16-bit
// integers are exact in single precision and print the same way.  Infinity
// and NaN are failure 6 (overflow).
std::string NumberText(float value);
// The same appended to `text`, for texts built of many numbers.
void AppendNumberText(std::string& text, float value);

// The printed item: NumberText followed by one blank.
std::string NumberItem(float value);

}  // namespace pawnloft
