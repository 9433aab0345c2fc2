// What the step leaves out for speed: bodies at rest fall asleep and stay asleep until asked to
// move, teleported or run into, and nothing the engine does each step wakes them needlessly;
// and the solver's passes, which trade how deep a pressed crowd sinks into itself for time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/modules/StandardModules.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

using test::MakeBody;

constexpr double kStep = 0.02;
// Box2D puts a body to sleep after half a second at rest: a second of steps is plenty.
constexpr int kStepsToSleep = 50;

class SleepTest : public test::EngineTest {
 protected:
  PhysicsWorld& Physics() { return engine().Get<PhysicsWorld>(); }
};

TEST_F(SleepTest, ABodyAtRestSleepsAskingForZeroKeepsItAsleepAndAVelocityWakesIt) {
  auto b = MakeBody("B", {1, 0, 2}, nullptr);
  EXPECT_FALSE(b.body->IsSleeping()) << "a new body starts awake";
  Frames(kStepsToSleep, kStep);
  ASSERT_TRUE(b.body->IsSleeping());
  EXPECT_EQ(Physics().AwakeBodyCount(), 0u);

  // What an attacking soldier asks for every step.
  for (int i = 0; i < 5; ++i) {
    b.body->SetVelocity({0, 0, 0});
    Frames(1, kStep);
    EXPECT_TRUE(b.body->IsSleeping()) << "step " << i;
  }
  EXPECT_EQ(b.object->GetTransform().Position(), (Vec3{1, 0, 2}));

  b.body->SetVelocity({2, 0, 0});
  EXPECT_FALSE(b.body->IsSleeping()) << "a velocity wakes it at once";
  Frames(1, kStep);
  EXPECT_NEAR(b.object->GetTransform().Position().x, 1.04f, 1e-5f);
  EXPECT_EQ(Physics().AwakeBodyCount(), 1u);
}

TEST_F(SleepTest, RestingBodiesUnderTurnedAndScaledParentsSleepAfterTheyMoved) {
  // The write-back goes through the parents' matrices; if the position read back there ever
  // differed from the one recorded, the next step would take it for code moving the body,
  // teleport it and wake it, and a crowd of soldiers would never sleep.
  GameObject* slot = GameObject::Create("Slot");
  slot->GetTransform().SetPosition({3.3f, 0.7f, -1.9f});
  slot->GetTransform().SetEulerAngles({0, 37, 0});
  slot->GetTransform().SetLocalScale({1.7f, 1.7f, 1.7f});
  GameObject* unit = GameObject::Create("Unit", &slot->GetTransform());
  unit->GetTransform().SetLocalPosition({0.3f, 0, 0.1f});
  unit->GetTransform().SetLocalEulerAngles({0, -11, 0});
  std::vector<test::TestBody> soldiers;
  for (int i = 0; i < 4; ++i)
    soldiers.push_back(MakeBody("S" + std::to_string(i), {3.0f * static_cast<float>(i), 0, 5},
                                nullptr, false, &unit->GetTransform()));
  for (auto& s : soldiers) s.body->SetVelocity({0.37f, 0, -0.91f});
  Frames(10, kStep);
  for (auto& s : soldiers) s.body->SetVelocity({0, 0, 0});
  Frames(kStepsToSleep, kStep);
  for (auto& s : soldiers) EXPECT_TRUE(s.body->IsSleeping()) << s.object->Name();
  std::vector<Vec3> asleep;
  for (auto& s : soldiers) asleep.push_back(s.object->GetTransform().Position());
  Frames(20, kStep);
  for (size_t i = 0; i < soldiers.size(); ++i) {
    EXPECT_TRUE(soldiers[i].body->IsSleeping());
    EXPECT_EQ(soldiers[i].object->GetTransform().Position(), asleep[i]);
  }
}

