// Bodies on the ground plane: velocity and time scale, kinematic bodies, teleports and the
// write-back into transforms, mass, shapes that follow their capsule, what makes a body at all,
// and repeatable runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "platform/physics/BoxCollider.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

using test::ContactEntry;
using test::MakeBody;
using test::Texts;

constexpr double kBodyStep = 0.02;

class BodyTest : public test::EngineTest {
 protected:
  PhysicsWorld& Physics() { return engine().Get<PhysicsWorld>(); }
  std::vector<ContactEntry> mJournal;
};

void ExpectNear(Vec3 pGot, Vec3 pWant, float pTolerance = 1e-4f) {
  EXPECT_NEAR(pGot.x, pWant.x, pTolerance);
  EXPECT_NEAR(pGot.y, pWant.y, pTolerance);
  EXPECT_NEAR(pGot.z, pWant.z, pTolerance);
}

TEST_F(BodyTest, VelocityMovesADynamicBodyByVelocityTimesTheStepOnTheGroundPlane) {
  auto b = MakeBody("B", {1, 2, 3}, nullptr);
  b.body->SetVelocity({3, 7, -1});  // the vertical part is dropped
  EXPECT_EQ(b.body->Velocity(), (Vec3{3, 0, -1}));
  Frames(10, kBodyStep);
  EXPECT_EQ(Physics().StepCount(), 10);
  Vec3 p = b.object->GetTransform().Position();
  ExpectNear(p, {1 + 10 * 0.02f * 3, 2, 3 - 10 * 0.02f * 1});
  EXPECT_EQ(p.y, 2.0f) << "world y is never touched";
  ExpectNear(b.body->Velocity(), {3, 0, -1});
}

TEST_F(BodyTest, AtTimeScaleTwoWithTheStepScaledTheSameTheBodyCoversTwiceTheDistancePerStep) {
  struct Run {
    float scale;
    float perStep;
    float perSecond;
  };
  auto run = [](float pScale) {
    Engine engine(1);
    InstallStandardModules(engine);
    Time::SetScale(pScale);
    Time::SetFixedDelta(0.02f * pScale);
    auto b = MakeBody("B", {0, 0, 0}, nullptr);
    b.body->SetVelocity({2, 0, 0});
    engine.Tick(kBodyStep);  // one fixed step of 0.02 x scale
    EXPECT_EQ(engine.Get<PhysicsWorld>().StepCount(), 1);
    Run r{pScale, b.object->GetTransform().Position().x, 0};
    for (int i = 0; i < 49; ++i) engine.Tick(kBodyStep);  // a second of real time: 50 steps
    EXPECT_EQ(engine.Get<PhysicsWorld>().StepCount(), 50);
    r.perSecond = b.object->GetTransform().Position().x;
    return r;
  };
  Run one = run(1);
  Run two = run(2);
  EXPECT_NEAR(one.perStep, 0.04f, 1e-5f);
  EXPECT_NEAR(two.perStep, 2 * one.perStep, 1e-5f);
  EXPECT_NEAR(two.perSecond, 2 * one.perSecond, 1e-4f);
}

TEST_F(BodyTest, AKinematicBodyKeepsItsVelocityForWhenItMovesAgain) {
  auto b = MakeBody("B", {0, 0, 0}, nullptr, true);
  b.body->SetVelocity({1, 0, 0});
  Frames(5, kBodyStep);
  EXPECT_EQ(b.object->GetTransform().Position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(b.body->Velocity(), (Vec3{1, 0, 0}));
  b.body->SetIsKinematic(false);
  Frames(5, kBodyStep);
  ExpectNear(b.object->GetTransform().Position(), {0.1f, 0, 0});
  // And back: it stops where it is, still knowing its velocity.
  b.body->SetIsKinematic(true);
  Frames(5, kBodyStep);
  ExpectNear(b.object->GetTransform().Position(), {0.1f, 0, 0});
  ExpectNear(b.body->Velocity(), {1, 0, 0});
}

TEST_F(BodyTest, ATransformMovedByCodeTeleportsItsBodyBeforeTheNextStep) {
  GameObject* unit = GameObject::Create("Unit");
  auto b = MakeBody("Soldier", {0, 0, 0}, nullptr, false, &unit->GetTransform());
  b.body->SetVelocity({1, 0, 0});
  Frames(1, kBodyStep);
  ExpectNear(b.object->GetTransform().Position(), {0.02f, 0, 0});

  // Moved itself, then moved with its parent: each time the next step starts from there.
  b.object->GetTransform().SetPosition({5, 1, 5});
  Frames(1, kBodyStep);
  ExpectNear(b.object->GetTransform().Position(), {5.02f, 1, 5});
  unit->GetTransform().SetPosition({0, 0, -10});
  Frames(1, kBodyStep);
  ExpectNear(b.object->GetTransform().Position(), {5.04f, 1, -5});

  // A kinematic body follows its dragged parent too, and touches what is where it lands.
  auto k = MakeBody("K", {0, 0, 0}, &mJournal, true, &unit->GetTransform());
  MakeBody("Other", {20, 0, 20}, &mJournal);
  Frames(1, kBodyStep);
  EXPECT_TRUE(mJournal.empty());
  unit->GetTransform().SetPosition({20, 0, 10.5f});  // K sits 10 ahead of its parent
  Frames(1, kBodyStep);
  EXPECT_EQ(Texts(mJournal).size(), 2u);
  (void)k;
}

TEST_F(BodyTest, TheStepWritesWorldXAndZBackThroughTurnedAndScaledParents) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform().SetPosition({10, 5, 10});
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  auto b = MakeBody("B", {10, 6, 10}, nullptr, false, &parent->GetTransform());
  b.body->SetVelocity({1, 0, 0});
  Frames(10, kBodyStep);
  ExpectNear(b.object->GetTransform().Position(), {10.2f, 6, 10});
  // In the parent's space (turned a quarter, doubled) a world step along x is a step along its
  // local z, halved.
  ExpectNear(b.object->GetTransform().LocalPosition(), {0, 0.5f, 0.1f});
  // Rotation stays with the transform: the body never turns it.
  b.object->GetTransform().SetEulerAngles({0, 30, 0});
  Quat before = b.object->GetTransform().Rotation();
  Frames(5, kBodyStep);
  EXPECT_EQ(b.object->GetTransform().Rotation(), before);
}

