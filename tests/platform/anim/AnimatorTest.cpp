// Animators: the controller's states and clips, triggers consumed at the animator point in the
// order they were set, speeds and normalised time, and the lifetime rules of the pass.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

// These five names serve both as triggers and as state names, so one loop can declare, reset or
// check all of them. The mid-battle test indexes the array with % 5, so that number must follow
// any change in the count of entries.
const char* const kSoldierTriggers[] = {"TriggerIdle", "TriggerRun", "TriggerAttack", "TriggerWin",
                                        "TriggerDie"};

// A soldier's model: one state per trigger, named like it, each reached from any state; the
// attack plays once and falls back to idle.
std::shared_ptr<AnimatorController> SoldierController() {
  // Build refuses a transition whose trigger was never declared, so the loop declares all five
  // before the transitions below name them.
  AnimatorControllerBuilder b;
  for (const char* t : kSoldierTriggers) b.Trigger(t);
  // With no Layer() call these states land in "Base Layer", and the first one given is where an
  // animator starts. Loop() applies to the state named just before it, which leaves the attack and
  // the death as one-shots.
  b.State("TriggerIdle", "Idle", 2.0f)
      .Loop()
      .State("TriggerRun", "Run", 0.8f)
      .Loop()
      .State("TriggerAttack", "Attack", 1.0f)
      .State("TriggerWin", "Cheer", 1.5f)
      .Loop()
      .State("TriggerDie", "Die", 1.2f);
  // Without NoSelfTransition(), setting the trigger of the current state starts that state again
  // from 0.
  for (const char* t : kSoldierTriggers) b.AnyStateTransition(t, {t});
  // The empty trigger list means that only the clip's progress fires this transition, at
  // normalised time 1. Build would refuse it without the exit time, since it could then fire in
  // every frame.
  b.Transition("TriggerAttack", "TriggerIdle", {}).ExitTime(1.0f);
  auto c = b.Build();
  // The path is how a warning tells which controller it is about; the unknown-trigger test looks
  // for it.
  c->SetPath("Anim/Soldier");
  return c;
}

// Sets triggers from the hooks a scene would use.
class TriggerSource : public Component {
 public:
  // Each hook works once: it runs at the next callback of its kind and is then cleared, so a test
  // must assign it again to use it in a later frame.
  std::function<void(Animator&)> mInUpdate, mInFixedStep, mInLateUpdate;

 protected:
  void OnUpdate() override { Run(mInUpdate); }
  void OnFixedStep() override { Run(mInFixedStep); }
  void OnLateUpdate() override { Run(mInLateUpdate); }

 private:
  // Runs and clears one hook. The object must carry an Animator by the time a hook is set to run,
  // because the result of the lookup is dereferenced directly.
  void Run(std::function<void(Animator&)>& pFn) {
    if (!pFn) return;
    // The function is taken out of its slot before the call, so a hook may put a new one there
    // without destroying itself while it runs. A moved-from std::function has an unspecified
    // value, hence the explicit nullptr.
    auto fn = std::move(pFn);
    pFn = nullptr;
    fn(*GetGameObject().GetComponent<Animator>());
  }
};

class AnimatorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // One fixed step in every frame of 1/60 s.
    Time::SetFixedDelta(1.0f / 60.0f);
  }
  // Puts a TriggerSource and an Animator on a new object. The source looks the Animator up only
  // when a hook runs, so it can be added first. A null controller is allowed.
  Animator* MakeAnimator(std::shared_ptr<const AnimatorController> pController,
                         const std::string& pName = "Soldier") {
    GameObject* o = GameObject::Create(pName);
    mSource = o->AddComponent<TriggerSource>();
    return o->AddComponent<Animator>(std::move(pController));
  }
  // Not owned. Each MakeAnimator call overwrites it, so with several soldiers it reaches only the
  // newest, and it must not be used once that object is destroyed.
  TriggerSource* mSource = nullptr;
};

