/*
 * Checks RateGame by passing it two ratings, the first player's share of the game and a points
 * variable, then comparing everything it may write: the points and both ratings. Table rows built
 * by two helpers, one for rated and one for unrated players, go through a single parameterised
 * test. Separate tests cover shares outside 0 to 1, which must leave the arguments as they were,
 * and calls that must end in an overflow failure.
 */
#include "rating/rate_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>

#include "core/failure.h"
#include "support/failures.h"

namespace pawnloft {
namespace {

// Points start at a value no case produces, so a case that writes 0 shows it.
constexpr std::int16_t kUntouched = 999;

// One call and its outcome. The points are the change for the side of rating1: 1500 beating 1600
// gives 20, and losing to it gives -12.
struct RateCase {
  std::int16_t rating1;
  std::int16_t rating2;
  float result;
  std::int16_t points;
  std::int16_t rating1After;
  std::int16_t rating2After;
};

// A rated player: both ratings stay as they are.
RateCase Rated(std::int16_t rating1, std::int16_t rating2, float result, std::int16_t points) {
  return {rating1, rating2, result, points, rating1, rating2};
}

// An unrated player: a provisional rating and no change.
RateCase Provisional(std::int16_t rating2, float result, std::int16_t rating1After, std::int16_t rating2After) {
  // The opponent's rating changes only when it is unrated too; the pair then lands evenly around
  // 1500, as in 1600 and 1400 after a win.
  return {0, rating2, result, 0, rating1After, rating2After};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RateCase; without it a failed case would be shown as raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.rating1 << " vs " << c.rating2 << " scoring " << c.result;
}

class RateGameTest : public testing::TestWithParam<RateCase> {};

TEST_P(RateGameTest, GivesTheChangeAndTheProvisionalRatings) {
  const RateCase& c = GetParam();
  // Copies are needed because RateGame writes through its arguments and the case is const.
  std::int16_t rating1 = c.rating1;
  std::int16_t rating2 = c.rating2;
  std::int16_t points = kUntouched;
  RateGame(rating1, rating2, c.result, points);
  EXPECT_EQ(points, c.points);
  EXPECT_EQ(rating1, c.rating1After);
  EXPECT_EQ(rating2, c.rating2After);
}

// Between two rated players the rows fit 32 x (result - 0.5) + 0.04 x (opponent - player),
// rounded. For 1500 beating 1600 that is 16 + 4 = 20. From 2200 the change is halved and from 2400
// quartered: 2250 beating 2200 gives 14 / 2 = 7, and 2450 beating 2400 gives 14 / 4 = 3.5, rounded
// to 4. A win or loss moves at least 2 points in the low rows, as when 1900 beats 1500.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, RateGameTest,
    testing::Values(Rated(1500, 1500, 1, 16), Rated(1500, 1500, 0, -16), Rated(1500, 1500, 0.5f, 0),
                    Rated(1600, 1500, 1, 12), Rated(1500, 1600, 1, 20), Rated(1500, 1600, 0, -12),
                    Rated(1500, 1600, 0.5f, 4), Rated(1500, 1530, 0.5f, 0), Rated(1500, 1480, 0.5f, 0),
                    Rated(1500, 1900, 1, 32), Rated(1500, 2000, 1, 32), Rated(1500, 2000, 0, -2),
                    Rated(1900, 1500, 1, 2), Rated(1900, 1500, 0, -32), Rated(1500, 1500, 0.75f, 8),
                    Rated(1500, 1500, 0.6f, 3), Rated(1500, 1500, 0.4f, -3), Rated(2199, 2199, 1, 16),
                    Rated(2200, 2200, 1, 8), Rated(2250, 2200, 1, 7), Rated(2250, 2166, 1, 6),
                    Rated(2250, 2230, 1, 8), Rated(2399, 2399, 1, 8), Rated(2400, 2400, 1, 4),
                    Rated(2450, 2400, 1, 4), Rated(2450, 2370, 0, -5), Rated(1500, 0, 1, 2),
                    Rated(1500, 0, 0.5f, 0), Rated(1500, 0, 0, -2), Provisional(1500, 1, 1900, 1500),
                    Provisional(1500, 0.5f, 1500, 1500), Provisional(1500, 0, 1100, 1500),
                    Provisional(0, 1, 1600, 1400), Provisional(0, 0.5f, 1500, 1500),
                    Provisional(0, 0, 1400, 1600)));

// Only the player's own rating decides the halvings.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, RateGameTest,
    testing::Values(Rated(2199, 2400, 1, 24), Rated(2200, 2000, 1, 4), Rated(2199, 2199, 0, -16),
                    Rated(2200, 2200, 0, -8), Rated(2399, 2399, 0, -8), Rated(2400, 2400, 0, -4),
                    Rated(2400, 2200, 1, 2), Rated(2400, 2600, 0.5f, 2)));

// Below 38 points apart a draw changes nothing; from 38 to 62 the smallest
// change applies; from 63 the formula gives 3.
INSTANTIATE_TEST_SUITE_P(
    Draws, RateGameTest,
    testing::Values(Rated(1500, 1537, 0.5f, 0), Rated(1537, 1500, 0.5f, 0), Rated(1500, 1538, 0.5f, 2),
                    Rated(1538, 1500, 0.5f, -2), Rated(1500, 1562, 0.5f, 2), Rated(1562, 1500, 0.5f, -2),
                    Rated(1500, 1563, 0.5f, 3), Rated(1563, 1500, 0.5f, -3)));