TEST_F(BodyTest, MassDecidesWhoPushesWhom) {
  // A perfectly plastic collision (no bounce): both end with the momentum shared out.
  struct Case {
    float movingMass;
    float restingMass;
  };
  for (Case c : {Case{10, 1}, Case{1, 10}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.movingMass << " into " << c.restingMass);
    mEngine.reset();
    mEngine = std::make_unique<Engine>(1);
    InstallStandardModules(*mEngine);
    auto moving = MakeBody("Moving", {-2, 0, 0}, nullptr);
    auto resting = MakeBody("Resting", {0, 0, 0}, nullptr);
    moving.body->SetMass(c.movingMass);
    resting.body->SetMass(c.restingMass);
    moving.body->SetVelocity({1, 0, 0});
    Frames(100, kBodyStep);
    const float shared = c.movingMass / (c.movingMass + c.restingMass);
    EXPECT_NEAR(resting.body->Velocity().x, shared, 0.02f);
    EXPECT_NEAR(moving.body->Velocity().x, shared, 0.02f);
  }
}

TEST_F(BodyTest, MassMustBeAboveZero) {
  auto b = MakeBody("B", {0, 0, 0}, nullptr);
  b.body->SetMass(3);
  test::LogCapture log;
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) b.body->SetMass(bad);
  EXPECT_EQ(b.body->Mass(), 3.0f);
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 4u);
}

TEST_F(BodyTest, ValuesBox2DCannotHoldNeverReachIt) {
  auto runner = MakeBody("Runner", {0, 0, 10}, nullptr);
  auto lost = MakeBody("Lost", {5, 0, 0}, nullptr);
  auto odd = MakeBody("Odd", {-5, 0, 0}, nullptr);
  runner.body->SetVelocity({1, 0, 0});
  test::LogCapture log;
  runner.body->SetVelocity({NAN, 0, 0});
  runner.body->SetVelocity({0, 0, INFINITY});
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 2u);
  EXPECT_EQ(runner.body->Velocity(), (Vec3{1, 0, 0})) << "the last good velocity stays";
  lost.object->GetTransform().SetPosition({INFINITY, 0, NAN});
  odd.capsule->SetRadius(NAN);
  MakeBody("Late", {NAN, 0, 0}, nullptr);  // starts at the origin
  Frames(10, kBodyStep);
  ExpectNear(runner.object->GetTransform().Position(), {0.2f, 0, 10});
  EXPECT_EQ(odd.object->GetTransform().Position(), (Vec3{-5, 0, 0}));
  // The others still step and still touch.
  auto probe = MakeBody("Probe", {0.2f, 0, 10.5f}, &mJournal);
  Frames(1, kBodyStep);
  EXPECT_FALSE(mJournal.empty());
  (void)probe;
}

TEST_F(BodyTest, TheCircleFollowsTheCapsulesRadiusAndTheTransformsScale) {
  // A unit popping in grows from scale 0; its soldiers' circles grow with it.
  MakeBody("A", {0, 0, 0}, &mJournal);
  auto b = MakeBody("B", {0.8f, 0, 0}, &mJournal);
  b.object->GetTransform().SetLocalScale({0, 0, 0});
  Frames(1, kBodyStep);
  EXPECT_TRUE(mJournal.empty()) << "a circle of radius 0 touches nothing";
  b.object->GetTransform().SetLocalScale({1, 1, 1});
  Frames(1, kBodyStep);
  EXPECT_EQ(Texts(mJournal).size(), 2u);
  // Smaller than the gap: 0.5 + 0.2 < 0.8.
  b.capsule->SetRadius(0.2f);
  Frames(1, kBodyStep);
  EXPECT_EQ(Texts(mJournal).size(), 4u);
  // A capsule lying along x is still its radius across on the ground, scaled by y and z.
  b.capsule->SetDirection(CapsuleCollider::kAxisX);
  b.object->GetTransform().SetLocalScale({1, 3, 1});  // radius 0.6
  Frames(1, kBodyStep);
  EXPECT_EQ(Texts(mJournal).size(), 6u);
}

