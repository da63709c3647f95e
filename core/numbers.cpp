#include "core/numbers.h"

#include <cfloat>
#include <algorithm>
#include <charconv>
#include <cmath>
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
    long exponent = 0;
    if (std::from_chars(digits, token.data() + token.size(), exponent).ec != std::errc()) {
      exponent = *digits == '-' ? -1'000'000 : 1'000'000;
    }
    order += exponent;
  }
  return order;
}

// Parses the leading number of `text`; `length` is how many characters it took
// (0 when there is no number).
double ParseLeadingNumber(std::string_view text, std::size_t& length) {
  length = 0;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::string token;
  bool anyDigit = false;
  while (i < text.size() && IsDigit(text[i])) token += text[i++], anyDigit = true;
  if (i < text.size() && text[i] == '.') {
    token += text[i++];
    while (i < text.size() && IsDigit(text[i])) token += text[i++], anyDigit = true;
  }
  if (!anyDigit) return 0.0;
  length = i;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
      token += exponent;
      length = j;
    }
  }

  double value = 0.0;
  const auto [end, status] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (status == std::errc::result_out_of_range) value = OrderOfMagnitude(token) > 0 ? HUGE_VAL : 0.0;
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
  const auto rest = line.substr(length).find_first_not_of(" \t");
  if (rest != std::string_view::npos) return std::nullopt;
  return value;
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

std::int16_t ToInteger16(double value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) Fail(error::kOverflow);
  return static_cast<std::int16_t>(rounded);
}

float ToSingle(double value) {
  if (!(std::fabs(value) <= static_cast<double>(FLT_MAX))) Fail(error::kOverflow);
  return static_cast<float>(value);
}

double IntegerPart(double value) { return std::floor(value); }

}  // namespace pawnloft