// HasState wants the layer and the state joined by a dot; the bare state name fails even though
// CurrentStateName returns exactly that form.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndAnswersByFullPath) {
  Animator* a = MakeAnimator(SoldierController());
  EXPECT_EQ(a->CurrentStateName(), "TriggerIdle");
  EXPECT_EQ(a->CurrentStateFullPath(), "Base Layer.TriggerIdle");
  EXPECT_EQ(a->CurrentClipName(), "Idle");
  EXPECT_FLOAT_EQ(a->CurrentClipLength(), 2.0f);
  EXPECT_TRUE(a->HasState("Base Layer.TriggerRun"));
  EXPECT_FALSE(a->HasState("TriggerRun"));
  EXPECT_FALSE(a->HasState("Base Layer.TriggerJump"));
  EXPECT_FALSE(a->HasState("Other Layer.TriggerRun"));
}

// The setters accept calls and the getters answer with an empty string, 0 or false. The
// unknown-trigger warning belongs to a controller, so none is logged here.
TEST_F(AnimatorTest, WithoutAControllerEverythingIsEmptyAndNothingBreaks) {
  test::LogCapture log;
  Animator* a = MakeAnimator(nullptr);
  a->SetTrigger("TriggerRun");
  a->ResetTrigger("TriggerRun");
  a->SetSpeed(3);
  // Frames are run so that the animator pass, too, meets an animator without a controller.
  Frames(2);
  EXPECT_EQ(a->CurrentStateName(), "");
  EXPECT_EQ(a->CurrentStateFullPath(), "");
  EXPECT_FALSE(a->HasState("Base Layer.TriggerRun"));
  EXPECT_EQ(a->CurrentClipLength(), 0.0f);
  EXPECT_EQ(a->NormalizedTime(), 0.0f);
  EXPECT_FALSE(a->Play("Base Layer.TriggerRun"));
  EXPECT_TRUE(log.At(LogLevel::Warning).empty());
}

// Triggers set in the frame's updates and in its fixed steps all wait for the animator point;
// there each gets its turn in the order it was set, so the last one set decides the state.
TEST_F(AnimatorTest, TriggersOfOneFrameAreConsumedTogetherInTheOrderTheyWereSet) {
  struct Case {
    const char* inUpdate;
    const char* inFixedStep;
    const char* expected;
  };
  // The expected state is that of the fixed step's trigger, because the update runs earlier in the
  // frame. The first two rows swap the names to show that order decides and not some ranking of
  // triggers; the third sets one trigger twice, which must leave nothing pending.
  const Case cases[] = {
      {"TriggerRun", "TriggerAttack", "TriggerAttack"},
      {"TriggerAttack", "TriggerRun", "TriggerRun"},
      {"TriggerWin", "TriggerWin", "TriggerWin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inUpdate) + " then " + c.inFixedStep);
    Animator* a = MakeAnimator(SoldierController());
    std::string seenInFixedStep;
    // The hooks capture this iteration's locals by reference, which holds because they run and are
    // cleared within the Frames(1) below.
    mSource->mInUpdate = [&](Animator& pA) { pA.SetTrigger(c.inUpdate); };
    mSource->mInFixedStep = [&](Animator& pA) {
      pA.SetTrigger(c.inFixedStep);
      seenInFixedStep = pA.CurrentStateName();
    };
    Frames(1);
    EXPECT_EQ(seenInFixedStep, "TriggerIdle");  // nothing switched before the animator point
    EXPECT_EQ(a->CurrentStateName(), c.expected);
    for (const char* t : kSoldierTriggers) EXPECT_FALSE(a->IsTriggerSet(t)) << t;
    GameObject::Destroy(&a->GetGameObject());
    Frames(1);
  }
}

// A trigger that nothing can take at its turn stays set and is tried again in later frames.
TEST_F(AnimatorTest, ATriggerNoTransitionTakesStaysSetForLaterFrames) {
  // There are no any-state transitions here: Attack can be reached only from Run, so an attack
  // trigger finds no taker while the animator is in Idle.
  auto c = AnimatorControllerBuilder()
               .Trigger("TriggerRun")
               .Trigger("TriggerAttack")
               .State("Idle", "Idle", 1)
               .Loop()
               .State("Run", "Run", 1)
               .Loop()
               .State("Attack", "Attack", 1)
               .Transition("Idle", "Run", {"TriggerRun"})
               .Transition("Run", "Attack", {"TriggerAttack"})
               .Build();
  Animator* a = MakeAnimator(c);
  a->SetTrigger("TriggerAttack");  // its turn comes first, while Idle cannot take it
  a->SetTrigger("TriggerRun");
  // In this pass the attack trigger fails in Idle, then the run trigger is taken. The pass does
  // not go back to the earlier trigger, so the attack has to wait for the next frame although Run
  // could now take it.
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Run");
  EXPECT_TRUE(a->IsTriggerSet("TriggerAttack"));
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Attack");
  EXPECT_FALSE(a->IsTriggerSet("TriggerAttack"));
}

// The late update comes after the animator point, so the trigger is still pending when the frame
// ends.
TEST_F(AnimatorTest, ATriggerSetInTheLateUpdateWaitsForTheNextFrame) {
  Animator* a = MakeAnimator(SoldierController());
  mSource->mInLateUpdate = [](Animator& pA) { pA.SetTrigger("TriggerRun"); };
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "TriggerIdle");
  EXPECT_TRUE(a->IsTriggerSet("TriggerRun"));
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "TriggerRun");
}

