// The one saturating add the game's counters grow through: at either end of a range, and where
// the sum itself would leave 64 bits.
#include "platform/engine/Saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();

TEST(SaturatingTest, SumsStopAtTheEndsOfTheirRange) {
  struct Case {
    int64_t value, delta, min, max, sum;
  };
  for (const Case& c : {
           Case{5, 3, 0, 10, 8},
           Case{9, 1, 0, 10, 10},
           Case{10, 1, 0, 10, 10},
           Case{2, -5, 0, 10, 0},
           // The sum would leave 64 bits on the way: still the end of the range.
           Case{kMax64, kMax64, 0, 100, 100},
           Case{kMin64, kMin64, -100, 0, -100},
           Case{kMax64, 1, kMin64, kMax64, kMax64},
           Case{kMin64, -1, kMin64, kMax64, kMin64},
           Case{kMax64, kMin64, kMin64, kMax64, -1},
       }) {
    EXPECT_EQ(mf::SaturatingAdd(c.value, c.delta, c.min, c.max), c.sum)
        << c.value << " + " << c.delta << " in " << c.min << " .. " << c.max;
  }
}

TEST(SaturatingTest, ThirtyTwoBitCountersStayInsideTheIntRange) {
  struct Case {
    int32_t value;
    int64_t delta;
    int32_t sum;
  };
  for (const Case& c : {
           Case{kMax32 - 1, 1, kMax32},
           Case{kMax32, 1, kMax32},
           Case{kMax32, kMax64, kMax32},
           Case{kMin32, -1, kMin32},
           Case{kMin32, kMin64, kMin32},
           Case{kMax32, kMin32, -1},
           Case{0, int64_t{kMax32} + 1, kMax32},
       }) {
    EXPECT_EQ(mf::SaturatingAdd(c.value, c.delta), c.sum) << c.value << " + " << c.delta;
  }
}

}  // namespace
