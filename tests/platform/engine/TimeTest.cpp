// The frame clock: scaled and real deltas, fixed steps per frame, the random source.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

// Checks the frame clock by counting a component's fixed steps and reading the Time values after a
// set number of frames, and checks that the random source repeats itself for equal seeds. Time's
// functions take no engine and answer for the current one, so the fixed-step test builds a new
// engine for each case.
class StepCounter : public Component {
 public:
  int mSteps = 0;
  float mLastFixedDelta = 0;

 protected:
  void OnFixedStep() override {
    ++mSteps;
    mLastFixedDelta = Time::Delta();
  }
};

class TimeTest : public test::EngineTest {};

struct FixedCase {
  float scale;
  int frames;
  int expectedSteps;
};

TEST_F(TimeTest, FixedStepsPerFrameFollowTheScaledStep) {
  // The game sets the fixed step to scale x 0.02 s, so one real second always makes 50 steps,
  // except when the game is frozen.
  for (FixedCase c : {FixedCase{1, 60, 50}, FixedCase{2, 60, 50}, FixedCase{0, 60, 0},
                      FixedCase{1, 3, 2}, FixedCase{2, 120, 100}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", frames " << c.frames);
    mEngine.reset();
    mEngine = std::make_unique<Engine>(1);
    InstallStandardModules(*mEngine);
    auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
    Time::SetScale(c.scale);
    Time::SetFixedDelta(c.scale * 0.02f);
    Frames(c.frames);
    EXPECT_EQ(counter->mSteps, c.expectedSteps);
    if (c.expectedSteps > 0) {
      EXPECT_FLOAT_EQ(counter->mLastFixedDelta, c.scale * 0.02f);
    }
  }
}

TEST_F(TimeTest, NoFrameRunsMoreThanAFewSteps) {
  auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
  Frames(1, 5.0);  // a five-second stall
  EXPECT_LE(counter->mSteps, engine().GetTime().maxFixedStepsPerFrame);
  EXPECT_GT(counter->mSteps, 0);
}

TEST_F(TimeTest, ScaledAndRealDeltas) {
  Time::SetScale(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Time::Delta(), 0.5f / 60.0f);
  Frames(59);
  EXPECT_NEAR(Time::Now(), 0.5, 1e-6);
  EXPECT_NEAR(Time::UnscaledNow(), 1.0, 1e-6);
  EXPECT_EQ(Time::FrameCount(), 60);
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHold) {
  RandomSource a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    int x = a.Range(0, 15);
    EXPECT_EQ(x, b.Range(0, 15));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 15);
    float f = a.Value();
    EXPECT_EQ(f, b.Value());
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
    if (c.Range(0, 15) != x) differs = true;
  }
  EXPECT_TRUE(differs);
  // An empty or reversed range gives back its lower argument position, the first one: 5 for (5, 5)
  // and 7 for (7, 3).
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(7, 3), 7);
}

}  // namespace
}  // namespace mf