TEST_F(BodyTest, OnlyTheFirstRigidbodyWithItsOwnCapsulesMakesABody) {
  struct Case {
    const char* what;
    bool rigidbody;
    bool secondRigidbody;
    bool capsule;
    bool box;
    size_t bodies;  // Box2D bodies of the object
    bool touches;   // a body overlapping it hears a contact
  };
  const std::vector<Case> cases = {
      {"rigid body and capsule", true, false, true, false, 1, true},
      {"capsule alone: ray casts only", false, false, true, false, 0, false},
      {"rigid body alone: it moves, touches nothing", true, false, false, false, 1, false},
      {"box beside a rigid body: ray casts only", true, false, false, true, 1, false},
      {"a second rigid body adds nothing", true, true, true, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mEngine.reset();
    mEngine = std::make_unique<Engine>(1);
    InstallStandardModules(*mEngine);
    mJournal.clear();
    MakeBody("Probe", {0.5f, 0, 0}, &mJournal);
    GameObject* go = GameObject::Create("Thing");
    if (c.rigidbody) go->AddComponent<Rigidbody>();
    if (c.secondRigidbody) {
      test::LogCapture log;
      go->AddComponent<Rigidbody>();
      EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
    }
    if (c.capsule) go->AddComponent<CapsuleCollider>();
    if (c.box) go->AddComponent<BoxCollider>();
    Frames(1, kBodyStep);
    EXPECT_EQ(Physics().BodyCount(), 1 + c.bodies);
    EXPECT_EQ(!mJournal.empty(), c.touches);
  }
}

TEST_F(BodyTest, DeactivationRemovesTheBodyAndActivationPutsItWhereTheTransformIsNow) {
  auto a = MakeBody("A", {0, 0, 0}, &mJournal);
  MakeBody("B", {0.8f, 0, 0}, &mJournal);
  MakeBody("C", {10.8f, 0, 0}, &mJournal);
  Frames(1, kBodyStep);
  ASSERT_EQ(mJournal.size(), 2u);
  a.object->SetActive(false);
  EXPECT_EQ(Physics().BodyCount(), 2u);
  Frames(1, kBodyStep);
  ASSERT_EQ(mJournal.size(), 2u) << "switched off, not pulled apart: nobody hears an end";
  a.object->GetTransform().SetPosition({10, 0, 0});
  a.object->SetActive(true);
  EXPECT_EQ(Physics().BodyCount(), 3u);
  Frames(1, kBodyStep);
  ASSERT_EQ(mJournal.size(), 4u);
  for (size_t i = 2; i < 4; ++i) EXPECT_NE(mJournal[i].text.find('C'), std::string::npos);
}

TEST_F(BodyTest, TheSameSceneRunsTheSameToTheBit) {
  // A crowd running at its centre, pushing and touching, its velocities set every step as
  // soldiers set theirs.
  struct Result {
    std::vector<Vec3> positions;
    std::vector<std::string> contacts;
  };
  auto run = [] {
    Engine engine(7);
    InstallStandardModules(engine);
    std::vector<ContactEntry> journal;
    std::vector<test::TestBody> crowd;
    for (int i = 0; i < 60; ++i) {
      float angle = static_cast<float>(i) * 0.37f;
      float radius = 3.0f + static_cast<float>(i % 7);
      crowd.push_back(MakeBody("S" + std::to_string(i),
                               {radius * std::cos(angle), 0, radius * std::sin(angle)}, &journal,
                               i % 11 == 0));
      crowd.back().body->SetMass(1.0f + static_cast<float>(i % 3));
    }
    auto* steer = GameObject::Create("Steer")->AddComponent<test::HookProbe>();
    steer->mOnFixedStep = [&] {
      for (auto& s : crowd) {
        Vec3 p = s.object->GetTransform().Position();
        s.body->SetVelocity(Normalize(Vec3{-p.x, 0, -p.z}) * 3.0f);
      }
    };
    for (int f = 0; f < 150; ++f) engine.Tick(1.0 / 60.0);
    Result r;
    for (auto& s : crowd) r.positions.push_back(s.object->GetTransform().Position());
    r.contacts = Texts(journal);
    return r;
  };
  Result first = run();
  Result second = run();
  ASSERT_EQ(first.positions.size(), second.positions.size());
  EXPECT_EQ(0, std::memcmp(first.positions.data(), second.positions.data(),
                           first.positions.size() * sizeof(Vec3)));
  EXPECT_EQ(first.contacts, second.contacts);
  EXPECT_GT(first.contacts.size(), 60u) << "the crowd did press together";
}

}  // namespace
}  // namespace mf
