/*
 * Checks the text that NumberText forms from a single-precision value, and that NumberItem gives
 * the same text with one space after it. The tables run one parameterised test over plain
 * notation, exponent notation, rounding carries and the smallest magnitudes. Values that have no
 * digits, the infinities and NaN, must fail with an overflow error instead of giving text.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/failure.h"
#include "support/failures.h"

namespace pawnloft {
namespace {

// The value is a float, so each literal is rounded to single precision before the conversion sees
// it.
struct NumberCase {
  float value;
  const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, FormsTheTextOfTheValue) {
  EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
  // The std::string is needed because two character pointers cannot be added.
  EXPECT_EQ(NumberItem(GetParam().value), std::string(GetParam().text) + " ");
}

// A blank or a minus sign comes first, and no zero stands before the point. At most seven digits
// are shown, so 1234567.5 gives 1234568. Small values stay plain while seven decimals suffice:
// .0078125 does, but 0.00390625 needs eight and becomes 3.90625E-03.
INSTANTIATE_TEST_SUITE_P(
    Fixed, NumberTextTest,
    testing::Values(NumberCase{0.0f, " 0"}, NumberCase{-0.0f, " 0"}, NumberCase{1500.0f, " 1500"},
                    NumberCase{12.5f, " 12.5"}, NumberCase{0.5f, " .5"}, NumberCase{0.0625f, " .0625"},
                    NumberCase{-3.0f, "-3"}, NumberCase{42.0f, " 42"}, NumberCase{-7.0f, "-7"},
                    NumberCase{32767.0f, " 32767"}, NumberCase{-32768.0f, "-32768"},
                    NumberCase{1.0f / 3.0f, " .3333333"}, NumberCase{2.0f / 3.0f, " .6666667"},
                    NumberCase{0.6f, " .6"}, NumberCase{-0.25f, "-.25"}, NumberCase{1234567.0f, " 1234567"},
                    NumberCase{9999999.0f, " 9999999"}, NumberCase{1e-7f, " .0000001"},
                    NumberCase{1.5e-7f, " 1.5E-07"}, NumberCase{0.1f, " .1"}, NumberCase{100.25f, " 100.25"},
                    NumberCase{1600.0f, " 1600"}, NumberCase{2.5f, " 2.5"}, NumberCase{3.14159274f, " 3.141593"},
                    NumberCase{0.0078125f, " .0078125"}, NumberCase{123456.5f, " 123456.5"},
                    NumberCase{-1234.125f, "-1234.125"}, NumberCase{1234567.5f, " 1234568"},
                    NumberCase{0.00390625f, " 3.90625E-03"}));

// From 10000000 upwards the whole part would need eight digits, so the exponent form takes over,
// with a sign and two exponent digits. 12345678 is rounded to seven digits as 1.234568E+07.
INSTANTIATE_TEST_SUITE_P(
    Exponent, NumberTextTest,
    testing::Values(NumberCase{1e7f, " 1E+07"}, NumberCase{12345678.0f, " 1.234568E+07"},
                    NumberCase{1e-8f, " 1E-08"}, NumberCase{-1.234567e12f, "-1.234567E+12"},
                    NumberCase{10000000.0f, " 1E+07"}, NumberCase{1.5e8f, " 1.5E+08"},
                    NumberCase{1.2345e-7f, " 1.2345E-07"}, NumberCase{FLT_MAX, " 3.402823E+38"},
                    NumberCase{-FLT_MAX, "-3.402823E+38"}, NumberCase{1e38f, " 1E+38"}));

// Rounding to 7 digits that carries into a new leading digit.
INSTANTIATE_TEST_SUITE_P(
    Carries, NumberTextTest,
    testing::Values(NumberCase{9999999.5f, " 1E+07"}, NumberCase{0.99999995f, " .9999999"},
                    NumberCase{1.2999999523f, " 1.3"}, NumberCase{129.99998474f, " 130"},
                    NumberCase{0.12999999523f, " .13"}, NumberCase{-3.9999997616f, "-4"},
                    NumberCase{1.99999988079f, " 2"}, NumberCase{999999.9375f, " 999999.9"}));

// The smallest denormal has a single significant bit, yet seven decimal digits of its exact value
// are still expected.
INSTANTIATE_TEST_SUITE_P(
    Denormals, NumberTextTest,
    testing::Values(NumberCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
                    NumberCase{FLT_MIN, " 1.175494E-38"}, NumberCase{-FLT_MIN / 2, "-5.877472E-39"}));

TEST(NumberText, InfinityAndNaNAreAnOverflow) {
  for (const float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()}) {
    // If nothing were thrown there would be no error number, and the comparison would fail.
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { NumberText(value); }), error::kOverflow) << value;
  }
}

}  // namespace
}  // namespace pawnloft
