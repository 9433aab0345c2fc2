// Contacts between bodies: queued inside Box2D's step, delivered after it to both sides, never
// to a component that is gone or going, never with a dangling other, ended only by coming apart
// in a step (a body switched off ends its contacts silently); the fixed-step loop around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

using test::ContactEntry;
using test::MakeBody;
using test::Texts;
using Strings = std::vector<std::string>;

// One fixed step of 0.02 s per frame.
constexpr double kContactStep = 0.02;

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

  Frames(1, kContactStep);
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

  Frames(3, kContactStep);
  EXPECT_EQ(mJournal.size(), 2u) << "a lasting contact begins once";

  b.object->GetTransform().SetPosition({10, 0, 0});
  Frames(1, kContactStep);
  ASSERT_EQ(mJournal.size(), 4u);
  ExpectMirroredPair(mJournal, 2, "A", "B", '-');
  EXPECT_EQ(mJournal[2].stepCount, stepsAtFixedHook + 1);
}

TEST_F(ContactTest, FixedStepsRunTheirHooksThenTheStepThenTheContactsAsOftenAsTheStepAsks) {
  // A kinematic A and a body B that every fixed step moves onto A or away from it, so every step
  // has exactly one pair to deliver: a begin after a step that starts with B on A, an end after
  // one that starts with it away. Only coming apart in a step ends a contact for the hooks.
  auto a = MakeBody("A", {0, 0, 0}, &mJournal, true);
  auto b = MakeBody("B", {10, 0, 0}, nullptr);
  bool onA = false;
  Strings order;
  Probe()->mOnFixedStep = [&] {
    order.push_back("hooks@" + std::to_string(Physics().StepCount()));
    onA = !onA;
    b.object->GetTransform().SetPosition(onA ? Vec3{0.5f, 0, 0} : Vec3{10, 0, 0});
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

TEST_F(ContactTest, ABodySwitchedOffEndsItsContactsSilentlyOnlyComingApartInAStepIsHeard) {
  // A and B touch; then B is switched off in one of the ways a body can be, and two frames (one
  // step each) run; then, where it can be, B is switched back on where it was, and two more.
  // What both sides hear in those two steps, sorted ("A-B": A hears B's end, "B+A": B hears A's
  // begin); two more steps bring nothing.
  struct Case {
    const char* what;
    std::function<void(test::TestBody&)> off;
    std::function<void(test::TestBody&)> on;  // null: B never comes back
    Strings heardAfterOff;
  };
  const Strings none;
  const Strings begins = {"A+B", "B+A"};
  const std::vector<Case> cases = {
      {"collider disabled", [](test::TestBody& b) { b.capsule->SetEnabled(false); },
       [](test::TestBody& b) { b.capsule->SetEnabled(true); }, none},
      {"body disabled", [](test::TestBody& b) { b.body->SetEnabled(false); },
       [](test::TestBody& b) { b.body->SetEnabled(true); }, none},
      {"object deactivated", [](test::TestBody& b) { b.object->SetActive(false); },
       [](test::TestBody& b) { b.object->SetActive(true); }, none},
      {"object destroyed: its body leaves at the next step",
       [](test::TestBody& b) { GameObject::Destroy(b.object); }, nullptr, none},
      {"object destroyed after the frame's last step: its body leaves at the frame's end",
       [this](test::TestBody& b) {
         auto* probe = Probe();
         probe->mOnLateUpdate = [probe, victim = b.object] {
           GameObject::Destroy(victim);
           probe->mOnLateUpdate = nullptr;
         };
       },
       nullptr, none},
      // Box2D throws the contact away and finds it again, as the two still touch: a new begin
      // for a partner each side already holds, and no end.
      {"switched to kinematic", [](test::TestBody& b) { b.body->SetIsKinematic(true); },
       [](test::TestBody& b) { b.body->SetIsKinematic(false); }, begins},
      {"frozen (kinematic, collider disabled)",
       [](test::TestBody& b) {
         b.body->SetIsKinematic(true);
         b.capsule->SetEnabled(false);
       },
       [](test::TestBody& b) {
         b.body->SetIsKinematic(false);
         b.capsule->SetEnabled(true);
       },
       none},
      // The one loud case.
      {"moved apart, so they separate in a step",
       [](test::TestBody& b) {
         b.object->GetTransform().SetPosition({10, 0, 0});
       },
       [](test::TestBody& b) {
         b.object->GetTransform().SetPosition({0.8f, 0, 0});
       },
       {"A-B", "B-A"}},
  };
  auto heard = [&] {
    Strings texts = Texts(mJournal);
    std::sort(texts.begin(), texts.end());
    mJournal.clear();
    return texts;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mEngine.reset();
    mEngine = std::make_unique<Engine>(1);
    InstallStandardModules(*mEngine);
    mJournal.clear();
    MakeBody("A", {0, 0, 0}, &mJournal);
    auto b = MakeBody("B", {0.8f, 0, 0}, &mJournal);
    Frames(1, kContactStep);
    ASSERT_EQ(heard(), begins);

    c.off(b);
    EXPECT_EQ(Physics().QueuedContacts(), 0u) << "an end waits in the queue";
    Frames(2, kContactStep);
    EXPECT_EQ(heard(), c.heardAfterOff);
    Frames(2, kContactStep);
    EXPECT_EQ(heard(), none);
    if (!c.on) {
      EXPECT_EQ(Physics().BodyCount(), 1u);
      continue;
    }
    c.on(b);
    Frames(2, kContactStep);
    EXPECT_EQ(heard(), begins) << "touching again begins again, once, on both sides";
    Frames(2, kContactStep);
    EXPECT_EQ(heard(), none);
  }
}

TEST_F(ContactTest, AFrozenBodyStaysInItsPartnersListsUntilTheyLetGoOfIt) {
  // A partner list kept as the hooks' contract asks: a begin adds the other unless it is held
  // already, an end removes it; the order is the order of first touch.
  class TouchList : public Component {
   public:
    std::vector<std::string> Names() const {
      std::vector<std::string> out;
      for (const Ref<Component>& r : mTouching) out.push_back(r ? r->GetGameObject().Name() : "?");
      return out;
    }
    void Drop(const std::string& pName) {
      std::erase_if(mTouching, [&](const Ref<Component>& r) {
        return r && r->GetGameObject().Name() == pName;
      });
    }
    int mBegins = 0;

   protected:
    void OnContactBegin(Component& pOther) override {
      ++mBegins;
      auto held = std::find_if(mTouching.begin(), mTouching.end(),
                               [&](const Ref<Component>& r) { return r.Get() == &pOther; });
      if (held == mTouching.end()) mTouching.emplace_back(&pOther);
    }
    void OnContactEnd(Component& pOther) override {
      std::erase_if(mTouching, [&](const Ref<Component>& r) { return r.Get() == &pOther; });
    }

   private:
    std::vector<Ref<Component>> mTouching;
  };
  auto s = MakeBody("S", {0, 0, 0}, nullptr);
  auto* list = s.object->AddComponent<TouchList>();
  auto first = MakeBody("First", {0.8f, 0, 0}, nullptr);
  Frames(1, kContactStep);
  auto second = MakeBody("Second", {-0.8f, 0, 0}, nullptr);
  Frames(1, kContactStep);
  ASSERT_EQ(list->Names(), (Strings{"First", "Second"}));

  // The first one freezes as a body does when it is done for: it stays first in the list.
  first.body->SetIsKinematic(true);
  first.capsule->SetEnabled(false);
  Frames(5, kContactStep);
  EXPECT_EQ(list->Names(), (Strings{"First", "Second"}));
  EXPECT_EQ(list->mBegins, 2);

  // Switched back on while still held: its begin comes again, and the list keeps its order.
  first.body->SetIsKinematic(false);
  first.capsule->SetEnabled(true);
  Frames(1, kContactStep);
  EXPECT_EQ(list->mBegins, 3);
  EXPECT_EQ(list->Names(), (Strings{"First", "Second"}));

  // Frozen again and let go of by the list's owner, then back: now it comes last.
  first.body->SetIsKinematic(true);
  first.capsule->SetEnabled(false);
  Frames(1, kContactStep);
  list->Drop("First");
  first.body->SetIsKinematic(false);
  first.capsule->SetEnabled(true);
  Frames(1, kContactStep);
  EXPECT_EQ(list->Names(), (Strings{"Second", "First"}));
  (void)second;
}

TEST_F(ContactTest, WhatADeliveryHookSwitchesOffEndsNothingAndTheWaitingSideStillHears) {
  auto a = MakeBody("A", {0, 0, 0}, &mJournal);
  auto b = MakeBody("B", {0.8f, 0, 0}, &mJournal);
  // Whichever side hears the begin first switches B's capsule off: the other side still hears
  // the begin that was waiting for it, and nobody hears an end.
  auto off = [&](Component&, bool) { b.capsule->SetEnabled(false); };
  a.recorder->mOnContact = off;
  b.recorder->mOnContact = off;
  Frames(3, kContactStep);
  ASSERT_EQ(mJournal.size(), 2u);
  ExpectMirroredPair(mJournal, 0, "A", "B", '+');
  EXPECT_EQ(Physics().QueuedContacts(), 0u);
}

TEST_F(ContactTest, KinematicBodiesStayPutYetTouchDynamicOnes) {
  auto k = MakeBody("K", {0, 0, 0}, &mJournal, true);
  auto d = MakeBody("D", {-3, 0, 0}, &mJournal);
  auto k2 = MakeBody("K2", {0.2f, 0, 0.5f}, &mJournal, true);  // overlaps K
  k.body->SetVelocity({1, 0, 0});  // kept, but it does not move a kinematic body
  d.body->SetVelocity({5, 0, 0});
  Frames(40, kContactStep);  // long enough to run 4 units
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

TEST_F(ContactTest, ABodyDestroyedByAFixedStepHookLeavesAtOnceAndNobodyHearsOfIt) {
  auto a = MakeBody("A", {0, 0, 0}, &mJournal);
  MakeBody("B", {0.8f, 0, 0}, &mJournal);
  auto c = MakeBody("C", {10, 0, 0}, &mJournal);
  Frames(1, kContactStep);
  ASSERT_EQ(Texts(mJournal).size(), 2u);
  mJournal.clear();

  // Destroyed before the step in which C would begin to touch it: A leaves Box2D before that
  // step, so C never touches it, and B's contact with it ends silently.
  auto* probe = Probe();
  probe->mOnFixedStep = [&] {
    GameObject::Destroy(a.object);
    c.object->GetTransform().SetPosition({-0.3f, 0, 0.5f});  // on A, clear of B
    probe->mOnFixedStep = nullptr;
  };
  Frames(1, kContactStep);
  EXPECT_EQ(Physics().BodyCount(), 2u);
  Frames(3, kContactStep);
  EXPECT_EQ(Texts(mJournal), Strings{});
}

TEST_F(ContactTest, ABodyDestroyedByAnEarlierContactHookHearsNothingOfItsLaterPairs) {
  // V touches X and Y; both come apart from it in one step, so one delivery holds two pairs
  // with V. Every hook that hears of V destroys it: whichever side Box2D names first, V may hear
  // only the very first event of the delivery, never one after a hook destroyed it, while X and
  // Y (whole, not going) both hear their ends.
  auto v = MakeBody("V", {0, 0, 0}, &mJournal, true);  // kinematic: it holds its place
  auto x = MakeBody("X", {0.8f, 0, 0}, &mJournal);
  auto y = MakeBody("Y", {-0.8f, 0, 0}, &mJournal);
  Frames(1, kContactStep);
  ASSERT_EQ(mJournal.size(), 4u);
  mJournal.clear();
  for (auto* t : {&v, &x, &y})
    t->recorder->mOnContact = [&](Component&, bool) { GameObject::Destroy(v.object); };
  auto* probe = Probe();
  probe->mOnFixedStep = [&] {
    x.object->GetTransform().SetPosition({20, 0, 0});
    y.object->GetTransform().SetPosition({-20, 0, 0});
    probe->mOnFixedStep = nullptr;
  };
  Frames(1, kContactStep);
  Strings texts = Texts(mJournal);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "X-V"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Y-V"), texts.end());
  for (size_t i = 1; i < texts.size(); ++i) EXPECT_NE(texts[i][0], 'V') << texts[i];
  EXPECT_LE(texts.size(), 3u);
  Frames(2, kContactStep);
  EXPECT_EQ(Texts(mJournal), texts) << "V leaves silently";
}

TEST_F(ContactTest, APairWhoseColliderIsGoneIsDroppedNotDeliveredWithADanglingOther) {
  auto a = MakeBody("A", {0, 0, 0}, &mJournal);
  auto b = MakeBody("B", {0.8f, 0, 0}, &mJournal);
  Frames(1, kContactStep);
  ASSERT_EQ(mJournal.size(), 2u);
  // A step run by hand queues the end of A and B coming apart; before it is delivered, a frame
  // too short for a fixed step frees A.
  b.object->GetTransform().SetPosition({10, 0, 0});
  Physics().Step(kContactStep);
  ASSERT_EQ(Physics().QueuedContacts(), 1u);
  GameObject::Destroy(a.object);
  Frames(1, kContactStep / 4);
  ASSERT_EQ(engine().GetTime().fixedStepsThisFrame, 0);
  Physics().DeliverContacts(engine().GetWorld());
  EXPECT_EQ(Physics().QueuedContacts(), 0u);
  EXPECT_EQ(mJournal.size(), 2u) << "B hears nothing of a collider that no longer exists";
}

TEST_F(ContactTest, ABodyMovedOutOfADoomedTreeComesBackAtTheNextStep) {
  GameObject* parent = GameObject::Create("Parent");
  auto a = MakeBody("A", {0, 0, 0}, &mJournal, false, &parent->GetTransform());
  MakeBody("B", {0.8f, 0, 0}, &mJournal);
  Frames(1, kContactStep);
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
  Frames(1, kContactStep);  // doomed: it leaves Box2D, and its contact ends silently
  EXPECT_EQ(Physics().BodyCount(), 1u);
  Frames(1, kContactStep);  // saved: it touches B again, and both hear a new begin
  ASSERT_EQ(mJournal.size(), 4u);
  ExpectMirroredPair(mJournal, 2, "A", "B", '+');
  EXPECT_EQ(Physics().BodyCount(), 2u);
}

TEST_F(ContactTest, ACapsuleSwitchedOnWhileItsObjectIsDoomedCountsOnceTheObjectIsSaved) {
  GameObject* parent = GameObject::Create("Parent");
  auto a = MakeBody("A", {0, 0, 0}, &mJournal, false, &parent->GetTransform());
  MakeBody("B", {0.8f, 0, 0}, &mJournal);
  a.capsule->SetEnabled(false);
  Frames(1, kContactStep);
  ASSERT_TRUE(mJournal.empty());
  // Doomed, switched on and saved again before any step ran.
  auto* probe = Probe();
  probe->mOnUpdate = [&] {
    GameObject::Destroy(parent);
    a.capsule->SetEnabled(true);
    a.object->GetTransform().SetParent(nullptr);
    probe->mOnUpdate = nullptr;
  };
  Frames(1, kContactStep);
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
    InstallStandardModules(*mEngine);
    mJournal.clear();
    SceneManager::Register("Empty", [] {});
    std::vector<test::TestBody> crowd;
    for (int i = 0; i < 6; ++i)
      crowd.push_back(
          MakeBody("S" + std::to_string(i), {0.3f * static_cast<float>(i), 0, 0}, &mJournal));
    Frames(1, kContactStep);
    Ref<GameObject> victim(crowd[2].object);
    auto kill = [&] {
      if (victim) GameObject::Destroy(victim.Get());
    };
    auto* probe = Probe();
    switch (how) {
      case How::Update: probe->mOnUpdate = kill; break;
      case How::FixedStep: probe->mOnFixedStep = kill; break;
      case How::ContactHook:
        // Both sides of every pair destroy each other on the first contact they hear; S0 is
        // moved off, so its partners hear it go.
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
    std::vector<Ref<Rigidbody>> bodies;
    for (auto& s : crowd) bodies.emplace_back(s.body);
    Frames(3, 2 * kContactStep);
    size_t expected = 5;
    if (how == How::ContactHook) {
      // S0 and the three it touched go, then whoever else those ends destroyed: the bodies
      // still in the scene are the ones left.
      for (int i = 0; i < 4; ++i) EXPECT_FALSE(bodies[static_cast<size_t>(i)]) << i;
      expected = static_cast<size_t>(std::count_if(
          bodies.begin(), bodies.end(), [](const Ref<Rigidbody>& r) { return bool(r); }));
    }
    if (how == How::SceneLoad) expected = 0;
    if (how == How::CapsuleAlone) expected = 6;  // a body without a circle
    EXPECT_EQ(Physics().BodyCount(), expected);
    // Nobody ever heard of a collider that had already gone.
    for (const ContactEntry& e : mJournal) EXPECT_FALSE(e.locked);
  }
  // The engine goes with bodies still touching.
  mEngine.reset();
  mEngine = std::make_unique<Engine>(1);
  InstallStandardModules(*mEngine);
  for (int i = 0; i < 4; ++i)
    MakeBody("T" + std::to_string(i), {0.2f * static_cast<float>(i), 0, 0}, &mJournal);
  Frames(1, kContactStep);
  mEngine.reset();
}

}  // namespace
}  // namespace mf