// The soldier's way of switching: reset every trigger whose state exists, then set the new one.
TEST_F(AnimatorTest, ResetTriggerTakesBackATriggerBeforeTheAnimatorPoint) {
  Animator* a = MakeAnimator(SoldierController());
  mSource->mInFixedStep = [](Animator& pA) { pA.SetTrigger("TriggerRun"); };
  mSource->mInUpdate = [](Animator&) {};
  Frames(1);
  ASSERT_EQ(a->CurrentStateName(), "TriggerRun");

  a->SetTrigger("TriggerDie");
  a->SetTrigger("TriggerWin");
  // Triggers go by their bare name but states by full path, so the layer's name is put in front
  // for the check only.
  for (const char* t : kSoldierTriggers)
    if (a->HasState(std::string("Base Layer.") + t)) a->ResetTrigger(t);
  a->SetTrigger("TriggerAttack");
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "TriggerAttack");
  for (const char* t : kSoldierTriggers) EXPECT_FALSE(a->IsTriggerSet(t)) << t;
  // Three frames are 0.05 s of the 1 s attack, far from its exit time, so only a leftover trigger
  // could change the state here.
  Frames(3);
  EXPECT_EQ(a->CurrentStateName(), "TriggerAttack");  // no stale trigger left to fire later
}

TEST_F(AnimatorTest, AnUnknownTriggerIsIgnoredWithOneWarningPerNamePerController) {
  test::LogCapture log;
  auto shared = SoldierController();
  Animator* first = MakeAnimator(shared, "A");
  Animator* second = MakeAnimator(shared, "B");
  // These 3000 calls, through two animators and through both set and reset, give one warning,
  // because the shared controller remembers the name. "TriggerFly" below adds the second.
  for (int i = 0; i < 1000; ++i) {
    first->SetTrigger("TriggerJump");
    second->SetTrigger("TriggerJump");
    first->ResetTrigger("TriggerJump");
  }
  second->SetTrigger("TriggerFly");
  Frames(1);
  EXPECT_EQ(first->CurrentStateName(), "TriggerIdle");
  const auto warnings = log.At(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"TriggerJump\""), std::string::npos);
  EXPECT_NE(warnings[0].find("Anim/Soldier"), std::string::npos);
  EXPECT_NE(warnings[1].find("\"TriggerFly\""), std::string::npos);

  // Another controller has its own memory of what it reported.
  Animator* third = MakeAnimator(SoldierController(), "C");
  // This controller has the same path and the same states, yet the count goes from 2 to 3: the
  // memory belongs to the controller object, not to its path.
  third->SetTrigger("TriggerJump");
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 3u);
}

