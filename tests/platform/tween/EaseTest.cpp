// The easing curves against their closed forms, their ends, and their names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/tween/Ease.h"

namespace mf {
namespace {

// One row of the table. The order of the values must match kTimes in the test below, since they
// are paired by index.
struct CurveCase {
  Ease ease;
  float at[4];  // the curve at t = 0.1, 0.25, 0.5, 0.8
};

// Worked out from the textbook closed forms (Back overshoot 1.70158, Elastic amplitude 1 with
// period 0.3, 0.45 for InOut; the bounce's four parabolas of 7.5625 and 2.75).
constexpr CurveCase kCurves[] = {
    {Ease::Linear, {0.1f, 0.25f, 0.5f, 0.8f}},
    {Ease::InQuad, {0.01f, 0.0625f, 0.25f, 0.64f}},
    {Ease::OutQuad, {0.19f, 0.4375f, 0.75f, 0.96f}},
    {Ease::InOutQuad, {0.02f, 0.125f, 0.5f, 0.92f}},
    {Ease::InCubic, {0.001f, 0.015625f, 0.125f, 0.512f}},
    {Ease::OutCubic, {0.271f, 0.578125f, 0.875f, 0.992f}},
    {Ease::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.968f}},
    {Ease::InQuart, {0.0001f, 0.00390625f, 0.0625f, 0.4096f}},
    {Ease::OutQuart, {0.3439f, 0.68359375f, 0.9375f, 0.9984f}},
    {Ease::InOutQuart, {0.0008f, 0.03125f, 0.5f, 0.9872f}},
    {Ease::InQuint, {1e-05f, 0.0009765625f, 0.03125f, 0.32768f}},
    {Ease::OutQuint, {0.40951f, 0.762695312f, 0.96875f, 0.99968f}},
    {Ease::InOutQuint, {0.00016f, 0.015625f, 0.5f, 0.99488f}},
    {Ease::InSine, {0.0123116594f, 0.0761204675f, 0.292893219f, 0.690983006f}},
    {Ease::OutSine, {0.156434465f, 0.382683432f, 0.707106781f, 0.951056516f}},
    {Ease::InOutSine, {0.0244717419f, 0.146446609f, 0.5f, 0.904508497f}},
    {Ease::InExpo, {0.001953125f, 0.00552427173f, 0.03125f, 0.25f}},
    {Ease::OutExpo, {0.5f, 0.823223305f, 0.96875f, 0.99609375f}},
    {Ease::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.9921875f}},
    {Ease::InCirc, {0.00501256289f, 0.0317541634f, 0.133974596f, 0.4f}},
    {Ease::OutCirc, {0.435889894f, 0.661437828f, 0.866025404f, 0.979795897f}},
    {Ease::InOutCirc, {0.0101020514f, 0.0669872981f, 0.5f, 0.958257569f}},
    {Ease::InBack, {-0.01431422f, -0.0641365625f, -0.0876975f, 0.29419776f}},
    {Ease::OutBack, {0.40882798f, 0.817409688f, 1.0876975f, 1.04645056f}},
    {Ease::InOutBack, {-0.037518552f, -0.0996818437f, 0.5f, 1.09255566f}},
    {Ease::InElastic, {0.001953125f, -0.00552427173f, -0.015625f, -0.125f}},
    {Ease::OutElastic, {1.25f, 0.911611652f, 1.015625f, 1.00195312f}},
    {Ease::InOutElastic, {0.000339156597f, 0.0119694444f, 0.5f, 1.00390625f}},
    {Ease::InBounce, {0.011875f, 0.02734375f, 0.234375f, 0.6975f}},
    {Ease::OutBounce, {0.075625f, 0.47265625f, 0.765625f, 0.94f}},
    {Ease::InOutBounce, {0.03f, 0.1171875f, 0.5f, 0.88625f}},
};

TEST(EaseTest, EveryCurveFollowsItsClosedForm) {
  constexpr float kTimes[] = {0.1f, 0.25f, 0.5f, 0.8f};
  std::set<Ease> covered;
  for (const CurveCase& c : kCurves) {
    covered.insert(c.ease);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(kTimes[i]));
      // The tolerance absorbs float rounding, as neighbouring floats just above 1 are about 1.2e-7
      // apart. It still catches a curve stuck at zero, because the smallest value in the table is
      // 1e-5, five times as much.
      EXPECT_NEAR(Evaluate(c.ease, kTimes[i]), c.at[i], 2e-6f);
    }
  }
  // A set counts a repeated row once, so a copied row cannot hide a curve that has none.
  EXPECT_EQ(covered.size(), AllEases().size()) << "a curve has no row in the table";
}

TEST(EaseTest, EveryCurveStartsAndEndsExactlyAndClampsTimeOutsideTheRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Ease e : AllEases()) {
    SCOPED_TRACE(std::string(EaseName(e)));
    // Compared exactly, because some closed forms miss their ends. The raw InExpo, 2^(10t - 10),
    // gives about 0.00098 at 0 and needs its own case there.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
    // Comparisons with NaN are false, so a clamp that only asks whether t is below 0 or above 1
    // would let it through.
    EXPECT_EQ(Evaluate(e, nan), 0.0f);
    // Continuous into the ends: no curve jumps at its very first or last instant.
    EXPECT_NEAR(Evaluate(e, 0.999999f), 1.0f, 0.01f);
    // The tolerance has to allow for steep ends: one millionth after the start OutCirc is already
    // near 0.0014, and InExpo near 0.00098.
    EXPECT_NEAR(Evaluate(e, 0.000001f), 0.0f, 0.01f);
  }
}

TEST(EaseTest, NamesRoundTripIgnoringCaseAndUnknownNamesGiveNothing) {
  std::set<std::string> names;
  for (Ease e : AllEases()) {
    const std::string name(EaseName(e));
    names.insert(name);
    // EaseFromName returns an optional, and an empty one never equals a curve, so an unknown name
    // fails here too.
    EXPECT_EQ(EaseFromName(name), e) << name;
  }
  EXPECT_EQ(names.size(), AllEases().size()) << "two curves share a name";
  EXPECT_EQ(EaseFromName("OutCubic"), Ease::OutCubic);
  EXPECT_EQ(EaseFromName("outbounce"), Ease::OutBounce);
  EXPECT_EQ(EaseFromName("INOUTSINE"), Ease::InOutSine);
  // The whole name has to match: a missing direction, a trailing space, a hyphen or one letter too
  // many gives no curve instead of the nearest one.
  for (const char* bad : {"", "Cubic", "OutCubic ", "Out-Cubic", "OutCubicc"})
    EXPECT_FALSE(EaseFromName(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
}  // namespace mf
