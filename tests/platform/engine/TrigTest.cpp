// The engine's own trigonometry: close to the true values, the C library's special values, and
// the same bits on every platform (the recorded hash below holds in the native build and in
// the browser build under Node alike).
#include "platform/engine/Trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace mf {
namespace {

uint32_t Bits(float pValue) {
  uint32_t bits;
  std::memcpy(&bits, &pValue, sizeof bits);
  return bits;
}

// How many floats lie between a and b.
int64_t UlpsApart(float a, float b) {
  auto ordered = [](float v) {
    int32_t i;
    std::memcpy(&i, &v, sizeof i);
    return i < 0 ? int64_t{INT32_MIN} - i : int64_t{i};
  };
  const int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

TEST(TrigTest, ValuesAreWithinOneFloatOfTheTrueOnes) {
  // The true value through the C library's double versions, rounded once: ours may differ from
  // it by one step at most, when the true value lies near halfway between two floats.
  for (int i = -200000; i <= 200000; ++i) {
    const float x = static_cast<float>(i) * 0.000731f;
    SCOPED_TRACE(x);
    ASSERT_LE(UlpsApart(Sin(x), static_cast<float>(std::sin(static_cast<double>(x)))), 1);
    ASSERT_LE(UlpsApart(Cos(x), static_cast<float>(std::cos(static_cast<double>(x)))), 1);
    const float y = static_cast<float>((i * 7919) % 20011 - 10005) * 0.01f;
    ASSERT_LE(UlpsApart(Atan2(y, x), static_cast<float>(std::atan2(static_cast<double>(y),
                                                                   static_cast<double>(x)))),
              1);
    const float s = static_cast<float>(i) / 200000.0f;
    ASSERT_LE(UlpsApart(Asin(s), static_cast<float>(std::asin(static_cast<double>(s)))), 1);
  }
}

TEST(TrigTest, SpecialValuesAreTheCLibrarysOnes) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float y, x;
  };
  const Case cases[] = {{0.0f, 1.0f}, {-0.0f, 1.0f}, {0.0f, -1.0f}, {-0.0f, -1.0f},
                        {0.0f, 0.0f}, {-0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, -0.0f},
                        {1.0f, 0.0f}, {-1.0f, 0.0f}, {inf, 1.0f},   {-inf, 1.0f},
                        {1.0f, inf},  {1.0f, -inf},  {-1.0f, -inf}, {inf, inf},
                        {inf, -inf},  {-inf, -inf},  {1.0f, 1.0f},  {-1.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + ", " + std::to_string(c.x));
    EXPECT_EQ(
        Bits(Atan2(c.y, c.x)),
        Bits(static_cast<float>(std::atan2(static_cast<double>(c.y), static_cast<double>(c.x)))));
  }
  EXPECT_TRUE(std::isnan(Atan2(nan, 1.0f)));
  EXPECT_TRUE(std::isnan(Atan2(1.0f, nan)));
  EXPECT_TRUE(std::isnan(Sin(inf)));
  EXPECT_TRUE(std::isnan(Cos(-inf)));
  EXPECT_TRUE(std::isnan(Sin(nan)));
  EXPECT_TRUE(std::isnan(Asin(1.0001f)));
  EXPECT_TRUE(std::isnan(Asin(nan)));
  EXPECT_EQ(Bits(Sin(-0.0f)), Bits(-0.0f));
  EXPECT_EQ(Cos(0.0f), 1.0f);
  EXPECT_EQ(Bits(Asin(-0.0f)), Bits(-0.0f));
  EXPECT_EQ(Asin(1.0f), static_cast<float>(std::asin(1.0)));
  EXPECT_EQ(Asin(-1.0f), static_cast<float>(std::asin(-1.0)));
}

constexpr uint64_t kTrigGridHash = 0x11d7fae073622744ull;

TEST(TrigTest, EveryPlatformGivesTheSameBits) {
  // FNV-1a over the results on a grid of turns and directions a game uses and beyond. Recorded
  // once; a platform or compiler that rounds differently fails here before it fails a battle.
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&](float pValue) {
    const uint32_t b = Bits(pValue);
    for (int i = 0; i < 4; ++i) {
      hash ^= (b >> (8 * i)) & 0xFFu;
      hash *= 1099511628211ull;
    }
  };
  for (int i = -50000; i <= 50000; ++i) {
    const float x = static_cast<float>(i) * 0.00377f;
    mix(Sin(x));
    mix(Cos(x));
    mix(Atan2(Sin(x * 1.3f), Cos(x * 0.7f)));
    mix(Asin(static_cast<float>(i) / 50000.0f));
  }
  EXPECT_EQ(hash, kTrigGridHash) << std::hex << hash;
}

}  // namespace
}  // namespace mf
