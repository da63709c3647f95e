// The club's rating rule for one player and one game (or one match score
// given as a share of the point).
#pragma once

#include <cstdint>

namespace pawnloft {

// `rating1` is the player's rating and `rating2` the opponent's; 0 means
// unrated.  `result` is the player's share of the point, 0 to 1.  On return
// `points` holds the player's rating change, or 0 when the player was unrated
// and got a provisional rating in `rating1` instead; `rating2` is written only
// when both were unrated.  A share outside 0..1 leaves all four untouched.
// Failure 6 when a provisional rating does not fit 16 bits.
void RateGame(std::int16_t& rating1, std::int16_t& rating2, float result, std::int16_t& points);

}  // namespace pawnloft