TEST_F(SleepTest, ATeleportOrABodyRunningIntoItWakesASleepingBody) {
  auto still = MakeBody("Still", {0, 0, 0}, nullptr);
  auto other = MakeBody("Other", {10, 0, 0}, nullptr);
  Frames(kStepsToSleep, kStep);
  ASSERT_TRUE(still.body->IsSleeping());
  ASSERT_TRUE(other.body->IsSleeping());

  // Moved by code: woken and placed, so that contacts at its new place are found.
  still.object->GetTransform().SetPosition({0, 0, 4});
  Frames(1, kStep);
  EXPECT_FALSE(still.body->IsSleeping());
  EXPECT_EQ(still.object->GetTransform().Position(), (Vec3{0, 0, 4}));
  Frames(kStepsToSleep, kStep);
  ASSERT_TRUE(still.body->IsSleeping());

  // Run into: the sleeper wakes and is pushed along.
  other.object->GetTransform().SetPosition({3, 0, 4});
  Frames(1, kStep);
  for (int i = 0; i < 60; ++i) {
    other.body->SetVelocity({-3, 0, 0});
    Frames(1, kStep);
  }
  EXPECT_FALSE(still.body->IsSleeping());
  EXPECT_LT(still.object->GetTransform().Position().x, -0.5f) << "pushed out of the way";
}

// A column of six circles (a unit's soldiers queued up behind each other) run into a kinematic
// wall, each asking for the same speed every step: how deep (as a fraction of the radius) the
// most pressed pair sinks in.
double DeepestSink(int pVelocityPasses, int pPositionPasses) {
  Engine engine(3);
  InstallStandardModules(engine);
  PhysicsWorld& physics = engine.Get<PhysicsWorld>();
  if (pVelocityPasses > 0) physics.SetSolverIterations(pVelocityPasses, pPositionPasses);
  constexpr int kColumn = 6;
  std::vector<test::TestBody> column;
  column.push_back(MakeBody("Wall", {0, 0, 0}, nullptr, true));
  for (int i = 1; i <= kColumn; ++i)
    column.push_back(MakeBody("C" + std::to_string(i), {-static_cast<float>(i), 0, 0}, nullptr));
  for (int f = 0; f < 100; ++f) {
    for (int i = 1; i <= kColumn; ++i) column[i].body->SetVelocity({3, 0, 0});
    engine.Tick(kStep);
  }
  double deepest = 0;
  for (int i = 0; i < kColumn; ++i) {
    const float gap = Length(column[i].object->GetTransform().Position() -
                             column[i + 1].object->GetTransform().Position());
    deepest = std::max(deepest, (1.0 - gap) / 0.5);
  }
  return deepest;
}

TEST_F(SleepTest, TheSolverPassesReachBox2DAndTheDefaultsKeepAPressedColumnApart) {
  EXPECT_EQ(Physics().VelocityIterations(), PhysicsWorld::kDefaultVelocityIterations);
  EXPECT_EQ(Physics().PositionIterations(), PhysicsWorld::kDefaultPositionIterations);
  const double withDefaults = DeepestSink(0, 0);
  const double withOne = DeepestSink(1, 1);
  const double withMore = DeepestSink(8, 3);
  // Circles that sink a tenth of their radius into each other would show on the battlefield.
  EXPECT_LT(withDefaults, 0.1);
  EXPECT_GT(withOne, withDefaults * 1.5) << "one pass each lets the column sink deeper";
  EXPECT_LE(withMore, withDefaults + 1e-3);
}

TEST_F(SleepTest, SolverPassesBelowOneAreRefused) {
  test::LogCapture log;
  Physics().SetSolverIterations(3, 1);
  for (auto [velocity, position] : {std::pair{0, 2}, {4, 0}, {-1, -1}}) {
    Physics().SetSolverIterations(velocity, position);
    EXPECT_EQ(Physics().VelocityIterations(), 3);
    EXPECT_EQ(Physics().PositionIterations(), 1);
  }
  const auto warnings = log.At(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("solver iterations 0 (velocity), 2 (position)"), std::string::npos)
      << warnings[0];
}

}  // namespace
}  // namespace mf