// The list has one entry for each state with a clip, layer after layer, and keeps duplicates:
// "Attack" appears twice, and its length is that of the earlier state, 0.8 and not 1.6.
TEST_F(AnimatorTest, ClipsAreListedInControllerOrderAndTheFirstOfANameGivesItsLength) {
  auto c = AnimatorControllerBuilder()
               .State("Idle", "Idle", 2)
               .State("Hub")  // plays no clip
               .State("Attack", "Attack", 0.8f)
               .State("Heavy Attack", "Attack", 1.6f)
               .Layer("Face")
               .State("Blink", "Blink", 0.1f)
               .Build();
  ASSERT_NE(c, nullptr);
  std::vector<std::string> names;
  for (const auto& clip : c->Clips()) names.push_back(clip.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Attack", "Attack", "Blink"}));
  EXPECT_FLOAT_EQ(c->ClipLength("Attack"), 0.8f);
  EXPECT_FLOAT_EQ(c->ClipLength("Blink"), 0.1f);
  EXPECT_EQ(c->ClipLength("Run"), 0.0f);
  // Zero means that there is no such clip. The empty name finds nothing either, even with a state
  // like "Hub" that plays none.
  EXPECT_EQ(c->ClipLength(""), 0.0f);
}

TEST_F(AnimatorTest, SpeedsAndTheTimeScaleDriveTheNormalisedTime) {
  auto c = AnimatorControllerBuilder()
               .Trigger("Go")
               .State("Loop", "Loop", 0.5f)
               .Loop()
               .StateSpeed(2)
               .State("Once", "Once", 0.5f)
               .AnyStateTransition("Once", {"Go"})
               .Build();
  Animator* a = MakeAnimator(c);
  // The animator's speed multiplies with the state's own speed and with the time scale.
  a->SetSpeed(1.5f);
  Frames(30);  // 0.5 s of game time × 1.5 × 2 = 1.5 s of clip: three plays of the loop
  EXPECT_NEAR(a->StateTime(), 1.5f, 1e-4);
  // For a looping state the value counts plays and does not wrap: 1.5 s over a 0.5 s clip gives 3.
  EXPECT_NEAR(a->NormalizedTime(), 3.0f, 1e-3);

  a->SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Once");
  EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.0f);  // a switch starts the new state at 0
  Time::SetScale(2);
  // The factor 2 of StateSpeed stayed with "Loop", so "Once" gets 0.1 × 1.5 = 0.15 s of its 0.5 s
  // clip, which is 0.3.
  Frames(3);  // 0.1 s of game time × 1.5
  EXPECT_NEAR(a->NormalizedTime(), 0.3f, 1e-4);
  // This adds 2 s of game time, or 3 s at speed 1.5. NormalizedTime is held at 1 for a one-shot,
  // while StateTime goes on past the clip's length.
  Frames(60);
  EXPECT_FLOAT_EQ(a->NormalizedTime(), 1.0f);  // a one-shot stops at its end
  EXPECT_GT(a->StateTime(), 0.5f);

  // A negative speed is clamped to 0, which freezes the state instead of playing it backwards.
  a->SetSpeed(-4);
  EXPECT_EQ(a->Speed(), 0.0f);
  const float before = a->StateTime();
  Frames(5);
  EXPECT_EQ(a->StateTime(), before);
}

