// Contacts between bodies: queued inside Box2D's step, delivered after it to both sides, never
// to a component that is gone or going, never with a dangling other; the fixed-step loop around
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

using test::ContactEntry;
using test::MakeBody;
using test::Texts;
using Strings = std::vector<std::string>;

// One fixed step of 0.02 s per frame.
constexpr double kStep = 0.02;

class ContactTest : public test::EngineTest {
 protected:
  PhysicsWorld& Physics() { return engine().Get<PhysicsWorld>(); }
  test::HookProbe* Probe() { return GameObject::Create("Probe")->AddComponent<test::HookProbe>(); }
  // The two entries of one delivered pair: the first side, then the second, each naming the
  // other.
  static void ExpectMirroredPair(const std::vector<ContactEntry>& pJournal, size_t pAt,
                                 const std::string& pX, const std::string& pY, char pKind) {
    ASSERT_GE(pJournal.size(), pAt + 2);
    const std::string xy = pX + pKind + pY;
    const std::string yx = pY + pKind + pX;
    const std::string first = pJournal[pAt].text;
    EXPECT_TRUE(first == xy || first == yx) << first;
    EXPECT_EQ(pJournal[pAt + 1].text, first == xy ? yx : xy);
  }

  std::vector<ContactEntry> mJournal;
};

TEST_F(ContactTest, ContactsArriveAfterTheStepOnBothSidesBeginThenEnd) {
  MakeBody("A", {0, 0, 0}, &mJournal);
  auto b = MakeBody("B", {0.8f, 0, 0}, &mJournal);  // radii 0.5: they overlap
  int64_t stepsAtFixedHook = -1;
  Probe()->mOnFixedStep = [&] { stepsAtFixedHook = Physics().StepCount(); };

  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 2u);
  ExpectMirroredPair(mJournal, 0, "A", "B", '+');
  for (const ContactEntry& e : mJournal) {
    SCOPED_TRACE(e.text);
    EXPECT_FALSE(e.locked) << "heard inside Box2D's step";
    EXPECT_TRUE(e.inFixedStep);
    // After the step that follows the fixed-step hooks of the same fixed step.
    EXPECT_EQ(e.stepCount, stepsAtFixedHook + 1);
    EXPECT_TRUE(e.otherEnabled);
  }

  Frames(3, kStep);
  EXPECT_EQ(mJournal.size(), 2u) << "a lasting contact begins once";

  b.object->GetTransform().SetPosition({10, 0, 0});
  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 4u);
  ExpectMirroredPair(mJournal, 2, "A", "B", '-');
  EXPECT_EQ(mJournal[2].stepCount, stepsAtFixedHook + 1);
}

