// Box2D's own profile timers are replaced by ours, which read no clock: a busy step leaves the
// library's profile at 0, and a timer of its own reads 0 however long it runs. Were the
// library's definitions the ones in use, both would read the time that passed.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

class Box2DTimerTest : public test::EngineTest {};

TEST_F(Box2DTimerTest, TheLibrarysTimerReadsNoClock) {
  b2Timer timer;
  // Well past the timer's resolution (a microsecond): the library's own would read it.
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
  timer.Reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
}

TEST_F(Box2DTimerTest, ABusyStepLeavesTheProfileAtZero) {
  // The physics world's own step runs in this program, so its definitions are the ones linked.
  const test::TestBody ours = test::MakeBody("Body", {0, 0, 0}, nullptr);
  engine().Get<PhysicsWorld>().Step(0.02f);
  ASSERT_TRUE(ours.body->HasBody());

  // A crowd of overlapping circles driven into each other: hundreds of contacts, several
  // milliseconds of solving over the steps.
  b2World world(b2Vec2(0, 0));
  for (int i = 0; i < 600; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(static_cast<float>(i % 25) * 0.8f, static_cast<float>(i / 25) * 0.8f);
    def.linearVelocity.Set(i % 2 ? 1.0f : -1.0f, 0);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
  }
  for (int i = 0; i < 20; ++i) world.Step(0.02f, 8, 3);
  ASSERT_GT(world.GetContactCount(), 500);
  const b2Profile& profile = world.GetProfile();
  EXPECT_EQ(profile.step, 0.0f);
  EXPECT_EQ(profile.collide, 0.0f);
  EXPECT_EQ(profile.solve, 0.0f);
  EXPECT_EQ(profile.solveInit, 0.0f);
  EXPECT_EQ(profile.solveVelocity, 0.0f);
  EXPECT_EQ(profile.solvePosition, 0.0f);
  EXPECT_EQ(profile.broadphase, 0.0f);
}

}  // namespace
}  // namespace mf