TEST_F(AnimatorTest, AnExitTimeTransitionFiresInTheFrameTheClipEnds) {
  Animator* a = MakeAnimator(SoldierController());
  a->SetSpeed(2);  // the 1 s attack lasts 0.5 s of game time
  a->SetTrigger("TriggerAttack");
  // The frame that takes the trigger leaves the new state at 0, so the clip's time is counted from
  // the next frame on.
  Frames(1);
  ASSERT_EQ(a->CurrentStateName(), "TriggerAttack");
  Frames(29);  // 29/60 s: not done yet
  EXPECT_EQ(a->CurrentStateName(), "TriggerAttack");
  EXPECT_LT(a->NormalizedTime(), 1.0f);
  // The clip reaches its end and the switch to idle happens in the same pass, not one frame later.
  Frames(1);  // 30/60 s × 2 = the whole clip
  EXPECT_EQ(a->CurrentStateName(), "TriggerIdle");
}

// NoSelfTransition() applies only to the transition given just before it, so "Stunned" keeps
// running while "Attack" still restarts.
TEST_F(AnimatorTest, AnyStateTransitionsRestartTheirStateUnlessToldNotTo) {
  auto c = AnimatorControllerBuilder()
               .Trigger("Attack")
               .Trigger("Stun")
               .State("Idle", "Idle", 1)
               .Loop()
               .State("Attack", "Attack", 1)
               .State("Stunned", "Stunned", 1)
               .Loop()
               .AnyStateTransition("Attack", {"Attack"})
               .AnyStateTransition("Stunned", {"Stun"})
               .NoSelfTransition()
               .Build();
  Animator* a = MakeAnimator(c);
  a->SetTrigger("Attack");
  // One frame takes the trigger and 30 advance the state: 30/60 s of a 1 s clip is 0.5.
  Frames(31);
  EXPECT_EQ(a->CurrentStateName(), "Attack");
  EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-4);
  a->SetTrigger("Attack");
  Frames(1);
  EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.0f);  // restarted

  a->SetTrigger("Stun");
  Frames(31);
  EXPECT_EQ(a->CurrentStateName(), "Stunned");
  a->SetTrigger("Stun");
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Stunned");
  EXPECT_NEAR(a->NormalizedTime(), 31.0f / 60.0f, 1e-4);  // went on, not restarted
  EXPECT_TRUE(a->IsTriggerSet("Stun"));                   // nothing took it
}

TEST_F(AnimatorTest, EveryLayerHasItsOwnStateAndATriggerServesTheFirstLayerThatTakesIt) {
  // Calls after Layer("Face") go to that layer, which has index 1. Both layers have a transition
  // for "Wave", but only the face has one for "Blink".
  auto c = AnimatorControllerBuilder()
               .Trigger("Wave")
               .Trigger("Blink")
               .State("Idle", "Idle", 1)
               .Loop()
               .State("Wave", "Wave", 1)
               .AnyStateTransition("Wave", {"Wave"})
               .Layer("Face")
               .State("Open", "Open", 1)
               .Loop()
               .State("Closed", "Closed", 0.1f)
               .State("Waving", "Smile", 1)
               .DefaultState("Open")
               .AnyStateTransition("Closed", {"Blink"})
               .AnyStateTransition("Waving", {"Wave"})
               .Transition("Closed", "Open", {})
               .ExitTime(1)
               .Build();
  Animator* a = MakeAnimator(c);
  EXPECT_EQ(a->CurrentStateFullPath(1), "Face.Open");
  EXPECT_TRUE(a->HasState("Face.Closed"));
  a->SetTrigger("Blink");
  a->SetTrigger("Wave");
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(0), "Wave");
  EXPECT_EQ(a->CurrentStateName(1), "Closed");  // "Wave" went to the base layer
  // "Closed" lasts 0.1 s, which is six frames, and its exit transition fires in the sixth.
  Frames(6);
  EXPECT_EQ(a->CurrentStateName(1), "Open");
  EXPECT_EQ(a->CurrentStateName(2), "");  // no such layer
}