TEST_F(ContactTest, FixedStepsRunTheirHooksThenTheStepThenTheContactsAsOftenAsTheStepAsks) {
  // Two overlapping bodies; every fixed step switches B's capsule, so every step has exactly
  // one pair to deliver: a begin after a step with the capsule on, an end after one with it off.
  auto a = MakeBody("A", {0, 0, 0}, &mJournal);
  auto b = MakeBody("B", {0.5f, 0, 0}, nullptr);
  b.capsule->SetEnabled(false);
  Strings order;
  Probe()->mOnFixedStep = [&] {
    order.push_back("hooks@" + std::to_string(Physics().StepCount()));
    b.capsule->SetEnabled(!b.capsule->IsEnabled());
  };
  a.recorder->mOnContact = [&](Component&, bool pBegin) {
    order.push_back(std::string(pBegin ? "begin" : "end") + "@" +
                    std::to_string(Physics().StepCount()));
  };

  // Frames of 1/30 s with a step of 0.02 s: 1, 2, 2 steps, again and again.
  std::vector<int> perFrame;
  for (int i = 0; i < 30; ++i) {
    Frames(1, 1.0 / 30.0);
    perFrame.push_back(engine().GetTime().fixedStepsThisFrame);
  }
  for (size_t i = 0; i < perFrame.size(); ++i)
    EXPECT_EQ(perFrame[i], i % 3 == 0 ? 1 : 2) << "frame " << i;
  ASSERT_EQ(Physics().StepCount(), 50);
  ASSERT_EQ(order.size(), 100u);
  for (int step = 0; step < 50; ++step) {
    EXPECT_EQ(order[static_cast<size_t>(2 * step)], "hooks@" + std::to_string(step));
    EXPECT_EQ(order[static_cast<size_t>(2 * step + 1)],
              std::string(step % 2 == 0 ? "begin" : "end") + "@" + std::to_string(step + 1));
  }
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsAtTheNextDelivery) {
  auto a = MakeBody("A", {0, 0, 0}, &mJournal);
  MakeBody("B", {0.8f, 0, 0}, &mJournal);
  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 2u);

  // Outside a step: Box2D reports the end at once, and it waits for the next delivery.
  a.capsule->SetEnabled(false);
  EXPECT_EQ(Physics().QueuedContacts(), 1u);
  EXPECT_EQ(mJournal.size(), 2u);
  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 4u);
  ExpectMirroredPair(mJournal, 2, "A", "B", '-');
  for (size_t i = 2; i < 4; ++i) {
    EXPECT_TRUE(mJournal[i].inFixedStep);
    // B is handed A's capsule, switched off but whole; A's own capsule is B's.
    EXPECT_EQ(mJournal[i].otherEnabled, mJournal[i].text[0] == 'A');
  }
  Frames(2, kStep);
  EXPECT_EQ(mJournal.size(), 4u);

  a.capsule->SetEnabled(true);
  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 6u);
  ExpectMirroredPair(mJournal, 4, "A", "B", '+');
}

TEST_F(ContactTest, FreezingABodyEndsItsContactsOnceAndActivatingItBeginsThemAgain) {
  MakeBody("A", {0, 0, 0}, &mJournal);
  auto b = MakeBody("B", {0.8f, 0, 0}, &mJournal);
  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 2u);

  // What a soldier does when it dies.
  b.body->SetIsKinematic(true);
  b.capsule->SetEnabled(false);
  Frames(2, kStep);
  ASSERT_EQ(mJournal.size(), 4u);
  ExpectMirroredPair(mJournal, 2, "A", "B", '-');

  // And when a fight starts.
  b.body->SetIsKinematic(false);
  b.capsule->SetEnabled(true);
  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 6u);
  ExpectMirroredPair(mJournal, 4, "A", "B", '+');
}

TEST_F(ContactTest, KinematicBodiesStayPutYetTouchDynamicOnes) {
  auto k = MakeBody("K", {0, 0, 0}, &mJournal, true);
  auto d = MakeBody("D", {-3, 0, 0}, &mJournal);
  auto k2 = MakeBody("K2", {0.2f, 0, 0.5f}, &mJournal, true);  // overlaps K
  k.body->SetVelocity({1, 0, 0});  // kept, but it does not move a kinematic body
  d.body->SetVelocity({5, 0, 0});
  Frames(40, kStep);  // long enough to run 4 units
  EXPECT_EQ(k.object->GetTransform().Position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(k.body->Velocity(), (Vec3{1, 0, 0}));
  // D ran into K and was stopped there: neither passed through nor pushed it.
  const float dx = d.object->GetTransform().Position().x;
  EXPECT_LT(dx, -0.9f);
  EXPECT_GT(dx, -1.1f);
  Strings texts = Texts(mJournal);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "K+D"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "D+K"), texts.end());
  // Two kinematic bodies do not touch each other.
  for (const std::string& t : texts) EXPECT_EQ(t.find("K2"), std::string::npos) << t;
  (void)k2;
}

TEST_F(ContactTest, ABodyDestroyedByAFixedStepHookLeavesAtOnceAndHearsNothing) {
  auto a = MakeBody("A", {0, 0, 0}, &mJournal);
  MakeBody("B", {0.8f, 0, 0}, &mJournal);
  auto c = MakeBody("C", {10, 0, 0}, &mJournal);
  Frames(1, kStep);
  ASSERT_EQ(Texts(mJournal).size(), 2u);
  mJournal.clear();

  // Destroyed before the step in which C would begin to touch it: C hears nothing, B hears the
  // end of its contact while A can still be named, A itself hears nothing more.
  auto* probe = Probe();
  probe->mOnFixedStep = [&] {
    GameObject::Destroy(a.object);
    c.object->GetTransform().SetPosition({-0.3f, 0, 0.5f});  // on A, clear of B
    probe->mOnFixedStep = nullptr;
  };
  Frames(1, kStep);
  EXPECT_EQ(Texts(mJournal), (Strings{"B-A"}));
  EXPECT_EQ(Physics().BodyCount(), 2u);
  Frames(3, kStep);
  EXPECT_EQ(Texts(mJournal), (Strings{"B-A"}));
}

