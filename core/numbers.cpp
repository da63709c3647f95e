#include "core/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/failure.h"

namespace pawnloft {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Power of ten of the first nonzero digit of a well-formed token; only asked
// for tokens that do not fit a double, so it is far from zero either way.
long OrderOfMagnitude(const std::string& token) {
  const auto e = token.find('e');
  const std::string mantissa = token.substr(0, e);
  const auto point = std::min(mantissa.find('.'), mantissa.size());
  const auto first = mantissa.find_first_of("123456789");
  long order = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
  if (e != std::string::npos) {
    const char* digits = token.data() + e + 1 + (token[e + 1] == '+');
    // Beyond a million the order of magnitude tells nothing more, and the
    // sum below stays far from the limits of long.
    constexpr long kFarOrder = 1'000'000;
    long exponent = 0;
    if (std::from_chars(digits, token.data() + token.size(), exponent).ec != std::errc()) {
      exponent = *digits == '-' ? -kFarOrder : kFarOrder;
    }
    order += std::clamp(exponent, -kFarOrder, kFarOrder);
  }
  return order;
}

// The digits of a number as one whole number and a power of ten.
struct DecimalDigits {
  std::uint64_t mantissa = 0;
  int significantDigits = 0;  // leading zeros not counted
  long exponent = 0;
};

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value in one correctly rounded step when both the mantissa and the
// power of ten are exact doubles, which covers every number the program
// writes itself; nothing otherwise.
std::optional<double> ExactValue(const DecimalDigits& decimal) {
  constexpr std::uint64_t kExactMantissaLimit = std::uint64_t{1} << 53;
  constexpr long kLastExactPower = static_cast<long>(kExactPowersOfTen.size()) - 1;
  if (decimal.significantDigits == 0) return 0.0;
  if (decimal.significantDigits > 19 || decimal.mantissa > kExactMantissaLimit) return std::nullopt;
  if (decimal.exponent < -kLastExactPower || decimal.exponent > kLastExactPower) return std::nullopt;
  const auto mantissa = static_cast<double>(decimal.mantissa);
  const double power = kExactPowersOfTen[static_cast<std::size_t>(std::labs(decimal.exponent))];
  return decimal.exponent < 0 ? mantissa / power : mantissa * power;
}

// The general case, for long mantissas and large exponents.
double ConvertedValue(std::string_view number) {
  double value = 0.0;
  const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (status != std::errc::result_out_of_range) return value;
  std::string token(number);
  std::replace(token.begin(), token.end(), 'E', 'e');
  return OrderOfMagnitude(token) > 0 ? HUGE_VAL : 0.0;
}

// Parses the leading number of `text`; `length` is how many characters it took
// (0 when there is no number).
double ParseLeadingNumber(std::string_view text, std::size_t& length) {
  length = 0;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  const std::size_t start = i;
  DecimalDigits decimal;
  bool anyDigit = false;
  const auto takeDigit = [&](char digit) {
    anyDigit = true;
    if (decimal.mantissa == 0 && digit == '0') return;
    if (++decimal.significantDigits <= 19) decimal.mantissa = decimal.mantissa * 10 + static_cast<unsigned>(digit - '0');
  };
  while (i < text.size() && IsDigit(text[i])) takeDigit(text[i++]);
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      takeDigit(text[i++]);
      --decimal.exponent;
    }
  }
  if (!anyDigit) return 0.0;
  length = i;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    const bool negativeExponent = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::int64_t exponent = 0;
    while (j < text.size() && IsDigit(text[j])) {
      exponent = std::min<std::int64_t>(exponent * 10 + (text[j++] - '0'), 1'000'000'000);
      length = j;
    }
    decimal.exponent += negativeExponent ? -exponent : exponent;
  }

  const std::optional<double> exact = ExactValue(decimal);
  const double value = exact ? *exact : ConvertedValue(text.substr(start, length - start));
  return negative ? -value : value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t length = 0;
  return ParseLeadingNumber(text, length);
}

std::optional<double> WholeNumber(std::string_view line) {
  std::size_t length = 0;
  const double value = ParseLeadingNumber(line, length);
  if (length == 0) return std::nullopt;
  for (const char c : line.substr(length)) {
    if (c != ' ' && c != '\t') return std::nullopt;
  }
  return value;
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

std::int16_t ToInteger16(double value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) Fail(error::kOverflow);
  return static_cast<std::int16_t>(rounded);
}

float ToSingle(double value) {
  // Less than half a step beyond the largest single still rounds down to
  // it, as 3.4028235E+38 (the largest single in nine digits) does.
  constexpr double kFirstBeyondSingle = 0x1.ffffffp+127;
  if (!(std::fabs(value) < kFirstBeyondSingle)) Fail(error::kOverflow);
  return static_cast<float>(value);
}

double IntegerPart(double value) { return std::floor(value); }

}  // namespace pawnloft
