/*
 * Checks the conversions between text and numbers and the narrowing of doubles to smaller types.
 * LeadingNumber takes what it can from the front of a text and falls back to 0, while WholeNumber
 * refuses a text that holds anything besides one number and blanks. The narrowing functions round
 * first and judge the range afterwards, which decides the cases right at the limits.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "core/failure.h"
#include "support/failures.h"

namespace pawnloft {
namespace {

struct ReadCase {
  const char* text;
  double value;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class LeadingNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(LeadingNumberTest, TakesTheNumberTheTextBeginsWith) {
  EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().value);
}

// The sign must touch the number, so "- 3" gives 0. An exponent mark without digits is ignored, so
// "1E+" is 1. A zero mantissa stays 0 however large its exponent is.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumberTest,
    testing::Values(ReadCase{"", 0}, ReadCase{"abc", 0}, ReadCase{"1500", 1500}, ReadCase{" 1500 ", 1500},
                    ReadCase{"\t\n 12.5", 12.5}, ReadCase{".5", 0.5}, ReadCase{"-3", -3}, ReadCase{"+4", 4},
                    ReadCase{"7abc", 7}, ReadCase{"1.5E3", 1500}, ReadCase{"2e-2", 0.02},
                    ReadCase{"1E", 1}, ReadCase{"1E+", 1}, ReadCase{"5.", 5}, ReadCase{".", 0},
                    ReadCase{"-", 0}, ReadCase{"- 3", 0}, ReadCase{"1,5", 1}, ReadCase{"1 2", 1},
                    ReadCase{":", 0}, ReadCase{"1e-400", 0}, ReadCase{"0.000e999", 0}));

TEST(LeadingNumber, HugeMagnitudesBecomeInfinite) {
  EXPECT_EQ(LeadingNumber("1e400"), HUGE_VAL);
  EXPECT_EQ(LeadingNumber(std::string(400, '9')), HUGE_VAL);
  EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(LeadingNumber("-1e99999999999999999999"), -HUGE_VAL);
  // Exponents at the very limits of a 64-bit integer.
  EXPECT_EQ(LeadingNumber("9223372036854775807E9223372036854775807"), HUGE_VAL);
  // The exponent is the lowest 64-bit value, so a parser that subtracts even one more from it
  // would overflow.
  EXPECT_EQ(LeadingNumber("92233720368547758070E-9223372036854775808"), 0.0);
}

// Short numbers take a quick path and long ones the general conversion;
// both must give the double nearest to the decimal value.
TEST(LeadingNumber, GivesTheNearestDouble) {
  // 9007199254740993 is 2^53 + 1, half-way between two doubles, and goes to the even one below.
  // 1e22 is the last power of ten that a double holds exactly; 1e23 must already be rounded.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"0.1", 0.1},
               {"4.35", 4.35},
               {"2.5e-3", 2.5e-3},
               {"1e22", 1e22},
               {"1e23", 1e23},
               {"1.5E-30", 1.5e-30},
               {"9007199254740993", 9007199254740992.0},
               {"123456789012345678901", 123456789012345678901.0},
               {"1.0000000000000000000001", 1.0},
               {"0000000000000000000000012.5", 12.5},
               {"1.7976931348623157e308", DBL_MAX}};
  // Compares exactly, since EXPECT_DOUBLE_EQ would let a result a few units off pass.
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-8.5), -8);
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1500.5), 1500);
  EXPECT_EQ(RoundHalfEven(1501.5), 1502);
  EXPECT_EQ(RoundHalfEven(-0.4), 0);
}

// Gives the error number of the failure, or 0 if the conversion succeeds.
int OverflowOf(double value) { return testing_support::ErrorNumberOf([&] { ToInteger16(value); }).value_or(0); }

// Halves go to the even neighbour before the range is checked: -32768.5 becomes -32768 and fits,
// while 32767.5 becomes 32768 and does not.
TEST(ToInteger16, KeepsTheSixteenBitRange) {
  EXPECT_EQ(ToInteger16(32767.4), 32767);
  EXPECT_EQ(ToInteger16(-32768.5), -32768);
  EXPECT_EQ(OverflowOf(32767.5), 6);
  EXPECT_EQ(OverflowOf(-32768.6), 6);
  EXPECT_EQ(OverflowOf(1e10), 6);
  EXPECT_EQ(OverflowOf(HUGE_VAL), 6);
  EXPECT_EQ(OverflowOf(std::nan("")), 6);
}

TEST(ToSingle, RefusesWhatSinglePrecisionCannotHold) {
  EXPECT_EQ(ToSingle(1e38), 1e38f);
  // The largest single, in as many digits as it takes to name it.
  EXPECT_EQ(ToSingle(3.4028235e38), FLT_MAX);
  EXPECT_EQ(ToSingle(-3.4028235e38), -FLT_MAX);
  // Exactly half-way between FLT_MAX, 0x1.fffffep+127, and 2^128; the tie goes to the even side,
  // which is 2^128.
  EXPECT_THROW(ToSingle(0x1.ffffffp+127), Failure);  // rounds to infinity
  EXPECT_THROW(ToSingle(1e39), Failure);
  EXPECT_THROW(ToSingle(-HUGE_VAL), Failure);
  EXPECT_THROW(ToSingle(std::nan("")), Failure);
}

TEST(IntegerPart, RoundsDown) {
  EXPECT_EQ(IntegerPart(2.7), 2);
  // Cutting off the fraction would give -2 here.
  EXPECT_EQ(IntegerPart(-2.1), -3);
}

}  // namespace
}  // namespace pawnloft

namespace pawnloft {
namespace {

// Fractions and exponents are accepted too. Empty and blank texts give no value, where
// LeadingNumber would give 0.
TEST(WholeNumber, AcceptsANumberStandingAlone) {
  EXPECT_EQ(WholeNumber(" 1500 "), 1500.0);
  EXPECT_EQ(WholeNumber("-3"), -3.0);
  EXPECT_EQ(WholeNumber(" .5\t"), 0.5);
  EXPECT_EQ(WholeNumber(" 1E+07 "), 1e7);
  EXPECT_EQ(WholeNumber(""), std::nullopt);
  EXPECT_EQ(WholeNumber("   "), std::nullopt);
  EXPECT_EQ(WholeNumber("12x"), std::nullopt);
  EXPECT_EQ(WholeNumber("Smith, John"), std::nullopt);
  EXPECT_EQ(WholeNumber("1 2"), std::nullopt);
}

}  // namespace
}  // namespace pawnloft
