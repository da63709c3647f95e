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
  std::string digits;     // d1..dk, no trailing zeros, at least one digit
  int firstExponent = 0;  // power of ten of d1
};

// Rounds |value| to 7 significant digits from the exact binary value, so
// carries such as 9999999.5 -> 1E+07 come out right.
Decimal ToDecimal(double magnitude) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                     kSignificantDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = text.find('e');
  Decimal decimal;
  for (const char c : text.substr(0, e)) {
    if (c != '.') decimal.digits += c;
  }
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  std::string_view exponent = text.substr(e + 1);
  if (exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.firstExponent);
  return decimal;
}

std::string FixedForm(const std::string& digits, int lastExponent) {
  const int k = static_cast<int>(digits.size());
  const int integerDigits = k + lastExponent;
  std::string text;
  if (integerDigits <= 0) {
    text.append(".").append(static_cast<std::size_t>(-integerDigits), '0').append(digits);
  } else if (lastExponent >= 0) {
    text.append(digits).append(static_cast<std::size_t>(lastExponent), '0');
  } else {
    const auto split = static_cast<std::size_t>(integerDigits);
    text.append(digits, 0, split).append(".").append(digits, split);
  }
  return text;
}

std::string ExponentForm(const std::string& digits, int firstExponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text.append(".").append(digits, 1);
  const int magnitude = std::abs(firstExponent);
  text.append(firstExponent < 0 ? "E-" : "E+");
  if (magnitude < 10) text += '0';
  return text.append(std::to_string(magnitude));
}

}  // namespace

std::string NumberText(float value) {
  if (value == 0.0f) return " 0";
  // Single precision's infinities and NaN have no number text; the program
  // takes them for an overflow wherever they come from.
  if (!std::isfinite(value)) Fail(error::kOverflow);
  std::string text(1, value < 0.0f ? '-' : ' ');
  // Whole numbers below 10^7 (ratings, games, counts) are their own digits;
  // they skip the rounding to seven significant digits.
  if (const float magnitude = std::fabs(value); magnitude < kSevenDigitLimit && std::trunc(magnitude) == magnitude) {
    char digits[kSignificantDigits];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), static_cast<long>(magnitude));
    return text.append(std::begin(digits), written.ptr);
  }
  const Decimal decimal = ToDecimal(std::fabs(static_cast<double>(value)));
  const int k = static_cast<int>(decimal.digits.size());
  const int lastExponent = decimal.firstExponent - (k - 1);
  if (std::abs(lastExponent) <= kSignificantDigits && k + lastExponent <= kSignificantDigits) {
    return text += FixedForm(decimal.digits, lastExponent);
  }
  return text += ExponentForm(decimal.digits, decimal.firstExponent);
}

std::string NumberItem(float value) { return NumberText(value) += ' '; }

}  // namespace pawnloft
