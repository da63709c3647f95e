#include "core/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pawnloft {
namespace {

constexpr int kSignificantDigits = 7;

struct Decimal {
  std::string digits;  // d1..dk, no trailing zeros, at least one digit
  int firstExponent;   // power of ten of d1
};

// Rounds |value| to 7 significant digits; printf rounds from the exact
// binary value, so carries such as 9999999.5 -> 1E+07 come out right.
Decimal ToDecimal(double magnitude) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, magnitude);
  std::string text(buffer);
  const auto e = text.find('e');
  Decimal decimal;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') decimal.digits += text[i];
  }
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  decimal.firstExponent = std::atoi(text.c_str() + e + 1);
  return decimal;
}

std::string FixedForm(const std::string& digits, int lastExponent) {
  const int k = static_cast<int>(digits.size());
  const int integerDigits = k + lastExponent;
  if (integerDigits <= 0) return "." + std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
  if (lastExponent >= 0) return digits + std::string(static_cast<std::size_t>(lastExponent), '0');
  const auto split = static_cast<std::size_t>(integerDigits);
  return digits.substr(0, split) + "." + digits.substr(split);
}

std::string ExponentForm(const std::string& digits, int firstExponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", firstExponent < 0 ? '-' : '+', std::abs(firstExponent));
  return text + exponent;
}

}  // namespace

std::string NumberText(float value) {
  if (value == 0.0f) return " 0";
  const std::string sign = value < 0.0f ? "-" : " ";
  const Decimal decimal = ToDecimal(std::fabs(static_cast<double>(value)));
  const int k = static_cast<int>(decimal.digits.size());
  const int lastExponent = decimal.firstExponent - (k - 1);
  if (std::abs(lastExponent) <= kSignificantDigits && k + lastExponent <= kSignificantDigits) {
    return sign + FixedForm(decimal.digits, lastExponent);
  }
  return sign + ExponentForm(decimal.digits, decimal.firstExponent);
}

std::string NumberItem(float value) { return NumberText(value) + " "; }

}  // namespace pawnloft
