#pragma once
// The one way a counter of the game grows: a sum held to its range instead of wrapping round.
// Every counter the game keeps (the player's level, purchase counts, the auto-merge stock, the
// login counts of the record and of the preferences, the coins and the coin display) adds
// through this, so a player at the top of a range stays there rather than starting again from
// the bottom (a win at level 2,147,483,647 once led to level -2,147,483,648, then to damage).
#include <algorithm>
#include <cstdint>
#include <limits>

namespace mf {

// pValue + pDelta, worked out without overflow and held to [pMin, pMax].
constexpr int64_t SaturatingAdd(int64_t pValue, int64_t pDelta, int64_t pMin, int64_t pMax) {
  int64_t sum = 0;
  if (__builtin_add_overflow(pValue, pDelta, &sum))
    sum = pDelta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return std::clamp(sum, pMin, pMax);
}

// The same for a 32-bit counter, held to the int range.
constexpr int32_t SaturatingAdd(int32_t pValue, int64_t pDelta) {
  return static_cast<int32_t>(SaturatingAdd(pValue, pDelta, std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max()));
}

}  // namespace mf
