// Reading numbers from any text, and the number text of any finite float.
// Input: the first four bytes are also taken as a float.
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "fuzz_check.h"

namespace pawnloft {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// Whether the whole text is a plain decimal number: sign, digits with a
// point, an exponent.  The C library reads those the same way.
bool IsPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t integerEnd = SkipDigits(text, i);
  std::size_t end = integerEnd;
  bool anyDigit = integerEnd > i;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fractionEnd = SkipDigits(text, end + 1);
    anyDigit = anyDigit || fractionEnd > end + 1;
    end = fractionEnd;
  }
  if (!anyDigit) return false;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t j = end + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t exponentEnd = SkipDigits(text, j);
    if (exponentEnd == j) return false;
    end = exponentEnd;
  }
  return end == text.size();
}

void CheckReading(std::string_view text) {
  const double value = LeadingNumber(text);
  if (IsPlainDecimal(text)) {
    const std::string terminated(text);
    const double expected = std::strtod(terminated.c_str(), nullptr);
    FUZZ_REQUIRE(value == expected || (std::isnan(value) && std::isnan(expected)));
    FUZZ_REQUIRE(WholeNumber(text) == std::optional<double>(value));
  }
  // Storing into 16 bits either keeps the value within a half or is an
  // overflow.
  try {
    const std::int16_t whole = ToInteger16(value);
    FUZZ_REQUIRE(std::fabs(static_cast<double>(whole) - value) <= 0.5);
  } catch (const Failure& failure) {
    FUZZ_REQUIRE(failure.ErrorNumber() == error::kOverflow);
  }
}

// The number text of a float reads back to the value rounded to 7
// significant digits (half a unit of the 7th digit, at most 5E-07 of the
// value) and then to single precision (at most 2^-24 more).  Seven digits do
// not always tell a single apart (1.0000004E+28 prints as 1E+28, which reads
// back as the single printed 9.999999E+27), but the text of what was read
// back reads back to it: a value saved and loaded again moves once at most.
void CheckText(float value) {
  if (!std::isfinite(value)) return;
  const std::string text = NumberText(value);
  FUZZ_REQUIRE(text[0] == ' ' || text[0] == '-');
  FUZZ_REQUIRE(NumberItem(value) == text + " ");
  const std::optional<double> read = WholeNumber(text);
  FUZZ_REQUIRE(read.has_value());
  const float back = ToSingle(*read);
  FUZZ_REQUIRE(ToSingle(WholeNumber(NumberText(back)).value_or(0)) == back);
  if (std::fabs(value) >= 1e-30f) {
    FUZZ_REQUIRE(std::fabs(static_cast<double>(back) - value) <= 5.6e-7 * std::fabs(static_cast<double>(value)));
  }
}

}  // namespace
}  // namespace pawnloft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnloft;
  CheckReading(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size >= sizeof(float)) {
    float value = 0;
    std::memcpy(&value, data, sizeof value);
    CheckText(value);
  }
  return 0;
}