TEST_F(ContactTest, ABodyDestroyedByAnEarlierContactHookHearsNothingOfItsLaterPairs) {
  auto k = MakeBody("K", {0, 0, 0}, &mJournal);
  auto x = MakeBody("X", {0.8f, 0, 0}, &mJournal);
  auto v = MakeBody("V", {20, 0, 0}, &mJournal);
  auto y = MakeBody("Y", {30, 0, 0}, &mJournal);
  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 2u);  // K and X
  mJournal.clear();

  // In one fixed step, first (before the step) X's capsule goes off, queueing the end of K and
  // X; then the step begins V's contact with Y. K destroys V when it hears its end, so V must
  // not hear the begin queued behind it. Two steps this frame, so the next step is still in it.
  k.recorder->mOnContact = [&](Component&, bool pBegin) {
    if (!pBegin) GameObject::Destroy(v.object);
  };
  auto* probe = Probe();
  probe->mOnFixedStep = [&] {
    x.capsule->SetEnabled(false);
    y.object->GetTransform().SetPosition({20.5f, 0, 0});
    probe->mOnFixedStep = nullptr;
  };
  Frames(1, 2 * kStep);
  Strings texts = Texts(mJournal);
  ASSERT_EQ(texts.size(), 4u);
  ExpectMirroredPair(mJournal, 0, "K", "X", '-');
  // Y hears V come and, at the next step (V left the simulation), go.
  EXPECT_EQ(texts[2], "Y+V");
  EXPECT_EQ(texts[3], "Y-V");
  Frames(2, kStep);
  EXPECT_EQ(Texts(mJournal).size(), 4u);
}

TEST_F(ContactTest, APairWhoseColliderIsGoneIsDroppedNotDeliveredWithADanglingOther) {
  auto a = MakeBody("A", {0, 0, 0}, &mJournal);
  MakeBody("B", {0.8f, 0, 0}, &mJournal);
  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 2u);
  // Destroyed after the last step of the frame: its body goes with it at the end of the frame,
  // Box2D reports the end then, and by the next delivery A is gone.
  Probe()->mOnLateUpdate = [&] {
    if (a.object) GameObject::Destroy(a.object);
  };
  Frames(1, kStep);
  a.object = nullptr;
  EXPECT_EQ(Physics().QueuedContacts(), 1u);
  Frames(1, kStep);
  EXPECT_EQ(Physics().QueuedContacts(), 0u);
  EXPECT_EQ(mJournal.size(), 2u) << "B hears nothing of a collider that no longer exists";
}

TEST_F(ContactTest, ABodyMovedOutOfADoomedTreeComesBackAtTheNextStep) {
  GameObject* parent = GameObject::Create("Parent");
  auto a = MakeBody("A", {0, 0, 0}, &mJournal, false, &parent->GetTransform());
  MakeBody("B", {0.8f, 0, 0}, &mJournal);
  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 2u);
  auto* probe = Probe();
  probe->mOnFixedStep = [&] {
    GameObject::Destroy(parent);
    probe->mOnFixedStep = nullptr;
  };
  probe->mOnLateUpdate = [&] {
    a.object->GetTransform().SetParent(nullptr);
    probe->mOnLateUpdate = nullptr;
  };
  Frames(1, kStep);  // doomed: its contact ends, and A, going, hears nothing
  Frames(1, kStep);  // saved: it touches B again
  ASSERT_EQ(mJournal.size(), 5u);
  EXPECT_EQ(mJournal[2].text, "B-A");
  ExpectMirroredPair(mJournal, 3, "A", "B", '+');
  EXPECT_EQ(Physics().BodyCount(), 2u);
}

