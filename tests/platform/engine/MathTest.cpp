// Quat::Euler skips the sine and cosine of turns of exactly +0: the result must keep every bit
// of the three full turns multiplied, whichever angles are zero, and -0 must not be taken for +0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/engine/Math.h"

namespace {

using mf::Quat;
using mf::Vec3;

TEST(MathTest, EulerGivesTheBitsOfItsThreeTurnsWhicheverAnglesAreZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vec3 cases[] = {{0, 0, 0},        {0, 37.5f, 0},   {12.25f, 0, 0}, {0, 0, -80},
                        {-0.0f, 90, 0},   {0, 180, -0.0f}, {-0.0f, 0, 0},  {30, 0, -17},
                        {5, 271, 1e-30f}, {0, -720.5f, 0}, {0, nan, 0},    {1e-45f, 0, 0}};
  for (const Vec3& d : cases) {
    SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << ", " << d.z);
    const Quat want = Quat::AngleAxis(d.y, Vec3::Up()) * Quat::AngleAxis(d.x, Vec3::Right()) *
                      Quat::AngleAxis(d.z, Vec3::Forward());
    const Quat got = Quat::Euler(d);
    // Every bit, except a NaN's sign: WebAssembly leaves the sign of a NaN that arithmetic
    // makes to the machine, so the browser build may give either.
    auto same = [](float a, float b) {
      return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
    };
    EXPECT_TRUE(same(want.x, got.x) && same(want.y, got.y) && same(want.z, got.z) &&
                same(want.w, got.w))
        << got.x << " " << got.y << " " << got.z << " " << got.w << " against " << want.x << " "
        << want.y << " " << want.z << " " << want.w;
  }
}

}  // namespace