// A gap counts for at most 400 points. A draw of 1500 with 700 costs 0.04 x 400 = 16, the same as
// with 1100; uncapped it would cost 32. A favourite's win at the cap comes to 16 - 16 = 0, so the
// smallest change of 2 takes over.
INSTANTIATE_TEST_SUITE_P(
    CappedDifferences, RateGameTest,
    testing::Values(Rated(1500, 1900, 0, -2), Rated(1500, 2900, 0, -2), Rated(1900, 1500, 1, 2),
                    Rated(2900, 1500, 1, 2), Rated(1500, 1100, 0.5f, -16), Rated(1500, 700, 0.5f, -16),
                    Rated(1100, 1500, 0.5f, 16)));

// A negative rating counts as rated for the player and as unrated for an
// unrated player's opponent.
INSTANTIATE_TEST_SUITE_P(
    NegativeRatings, RateGameTest,
    testing::Values(Rated(100, -100, 0.5f, -8), Rated(-100, 100, 0.5f, 8), Rated(-100, -100, 1, 16),
                    Provisional(-50, 1, 1600, 1400), Provisional(-32768, 0.5f, 1500, 1500)));

// 4 x share - 2, a half going to the even neighbour; no smallest change.
INSTANTIATE_TEST_SUITE_P(
    SharesAgainstAnUnratedOpponent, RateGameTest,
    testing::Values(Rated(1500, 0, 0.875f, 2), Rated(1500, 0, 0.874f, 1), Rated(1500, 0, 0.626f, 1),
                    Rated(1500, 0, 0.625f, 0), Rated(1500, 0, 0.6f, 0), Rated(1500, 0, 0.375f, 0),
                    Rated(1500, 0, 0.374f, -1), Rated(1500, 0, 0.126f, -1), Rated(1500, 0, 0.125f, -2)));

// Provisional ratings are rounded a half to the even neighbour too.
INSTANTIATE_TEST_SUITE_P(
    FractionalProvisionalRatings, RateGameTest,
    testing::Values(Provisional(1500, 0.6f, 1580, 1500), Provisional(1500, 0.015625f, 1112, 1500),
                    Provisional(1500, 0.046875f, 1138, 1500), Provisional(0, 0.5625f, 1512, 1488),
                    Provisional(0, 1.0f / 3, 1467, 1533)));

TEST(RateGame, RefusesSharesOutsideZeroToOneAndWritesNothing) {
  const std::int16_t ratings[] = {0, 1500};
  // 1.0001 and -0.0001 lie just past the limits, so a check that rounds the share first would let
  // them through. Each share meets all four pairings of rated and unrated, since those take
  // different rules.
  for (const float share : {1.5f, 1.0001f, -0.0001f, -1.0f}) {
    for (const std::int16_t opponent : ratings) {
      for (const std::int16_t player : ratings) {
        std::int16_t rating1 = player;
        std::int16_t rating2 = opponent;
        std::int16_t points = kUntouched;
        RateGame(rating1, rating2, share, points);
        EXPECT_EQ(rating1, player) << share;
        EXPECT_EQ(rating2, opponent) << share;
        EXPECT_EQ(points, kUntouched) << share;
      }
    }
  }
}

// Gives the error number of the failure, or 0 when the call succeeds, so a test can state both
// outcomes in one form.
int FailureOf(std::int16_t rating1, std::int16_t rating2, float result) {
  std::int16_t points = kUntouched;
  // The namespace has to be spelled out: the function being defined has the same name and would
  // hide the helper.
  const auto failure = testing_support::FailureOf([&] { RateGame(rating1, rating2, result, points); });
  if (!failure) return 0;
  // EXPECT, not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns int.
  EXPECT_EQ(failure->Location(), 0);
  return failure->ErrorNumber();
}

TEST(RateGame, AProvisionalRatingBeyondSixteenBitsIsAnOverflow) {
  // A win over a rated opponent gives that rating plus 400: 32367 + 400 = 32767 is the largest
  // 16-bit value, and one point more overflows. The lowest opponent, -32768, counts as unrated, so
  // the draw gives 1500 and nothing overflows.
  EXPECT_EQ(FailureOf(0, 32367, 1), 0);
  EXPECT_EQ(FailureOf(0, 32368, 1), error::kOverflow);
  EXPECT_EQ(FailureOf(0, -32768, 0.5f), 0);
}

// Comparisons with NaN are false, so it is neither below 0 nor above 1 and is not refused quietly
// like other bad shares. The four calls cover each pairing of rated and unrated.
TEST(RateGame, AShareThatIsNotANumberIsAnOverflow) {
  const float notANumber = std::nanf("");
  EXPECT_EQ(FailureOf(1500, 1600, notANumber), error::kOverflow);
  EXPECT_EQ(FailureOf(1500, 0, notANumber), error::kOverflow);
  EXPECT_EQ(FailureOf(0, 1500, notANumber), error::kOverflow);
  EXPECT_EQ(FailureOf(0, 0, notANumber), error::kOverflow);
}

}  // namespace
}  // namespace pawnloft
