#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "core/failure.h"

namespace pawnloft {
namespace {

constexpr int kSignificantDigits = 7;
constexpr float kSevenDigitLimit = 1e7f;

struct Decimal {
  char digits[kSignificantDigits];  // d1..dk, no trailing zeros
  int count = 0;                    // k, at least 1
  int firstExponent = 0;            // power of ten of d1

  std::string_view Digits() const { return {digits, static_cast<std::size_t>(count)}; }
};

// Rounds |value| to 7 significant digits from the exact binary value, so
// carries such as 9999999.5 -> 1E+07 come out right.
Decimal ToDecimal(double magnitude) {
  char buffer[32];
  const auto written = std::to_chars(std::begin(buffer), std::end(buffer), magnitude, std::chars_format::scientific,
                                     kSignificantDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = text.find('e');
  Decimal decimal;
  for (const char c : text.substr(0, e)) {
    if (c != '.') decimal.digits[decimal.count++] = c;
  }
  while (decimal.count > 1 && decimal.digits[decimal.count - 1] == '0') --decimal.count;
  std::string_view exponent = text.substr(e + 1);
  if (exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.firstExponent);
  return decimal;
}

void AppendFixedForm(std::string& text, std::string_view digits, int lastExponent) {
  const int integerDigits = static_cast<int>(digits.size()) + lastExponent;
  if (integerDigits <= 0) {
    text.append(".").append(static_cast<std::size_t>(-integerDigits), '0').append(digits);
  } else if (lastExponent >= 0) {
    text.append(digits).append(static_cast<std::size_t>(lastExponent), '0');
  } else {
    const auto split = static_cast<std::size_t>(integerDigits);
    text.append(digits.substr(0, split)).append(".").append(digits.substr(split));
  }
}

void AppendExponentForm(std::string& text, std::string_view digits, int firstExponent) {
  text += digits[0];
  if (digits.size() > 1) text.append(".").append(digits.substr(1));
  const int magnitude = std::abs(firstExponent);
  text.append(firstExponent < 0 ? "E-" : "E+");
  if (magnitude < 10) text += '0';
  char exponent[4];
  text.append(std::begin(exponent), std::to_chars(std::begin(exponent), std::end(exponent), magnitude).ptr);
}

// Values that are a whole number of units, tenths, ... or ten-millionths,
// with seven digits at most (ratings, games, points in halves and quarters),
// are their own digits and skip the rounding to seven significant digits.
// Each step of the scaling is exact: a float's 24 bits and the 17 of 5^7
// fit a double.  False, with nothing appended, for any other value.
bool AppendExactFixedForm(std::string& text, float magnitude) {
  double scaled = magnitude;
  for (int decimals = 0; decimals <= kSignificantDigits && scaled < kSevenDigitLimit; ++decimals, scaled *= 10) {
    if (std::trunc(scaled) == scaled) {
      char digits[kSignificantDigits];
      const auto written = std::to_chars(std::begin(digits), std::end(digits), static_cast<long>(scaled));
      AppendFixedForm(text, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)), -decimals);
      return true;
    }
  }
  return false;
}

}  // namespace

void AppendNumberText(std::string& text, float value) {
  if (value == 0.0f) {
    text += " 0";
    return;
  }
  // Single precision's infinities and NaN have no number text; the program
  // takes them for an overflow wherever they come from.
  if (!std::isfinite(value)) Fail(error::kOverflow);
  text += value < 0.0f ? '-' : ' ';
  if (AppendExactFixedForm(text, std::fabs(value))) return;
  const Decimal decimal = ToDecimal(std::fabs(static_cast<double>(value)));
  const int lastExponent = decimal.firstExponent - (decimal.count - 1);
  if (std::abs(lastExponent) <= kSignificantDigits && decimal.count + lastExponent <= kSignificantDigits) {
    AppendFixedForm(text, decimal.Digits(), lastExponent);
  } else {
    AppendExponentForm(text, decimal.Digits(), decimal.firstExponent);
  }
}

std::string NumberText(float value) {
  std::string text;
  AppendNumberText(text, value);
  return text;
}

std::string NumberItem(float value) { return NumberText(value) += ' '; }

}  // namespace pawnloft
