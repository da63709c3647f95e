#include "rating/rate_game.h"

#include <cmath>
#include <cstdlib>

#include "core/failure.h"
#include "core/numbers.h"

namespace pawnloft {
namespace {

constexpr double kDifferenceScale = 400;
constexpr double kMultiplier = 16;
constexpr int kFirstThreshold = 2200;
constexpr int kSecondThreshold = 2400;
constexpr int kSmallestChange = 2;

// Change of a rated player.  Both terms are rounded to single precision before
// they are added, which decides the rounding of some fractional shares.
std::int16_t RatedChange(std::int16_t rating1, std::int16_t rating2, float result) {
  float difference = static_cast<float>((static_cast<double>(rating2) - rating1) / kDifferenceScale);
  if (std::fabs(difference) > 1.0f) difference = difference > 0 ? 1.0f : -1.0f;
  const float score = static_cast<float>(2.0 * static_cast<double>(result) - 1.0);

  std::int16_t points = ToInteger16(kMultiplier * (static_cast<double>(score) + static_cast<double>(difference)));
  // Strong players move more slowly; each halving is rounded on its own.
  if (rating1 >= kFirstThreshold) points = ToInteger16(points / 2.0);
  if (rating1 >= kSecondThreshold) points = ToInteger16(points / 2.0);
  if (std::abs(points) < kSmallestChange) {
    points = static_cast<std::int16_t>(score > 0 ? kSmallestChange : score < 0 ? -kSmallestChange : 0);
  }
  return points;
}

}  // namespace

void RateGame(std::int16_t& rating1, std::int16_t& rating2, float result, std::int16_t& points) {
  InSection(0, [&] {
    if (result < 0.0f || result > 1.0f) return;
    const double share = result;

    if (rating1 == 0) {
      if (rating2 < 1) {
        const std::int16_t provisional1 = ToInteger16(1400 + 200 * share);
        const std::int16_t provisional2 = ToInteger16(1500 - (200 * share - 100));
        rating1 = provisional1;
        rating2 = provisional2;
      } else {
        rating1 = ToInteger16(rating2 + (800 * share - 400));
      }
      points = 0;
    } else if (rating2 == 0) {
      points = ToInteger16(4 * share - 2);
    } else {
      points = RatedChange(rating1, rating2, result);
    }
  });
}

}  // namespace pawnloft