TEST_F(ContactTest, ACapsuleSwitchedOnWhileItsObjectIsDoomedCountsOnceTheObjectIsSaved) {
  GameObject* parent = GameObject::Create("Parent");
  auto a = MakeBody("A", {0, 0, 0}, &mJournal, false, &parent->GetTransform());
  MakeBody("B", {0.8f, 0, 0}, &mJournal);
  a.capsule->SetEnabled(false);
  Frames(1, kStep);
  ASSERT_TRUE(mJournal.empty());
  // Doomed, switched on and saved again before any step ran.
  auto* probe = Probe();
  probe->mOnUpdate = [&] {
    GameObject::Destroy(parent);
    a.capsule->SetEnabled(true);
    a.object->GetTransform().SetParent(nullptr);
    probe->mOnUpdate = nullptr;
  };
  Frames(1, kStep);
  ASSERT_EQ(mJournal.size(), 2u);
  ExpectMirroredPair(mJournal, 0, "A", "B", '+');
}

TEST_F(ContactTest, BodiesDestroyedAnywhereNeverLeaveBox2DPointingAtThem) {
  // Every way a body can go, each with partners touching it; the sanitizer build checks the
  // memory, the count checks that Box2D holds exactly the bodies still in the scene.
  enum class How {
    Update,
    FixedStep,
    ContactHook,
    LateUpdate,
    RigidbodyAlone,
    CapsuleAlone,
    Deactivate,
    SceneLoad
  };
  for (How how : {How::Update, How::FixedStep, How::ContactHook, How::LateUpdate,
                  How::RigidbodyAlone, How::CapsuleAlone, How::Deactivate, How::SceneLoad}) {
    SCOPED_TRACE(static_cast<int>(how));
    mEngine.reset();
    mEngine = std::make_unique<Engine>(1);
    mJournal.clear();
    SceneManager::Register("Empty", [] {});
    std::vector<test::TestBody> crowd;
    for (int i = 0; i < 6; ++i)
      crowd.push_back(
          MakeBody("S" + std::to_string(i), {0.3f * static_cast<float>(i), 0, 0}, &mJournal));
    Frames(1, kStep);
    Ref<GameObject> victim(crowd[2].object);
    auto kill = [&] {
      if (victim) GameObject::Destroy(victim.Get());
    };
    auto* probe = Probe();
    switch (how) {
      case How::Update: probe->mOnUpdate = kill; break;
      case How::FixedStep: probe->mOnFixedStep = kill; break;
      case How::ContactHook:
        // Both sides of every pair destroy each other on the first end they hear.
        for (auto& s : crowd) {
          s.recorder->mOnContact = [obj = s.object](Component& pOther, bool) {
            GameObject::Destroy(obj);
            GameObject::Destroy(&pOther.GetGameObject());
          };
        }
        crowd[0].object->GetTransform().SetPosition({50, 0, 0});
        break;
      case How::LateUpdate: probe->mOnLateUpdate = kill; break;
      case How::RigidbodyAlone: GameObject::Destroy(crowd[2].body); break;
      case How::CapsuleAlone: GameObject::Destroy(crowd[2].capsule); break;
      case How::Deactivate: victim->SetActive(false); break;
      case How::SceneLoad: SceneManager::LoadScene("Empty"); break;
    }
    Frames(3, 2 * kStep);
    size_t expected = 5;
    if (how == How::ContactHook) expected = 0;
    if (how == How::SceneLoad) expected = 0;
    if (how == How::CapsuleAlone) expected = 6;  // a body without a circle
    EXPECT_EQ(Physics().BodyCount(), expected);
    // Nobody ever heard of a collider that had already gone.
    for (const ContactEntry& e : mJournal) EXPECT_FALSE(e.locked);
  }
  // The engine goes with bodies still touching.
  mEngine.reset();
  mEngine = std::make_unique<Engine>(1);
  for (int i = 0; i < 4; ++i)
    MakeBody("T" + std::to_string(i), {0.2f * static_cast<float>(i), 0, 0}, &mJournal);
  Frames(1, kStep);
  mEngine.reset();
}

}  // namespace
}  // namespace mf