// Play needs no frame to take effect, and an unknown path returns false and keeps the state. The
// trigger set before it is still pending, so the next pass leaves "TriggerWin" for "TriggerRun".
TEST_F(AnimatorTest, PlaySwitchesAtOnceAndLeavesTheTriggers) {
  Animator* a = MakeAnimator(SoldierController());
  a->SetTrigger("TriggerRun");
  EXPECT_TRUE(a->Play("Base Layer.TriggerWin"));
  EXPECT_EQ(a->CurrentStateName(), "TriggerWin");
  EXPECT_FALSE(a->Play("Base Layer.Nope"));
  EXPECT_EQ(a->CurrentStateName(), "TriggerWin");
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "TriggerRun");
}

// The pass visits the enabled animators of active objects, in the order they were enabled;
// a disabled, deactivated or destroyed one is never touched (the sanitizer build checks that
// nothing reads a freed one).
TEST_F(AnimatorTest, OnlyEnabledLiveAnimatorsAreVisitedInEnableOrder) {
  auto c = SoldierController();
  std::vector<Animator*> all;
  for (int i = 0; i < 6; ++i) all.push_back(MakeAnimator(c, "A" + std::to_string(i)));
  all[1]->SetEnabled(false);
  all[2]->GetGameObject().SetActive(false);
  // One animator goes with its whole object and the next as a component alone; both must leave the
  // pass. Their pointers in the vector dangle after the frame and are not read again.
  GameObject::Destroy(&all[3]->GetGameObject());
  GameObject::Destroy(all[4]);
  Frames(1);
  // Enabling again puts the animator at the end of the list, so A1 comes after A5. It missed one
  // frame, hence 30 frames of time against A0's 31.
  all[1]->SetEnabled(true);
  Frames(30);

  std::vector<std::string> order;
  for (Animator* a : engine().Get<AnimatorSystem>().animators.Items())
    order.push_back(a->GetGameObject().Name());
  EXPECT_EQ(order, (std::vector<std::string>{"A0", "A5", "A1"}));
  EXPECT_NEAR(all[0]->StateTime(), 31.0f / 60.0f, 1e-4);
  EXPECT_NEAR(all[1]->StateTime(), 30.0f / 60.0f, 1e-4);
  // A2 still exists, so it may be read; it was deactivated before the first pass and never
  // advanced.
  EXPECT_EQ(all[2]->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, AnAnimatorDestroyedMidBattleIsNeverAdvancedAgain) {
  auto c = SoldierController();
  std::vector<Ref<Animator>> soldiers;
  // A Ref turns false once its animator is gone, so the loops below can skip dead soldiers without
  // touching freed memory.
  for (int i = 0; i < 200; ++i) soldiers.emplace_back(MakeAnimator(c));
  for (int frame = 0; frame < 20; ++frame) {
    for (size_t i = 0; i < soldiers.size(); ++i) {
      if (!soldiers[i]) continue;
      soldiers[i]->SetTrigger(kSoldierTriggers[(i + frame) % 5]);
      // The soldier goes with a trigger just set, so a pending trigger must not keep it in the
      // pass. Each index has its turn within seven frames: for i = 3 the sum reaches 7 in frame 4.
      if ((i + frame) % 7 == 0) GameObject::Destroy(&soldiers[i]->GetGameObject());
    }
    Frames(1);
  }
  size_t alive = 0;
  for (auto& s : soldiers) alive += s ? 1 : 0;
  // The pass's own list must shrink along with the objects; its size is compared with the Refs
  // that still hold.
  EXPECT_EQ(engine().Get<AnimatorSystem>().animators.Size(), alive);
  EXPECT_LT(alive, soldiers.size());
}

TEST(AnimatorEngineTest, TwoEnginesAdvanceOnlyTheirOwnAnimators) {
  auto c = SoldierController();
  Engine outer(1);
  InstallStandardModules(outer);
  Animator* outerAnimator = GameObject::Create("Outer")->AddComponent<Animator>(c);
  outerAnimator->SetTrigger("TriggerRun");
  {
    Engine inner(2);
    InstallStandardModules(inner);
    Animator* innerAnimator = GameObject::Create("Inner")->AddComponent<Animator>(c);
    for (int i = 0; i < 10; ++i) inner.Tick(0.1);
    EXPECT_NEAR(innerAnimator->StateTime(), 1.0f, 1e-4);
    EXPECT_EQ(outerAnimator->CurrentStateName(), "TriggerIdle");
    EXPECT_EQ(outerAnimator->StateTime(), 0.0f);
  }
  outer.Tick(0.1);
  EXPECT_EQ(outerAnimator->CurrentStateName(), "TriggerRun");
}

TEST(AnimatorControllerBuilderTest, RefusesAControllerThatCannotWork) {
  struct Case {
    const char* name;
    std::function<void(AnimatorControllerBuilder&)> build;
    const char* expected;  // a part of the error
  };
  // Each row breaks one rule and leaves the rest valid where it can, so that the expected text
  // comes from that rule. An any-state transition needs a trigger even with an exit time, while
  // one between two states needs either of them.
  const Case cases[] = {
      {"empty", [](AnimatorControllerBuilder&) {}, "no layer"},
      {"layer without states", [](AnimatorControllerBuilder& b) { b.Layer("Base Layer"); },
       "has no state"},
      {"state twice", [](AnimatorControllerBuilder& b) { b.State("Idle").State("Idle"); },
       "\"Base Layer.Idle\" is given twice"},
      {"trigger twice",
       [](AnimatorControllerBuilder& b) { b.Trigger("Go").Trigger("Go").State("A"); },
       "trigger \"Go\" is given twice"},
      {"unknown trigger",
       [](AnimatorControllerBuilder& b) { b.State("A").State("B").Transition("A", "B", {"Go"}); },
       "no trigger \"Go\""},
      {"unknown target",
       [](AnimatorControllerBuilder& b) {
         b.Trigger("Go").State("A").AnyStateTransition("B", {"Go"});
       },
       "no state \"B\""},
      {"target in another layer",
       [](AnimatorControllerBuilder& b) {
         // The transition is given after Layer("Face"), so its target is looked up among the
         // face's states only, and "A" of the first layer does not count.
         b.Trigger("Go").State("A").Layer("Face").State("F").AnyStateTransition("A", {"Go"});
       },
       "no state \"A\" in its layer"},
      {"fires every frame",
       [](AnimatorControllerBuilder& b) { b.State("A").State("B").Transition("A", "B", {}); },
       "or it would fire every frame"},
      {"any state without trigger",
       [](AnimatorControllerBuilder& b) { b.State("A").AnyStateTransition("A", {}).ExitTime(1); },
       "needs a trigger"},
      {"negative length", [](AnimatorControllerBuilder& b) { b.State("A", "A", -1); },
       "clip length"},
      {"infinite speed",
       [](AnimatorControllerBuilder& b) {
         b.State("A").StateSpeed(std::numeric_limits<float>::infinity());
       },
       "speed"},
      {"unknown default", [](AnimatorControllerBuilder& b) { b.State("A").DefaultState("B"); },
       "default state \"B\""},
      {"modifier without a transition",
       [](AnimatorControllerBuilder& b) { b.State("A").ExitTime(1); }, "ExitTime() before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture is made anew for each row, so the count of one error below belongs to this row
    // alone.
    test::LogCapture log;
    AnimatorControllerBuilder b;
    c.build(b);
    std::string error;
    // The builder calls themselves report nothing to the caller; a mistake shows only here, as a
    // null result, a text in the error argument and one logged error.
    EXPECT_EQ(b.Build(&error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    ASSERT_EQ(log.At(LogLevel::Error).size(), 1u);
  }
}

}  // namespace
}  // namespace mf
