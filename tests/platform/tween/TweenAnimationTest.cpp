// Tween animations set up on objects: when auto-play starts them, playing on demand, restarts,
// switching them off and on, destruction mid-play, what each kind writes, and the queries and
// group plays a tutorial step uses.
#include "platform/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/tween/TweenFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UiBuilder.h"

namespace mf {
namespace {

using Kind = TweenAnimationKind;

// Runs an action in its update hook of one frame.
class AtFrame : public Component {
 public:
  // The action is taken by value and moved in, so a set-up captured from a case table stays alive
  // inside the component until its frame comes.
  AtFrame(int64_t pFrame, std::function<void()> pAction)
      : mFrame(pFrame), mAction(std::move(pAction)) {}

 protected:
  // The frame must match exactly: a component whose first update comes after that frame never runs
  // its action.
  void OnUpdate() override {
    if (Time::FrameCount() != mFrame || !mAction) return;
    // Moving the action to a local keeps the callable alive while it runs, whatever it does to
    // this component. The member is then set to null because a moved-from function has no
    // guaranteed state, and the test above relies on it being empty.
    std::function<void()> action = std::move(mAction);
    mAction = nullptr;
    action();
  }

 private:
  int64_t mFrame;
  std::function<void()> mAction;
};

class TweenAnimationTest : public test::TweenTest {
 protected:
  // A linear local move of x from where the object stands to pTo over 1 s.
  static TweenAnimation& Mover(GameObject* pObject, float pTo = 8) {
    return pObject->AddComponent<TweenAnimation>()
        ->SetKind(Kind::LocalMove)
        .SetEndValue(Vec3{pTo, 0, 0})
        .SetDuration(1)
        .SetEase(Ease::Linear);
  }
  // A new engine, for a table whose rows each need one.
  void Fresh() {
    mEngine.reset();
    mEngine = std::make_unique<Engine>(1234);
    InstallStandardModules(*mEngine);
    mOwner = nullptr;
  }
  static float X(GameObject* pObject) { return pObject->GetTransform().LocalPosition().x; }
  // Under a canvas unless told otherwise, as every widget of the game is: a fresh widget's
  // anchored position is 0.
  RectTransform* Rect(const std::string& pName, Transform* pParent = nullptr) {
    if (!pParent) pParent = &test::MakeCanvas("Canvas", 0)->GetTransform();
    return GameObject::CreateWith<RectTransform>(pName, pParent)->GetComponent<RectTransform>();
  }
};

// Auto-play has to start in the same frame and with the same elapsed time as a tween made by hand.
// The rows cover the moments of a frame at which a component can first become enabled.
TEST_F(TweenAnimationTest, AutoPlayMovesExactlyLikeATweenMadeWhereItWasFirstEnabled) {
  // Each case sets up, at some point of the frame, an auto-playing scale animation and a plain
  // tween of the same scale made at that very moment; the two must agree frame by frame.
  struct Case {
    const char* name;
    // Takes the set-up as an argument, so a row may run it at once or hand it to a hook or
    // callback that fires during a later Advance.
    std::function<void(std::function<void()>)> at;  // runs the set-up at its moment
  };
  // Captured by reference below, because the table is built before any object exists; the loop
  // points it at the row's object before the set-up is scheduled.
  GameObject* inactive = nullptr;
  const std::vector<Case> cases = {
      {"between frames (a scene builder)", [](std::function<void()> pSetUp) { pSetUp(); }},
      {"in an update hook",
       [this](std::function<void()> pSetUp) {
         Make("Hook")->AddComponent<AtFrame>(3, std::move(pSetUp));
       }},
      {"in a tween callback",
       [this](std::function<void()> pSetUp) { Value(0, 1, 0.25f).OnComplete(std::move(pSetUp)); }},
      {"at the activation of an object made inactive",
       [this, &inactive](std::function<void()> pSetUp) {
         // The reference tween is made first and the object activated straight after, in the same
         // hook, so both begin at the same moment of the frame.
         Make("Hook")->AddComponent<AtFrame>(2, [&inactive, pSetUp] {
           pSetUp();
           inactive->SetActive(true);
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hooks name absolute frames 2 and 3, so every row needs a frame count that starts over.
    Fresh();
    // The row's name selects this branch, so the word "activation" must stay in that name and out
    // of the others.
    const bool activates = std::string(c.name).find("activation") != std::string::npos;
    GameObject* animated = activates ? GameObject::CreateInactive("Animated") : Make("Animated");
    inactive = animated;
    GameObject* reference = Make("Reference");
    auto addAnimation = [animated] {
      animated->AddComponent<TweenAnimation>()
          ->SetKind(Kind::Scale)
          .SetEndValue(2.0f)
          .SetDuration(1)
          .SetEase(Ease::Linear);
    };
    if (activates) addAnimation();  // set up while inactive: its first enable comes later
    // The animation is added just before the reference tween within one call, so no frame can pass
    // between the two. The inactive row adds nothing here, as its animation is already waiting on
    // the object.
    c.at([reference, activates, addAnimation] {
      if (!activates) addAnimation();
      Tweens::Scale(&reference->GetTransform(), 2.0f, 1).SetEase(Ease::Linear);
    });
    bool moved = false;
    // Sixteen frames of 0.125 s make 2 s, enough for the latest set-up, a few frames in, plus the
    // full second of play.
    for (int frame = 1; frame <= 16; ++frame) {
      Advance(kStep);
      const float got = animated->GetTransform().LocalScale().x;
      // Compared exactly, not nearly: the same steps from the same start must give the same float,
      // and being a frame out would show at once.
      EXPECT_EQ(got, reference->GetTransform().LocalScale().x) << "frame " << frame;
      // Guards against an empty pass, since two objects that both stayed at 1 would also agree on
      // every frame. Only a value strictly between start and end counts.
      moved = moved || (got > 1.0f && got < 2.0f);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(animated->GetTransform().LocalScale().x, 2.0f);
  }
}

// Four stretches of play, 0.25, 0.25, 0.125 and 0.375 s, add up to the 1 s duration, so the final
// 8 also shows that the paused quarter second was not counted.
TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsForPlayAndPausesAndResumesOnDemand) {
  GameObject* hand = Make("Hand");
  TweenAnimation& anim = Mover(hand).SetAutoPlay(false);
  // Auto-play on, but paused by code before it started: the code's word counts.
  GameObject* held = Make("Held");
  // Paused before any frame has run, so auto-play has had no chance to start it yet.
  Mover(held).Pause();
  Advance(0.5);
  EXPECT_EQ(X(hand), 0);
  EXPECT_EQ(X(held), 0);
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_FALSE(anim.GetTween().IsActive()) << "nothing is built before it is asked for";

  anim.Play();
  EXPECT_TRUE(anim.IsPlaying());
  Advance(0.25);
  EXPECT_FLOAT_EQ(X(hand), 2);
  anim.Pause();
  EXPECT_FALSE(anim.IsPlaying());
  Advance(0.25);
  EXPECT_FLOAT_EQ(X(hand), 2);
  anim.Play();
  Advance(0.25);
  EXPECT_FLOAT_EQ(X(hand), 4) << "resumed from where it paused";
  // Had this Play restarted the tween, x would be 1 after the next 0.125 s; carrying on from 4
  // gives 5.
  anim.Play();
  Advance(0.125);
  EXPECT_FLOAT_EQ(X(hand), 5) << "a Play on a playing one changes nothing";
  Advance(0.375);
  EXPECT_FLOAT_EQ(X(hand), 8);
}

// The first run comes from auto-play. What the second Play does depends on whether auto-kill left
// a tween to restart.
TEST_F(TweenAnimationTest, ASecondPlayOfAFinishedAnimationPlaysItAgain) {
  struct Case {
    const char* name;
    bool autoKill;
    bool relative;
    // Kept, the tween runs 0 to 8 again, so half way is 4. Rebuilt as a relative move from 8, it
    // runs 8 to 16, so half way is 12.
    float half, end;  // x half way and at the end of the second play
    bool sameTween;
  };
  const Case cases[] = {
      // Kept: restarts from the start values it read the first time.
      {"auto-kill off", false, false, 4, 8, true},
      // Gone: a new tween reads where the object stands now, so a relative move moves on.
      {"auto-kill on, relative", true, true, 12, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* obj = Make(c.name);
    TweenAnimation& anim = Mover(obj).SetAutoKill(c.autoKill).SetRelative(c.relative);
    Advance(1);
    ASSERT_FLOAT_EQ(X(obj), 8);
    EXPECT_FALSE(anim.IsPlaying());
    // A finished tween that was kept is still active although it no longer plays; the two states
    // are separate.
    EXPECT_EQ(anim.GetTween().IsActive(), !c.autoKill);
    // The handle is copied before Play, which may put a new tween in its place; comparing handles
    // then tells a restart from a rebuild.
    const Tween first = anim.GetTween();
    anim.Play();
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_EQ(anim.GetTween() == first, c.sameTween);
    Advance(0.5);
    EXPECT_FLOAT_EQ(X(obj), c.half);
    Advance(0.5);
    EXPECT_FLOAT_EQ(X(obj), c.end);
  }
}

// Auto-kill is off so that the tween survives Complete and there is still something to rewind and
// restart.
TEST_F(TweenAnimationTest, ControlsRewindCompleteRestartAndKill) {
  GameObject* obj = Make();
  TweenAnimation& anim = Mover(obj).SetAutoKill(false);
  Advance(0.5);
  EXPECT_FLOAT_EQ(X(obj), 4);

  // Complete, Rewind and Restart write their values at once: each is checked before any frame has
  // passed.
  anim.Complete();
  EXPECT_FLOAT_EQ(X(obj), 8);
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_TRUE(anim.GetTween().IsComplete());

  anim.Rewind();
  EXPECT_EQ(X(obj), 0) << "back to the start values";
  EXPECT_FALSE(anim.IsPlaying());
  Advance(0.25);
  EXPECT_EQ(X(obj), 0) << "and paused";
  anim.Play();
  Advance(0.25);
  EXPECT_FLOAT_EQ(X(obj), 2);

  // Restart goes back to the start as Rewind does but leaves the tween playing, so no Play is
  // needed before the next Advance.
  anim.Restart();
  EXPECT_EQ(X(obj), 0);
  EXPECT_TRUE(anim.IsPlaying());
  Advance(0.25);
  EXPECT_FLOAT_EQ(X(obj), 2);

  // Kept so that the check covers the old tween itself as well as what the animation hands out
  // after the kill.
  const Tween killed = anim.GetTween();
  anim.Kill();
  EXPECT_FALSE(killed.IsActive());
  EXPECT_FALSE(anim.GetTween().IsActive());
  Advance(0.25);
  EXPECT_FLOAT_EQ(X(obj), 2) << "killed where it was";
  anim.Play();  // a new tween, from where the object stands
  // The new tween runs from 2 to 8 over a full second, so half a second gives 2 + 6 * 0.5 = 5.
  Advance(0.5);
  EXPECT_FLOAT_EQ(X(obj), 5);
}

// Each way of switching off is tried with and without rewinding, as disabling the component, its
// object or a parent must all have the same effect.
TEST_F(TweenAnimationTest, SwitchedOffItPausesAndSwitchedOnItResumesOrStartsAgain) {
  struct Switch {
    const char* name;
    std::function<void(TweenAnimation&, bool)> set;
  };
  const Switch switches[] = {
      {"the component", [](TweenAnimation& a, bool on) { a.SetEnabled(on); }},
      {"its object", [](TweenAnimation& a, bool on) { a.GetGameObject().SetActive(on); }},
      {"a parent", [](TweenAnimation& a,
                      bool on) { a.GetTransform().GetParent()->GetGameObject().SetActive(on); }},
  };
  for (const Switch& s : switches) {
    for (bool rewind : {false, true}) {
      SCOPED_TRACE(std::string(s.name) + (rewind ? ", rewinding" : ", resuming"));
      Fresh();
      GameObject* parent = Make("Step");
      GameObject* hand = GameObject::Create("Hand", &parent->GetTransform());
      TweenAnimation& anim = Mover(hand).SetDelay(0.25f).SetRewindOnDisable(rewind);
      Advance(0.5);  // the delay, then a quarter of the way
      ASSERT_FLOAT_EQ(X(hand), 2);

      s.set(anim, false);
      EXPECT_FALSE(anim.IsPlaying());
      // The rewind happens during the switch itself, without waiting for a frame.
      EXPECT_FLOAT_EQ(X(hand), rewind ? 0 : 2);
      Advance(0.5);
      EXPECT_FLOAT_EQ(X(hand), rewind ? 0 : 2) << "nothing moves while switched off";

      s.set(anim, true);
      EXPECT_TRUE(anim.IsPlaying());
      // Resuming, 0.25 s more takes x from 2 to 4, since the delay is already spent. Rewinding,
      // the same time is used up by the delay and x stays at 0.
      Advance(0.25);
      EXPECT_FLOAT_EQ(X(hand), rewind ? 0 : 4) << "rewound, it waits for its delay again";
      Advance(0.25);
      EXPECT_FLOAT_EQ(X(hand), rewind ? 2 : 6);
    }
  }
}

// Switching on again carries out what was intended when it was switched off. The three animations
// differ only in that: one paused, one finished, one asked to play while it could not.
TEST_F(TweenAnimationTest, OnlyWhatPlayedWhenSwitchedOffPlaysWhenSwitchedOn) {
  // Paused by code: it stays paused.
  GameObject* paused = Make("Paused");
  TweenAnimation& held = Mover(paused);
  // Finished: auto-play is for the first enable only.
  GameObject* done = Make("Done");
  TweenAnimation& finished = Mover(done).SetDuration(0.25f);
  // Asked to play while switched off: it plays once switched on.
  GameObject* waiting = Make("Waiting");
  TweenAnimation& later = Mover(waiting).SetAutoPlay(false);
  Advance(0.25);
  held.Pause();
  ASSERT_FLOAT_EQ(X(done), 8);
  later.SetEnabled(false);
  // The request is remembered although nothing can run yet; no tween exists until the component is
  // enabled.
  later.Play();
  EXPECT_FALSE(later.IsPlaying());
  EXPECT_FALSE(later.GetTween().IsActive()) << "built only once it can play";
  for (TweenAnimation* a : {&held, &finished}) a->SetEnabled(false);
  Advance(0.25);
  EXPECT_EQ(X(waiting), 0);

  for (TweenAnimation* a : {&held, &finished, &later}) a->SetEnabled(true);
  Advance(0.25);
  EXPECT_FLOAT_EQ(X(paused), 2);
  EXPECT_FALSE(held.IsPlaying());
  EXPECT_FLOAT_EQ(X(done), 8);
  // Auto-kill ended its tween on finishing, and switching on must not build another.
  EXPECT_FALSE(finished.GetTween().IsActive());
  EXPECT_FLOAT_EQ(X(waiting), 2);

  // A Pause while switched off cancels a play that was waiting.
  later.SetEnabled(false);
  later.Pause();
  later.SetEnabled(true);
  Advance(0.25);
  // If the play had survived, another quarter second would have taken x on to 4.
  EXPECT_FLOAT_EQ(X(waiting), 2);
}

// Covers each pairing of what is destroyed with what is being moved. A tween that outlived either
// side would write through a dangling pointer.
TEST_F(TweenAnimationTest, DestroyedMidPlayTheTweenEndsWithItAndTouchesNothingMore) {
  struct Case {
    const char* name;
    bool separateTarget;  // the animation moves another object
    bool destroyObject;   // destroy the animation's object (else the component alone)
    bool destroyTarget;   // destroy the other object instead
  };
  const Case cases[] = {
      {"its object", false, true, false},
      {"the component alone", false, false, false},
      {"its object, moving another", true, true, false},
      {"the component alone, moving another", true, false, false},
      {"the object it moves", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    GameObject* owner = Make("Owner");
    GameObject* target = c.separateTarget ? Make("Target") : owner;
    // Rewinding on disable, which must not happen on the way out: the target stays put.
    TweenAnimation& anim = Mover(owner).SetLoops(-1, LoopType::Yoyo).SetRewindOnDisable(true);
    if (c.separateTarget) anim.SetTarget(&target->GetTransform());
    // These references are tested later to learn which side survived. The plain anim reference may
    // be used after the destruction only in the row where keep still holds.
    Ref<TweenAnimation> keep(&anim);
    Ref<GameObject> kept(target);
    Advance(0.25);
    ASSERT_FLOAT_EQ(X(target), 2);
    // Copied while the animation is alive, as it cannot be asked for its tween once it is
    // destroyed.
    Tween tween = anim.GetTween();
    if (c.destroyTarget) {
      GameObject::Destroy(target);
    } else if (c.destroyObject) {
      GameObject::Destroy(owner);
    } else {
      GameObject::Destroy(&anim);
    }
    // This last frame adds 0.125 s, taking x from 2 to 3, the value expected below. Both a rewind
    // and the seek to 0 would leave 0 instead.
    Advance(kStep);  // whole until the end of the frame: it still moves in it
    // A handle game code kept may still be used before the runner's next pass ends the tween;
    // seeking it must not write for an animation that is gone.
    tween.Goto(0);
    Advance(0.5);  // a write from here on would reach freed memory or a dead animation
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    // Empty in the rows where the moved object itself was destroyed, so there is no position left
    // to read.
    if (kept) {
      EXPECT_FLOAT_EQ(X(target), 3) << "left where it was";
    }
    if (c.destroyTarget) {
      ASSERT_TRUE(keep);
      EXPECT_FALSE(anim.IsPlaying());
      // Capturing starts just before Play, so the single warning counted is the one Play gives.
      // Playing without a target builds no tween.
      test::LogCapture log;
      anim.Play();
      EXPECT_FALSE(anim.GetTween().IsActive());
      ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u);
      EXPECT_NE(log.At(LogLevel::Warning)[0].find("target is gone"), std::string::npos);
    }
  }
}

// The guide and the arrow are separate objects, so each row shows that one particular link is
// enough to find the tween: its owner, its animation or its target.
TEST_F(TweenAnimationTest, KillByTargetFindsItByItsObjectAndByWhatItAnimates) {
  struct Case {
    const char* name;
    // The return type is spelled out because the rows yield different pointer types, all converted
    // to the common base.
    std::function<const Object*(TweenAnimation&, GameObject*)> pick;
    int killed;
  };
  const std::vector<Case> cases = {
      {"the animation's object", [](TweenAnimation& a, GameObject*) { return &a.GetGameObject(); },
       1},
      {"the animation", [](TweenAnimation& a, GameObject*) { return &a; }, 1},
      {"the target's object", [](TweenAnimation&, GameObject* t) { return t; }, 1},
      {"the target transform", [](TweenAnimation&, GameObject* t) { return &t->GetTransform(); },
       1},
      {"something else", [this](TweenAnimation&, GameObject*) { return Make("Else"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* arrow = Make("Arrow");
    TweenAnimation& anim = Mover(Make("Guide")).SetTarget(&arrow->GetTransform());
    // One frame lets auto-play build the tween; before that there would be nothing to find.
    Advance(kStep);
    EXPECT_TRUE(Tweens::IsTweening(c.pick(anim, arrow)) == (c.killed == 1));
    EXPECT_EQ(Tweens::Kill(c.pick(anim, arrow)), c.killed);
    EXPECT_EQ(anim.GetTween().IsActive(), c.killed == 0);
    // Ends the tween left over from the row that must not match, since these rows share one
    // engine.
    anim.Kill();
  }
}

// All kinds run side by side for one second and are read through the same table. An entry is added
// per value watched, so one animation may have two, as the jump and the panel's fade do.
TEST_F(TweenAnimationTest, EveryKindWritesItsTarget) {
  struct Case {
    const char* name;
    std::function<float()> read;
    float start;
    std::optional<float> half;  // none: a shape about the start, which must move somewhere
    float end;
  };
  std::vector<Case> cases;
  // The end value is left to the caller because its type depends on the kind: a vector, a colour
  // or a single number.
  auto animate = [](GameObject* pObject, Kind pKind) -> TweenAnimation& {
    return pObject->AddComponent<TweenAnimation>()->SetKind(pKind).SetDuration(1).SetEase(
        Ease::Linear);
  };

  GameObject* parent = Make("Parent");
  // The offset parent tells world from local moves. Move runs from world 10 to 12, with 11 half
  // way; writing 12 as a local position would end at world 22.
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  Transform* moved = &GameObject::Create("Moved", &parent->GetTransform())->GetTransform();
  animate(&moved->GetGameObject(), Kind::Move).SetEndValue(Vec3{12, 0, 0});
  cases.push_back({"Move", [=] { return moved->Position().x; }, 10, 11, 12});
  Transform* local = &GameObject::Create("Local", &parent->GetTransform())->GetTransform();
  animate(&local->GetGameObject(), Kind::LocalMove).SetEndValue(Vec3{0, 4, 0});
  cases.push_back({"LocalMove", [=] { return local->LocalPosition().y; }, 0, 2, 4});
  RectTransform* anchored = Rect("Anchored");
  animate(&anchored->GetGameObject(), Kind::AnchorPos).SetEndValue(Vec2{30, -50});
  cases.push_back({"AnchorPos", [=] { return anchored->AnchoredPosition().y; }, 0, -25, -50});
  Transform* turned = &Make("Turned")->GetTransform();
  animate(&turned->GetGameObject(), Kind::Rotate).SetEndValue(Vec3{0, 90, 0});
  cases.push_back({"Rotate", [=] { return turned->EulerAngles().y; }, 0, 45, 90});
  Transform* spun = &Make("Spun")->GetTransform();
  animate(&spun->GetGameObject(), Kind::LocalRotate).SetEndValue(Vec3{0, 0, 60});
  cases.push_back({"LocalRotate", [=] { return spun->LocalEulerAngles().z; }, 0, 30, 60});
  Transform* grown = &Make("Grown")->GetTransform();
  animate(&grown->GetGameObject(), Kind::Scale).SetEndValue(3.0f);
  cases.push_back({"Scale", [=] { return grown->LocalScale().z; }, 1, 2, 3});

  auto* tinted = Make("Tinted")->AddComponent<Image>();
  animate(&tinted->GetGameObject(), Kind::Color).SetEndValue(Color{0, 1, 1, 1});
  cases.push_back({"Color", [=] { return tinted->GetColor().r; }, 1, 0.5f, 0});
  auto* faded = Make("Faded")->AddComponent<Image>();
  animate(&faded->GetGameObject(), Kind::Fade).SetEndValue(0.0f);
  cases.push_back({"Fade (graphic)", [=] { return faded->Alpha(); }, 1, 0.5f, 0});
  GameObject* panel = Make("Panel");
  auto* panelImage = panel->AddComponent<Image>();
  auto* group = panel->AddComponent<CanvasGroup>();
  animate(panel, Kind::Fade).SetEndValue(0.0f);
  cases.push_back({"Fade (the group first)", [=] { return group->Alpha(); }, 1, 0.5f, 0});
  // The panel has both a group and an image. Fading both would darken the image twice over, so its
  // own alpha must remain 1 throughout.
  cases.push_back(
      {"Fade (not the group's image too)", [=] { return panelImage->Alpha(); }, 1, 1, 1});
  auto* badge = Make("Badge")->AddComponent<Image>();
  // The animation's own object has no graphic; the fade has to look for one on the target's
  // object.
  animate(Make("BadgeAnimation"), Kind::Fade).SetTarget(&badge->GetTransform()).SetEndValue(0.5f);
  cases.push_back({"Fade (a target's graphic)", [=] { return badge->Alpha(); }, 1, 0.75f, 0.5f});

  Transform* punchedAt = &Make("PunchedAt")->GetTransform();
  // For punches and shakes the end value is a strength, not a destination: the value returns to
  // where it began.
  animate(&punchedAt->GetGameObject(), Kind::PunchPosition).SetEndValue(Vec3{2, 0, 0});
  cases.push_back({"PunchPosition", [=] { return punchedAt->LocalPosition().x; }, 0, {}, 0});
  RectTransform* punchedRect = Rect("PunchedRect");
  animate(&punchedRect->GetGameObject(), Kind::PunchAnchorPos).SetEndValue(Vec2{0, 40});
  cases.push_back({"PunchAnchorPos", [=] { return punchedRect->AnchoredPosition().y; }, 0, {}, 0});
  Transform* punchedScale = &Make("PunchedScale")->GetTransform();
  animate(&punchedScale->GetGameObject(), Kind::PunchScale).SetEndValue(0.5f);
  cases.push_back({"PunchScale", [=] { return punchedScale->LocalScale().y; }, 1, {}, 1});
  Transform* shaken = &Make("Shaken")->GetTransform();
  animate(&shaken->GetGameObject(), Kind::ShakePosition).SetEndValue(1.0f);
  cases.push_back({"ShakePosition", [=] { return shaken->LocalPosition().y; }, 0, {}, 0});
  RectTransform* shakenRect = Rect("ShakenRect");
  animate(&shakenRect->GetGameObject(), Kind::ShakeAnchorPos).SetEndValue(20.0f);
  cases.push_back({"ShakeAnchorPos", [=] { return shakenRect->AnchoredPosition().x; }, 0, {}, 0});
  Transform* shakenScale = &Make("ShakenScale")->GetTransform();
  animate(&shakenScale->GetGameObject(), Kind::ShakeScale).SetEndValue(0.3f);
  cases.push_back({"ShakeScale", [=] { return shakenScale->LocalScale().x; }, 1, {}, 1});
  RectTransform* jumper = Rect("Jumper");
  // One hop of height 50: x runs evenly to 100 while y peaks at 50 half way and is back at 0 at
  // the end.
  animate(&jumper->GetGameObject(), Kind::JumpAnchorPos).SetEndValue(Vec2{100, 0}).SetJump(50, 1);
  cases.push_back({"JumpAnchorPos (x)", [=] { return jumper->AnchoredPosition().x; }, 0, 50, 100});
  cases.push_back({"JumpAnchorPos (hop)", [=] { return jumper->AnchoredPosition().y; }, 0, 50, 0});

  std::vector<bool> movedAway(cases.size(), false);
  for (int frame = 1; frame <= 8; ++frame) {
    Advance(kStep);
    for (size_t i = 0; i < cases.size(); ++i) {
      const float v = cases[i].read();
      // Gathered over all frames, because a punch or shake may happen to cross its start value on
      // any one of them, and does return to it on the last.
      if (std::fabs(v - cases[i].start) > 1e-3f) movedAway[i] = true;
      // Eight frames of 0.125 s make the full second, so frame 4 is exactly half way.
      if (frame == 4 && cases[i].half) {
        EXPECT_NEAR(v, *cases[i].half, 1e-3f) << cases[i].name << " half way";
      }
    }
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_NEAR(cases[i].read(), cases[i].end, 1e-3f) << cases[i].name << " at the end";
    if (!cases[i].half) {
      EXPECT_TRUE(movedAway[i]) << cases[i].name << " never moved";
    }
  }
}

// Relative adds the start to the end value; from swaps the two ends, so the object jumps away and
// comes back. With start 2 and end value 8, both together run from 10 to 2: 9 after 0.125 s, then
// 6 half way.
TEST_F(TweenAnimationTest, FromAndRelativeChooseWhereItRuns) {
  struct Case {
    const char* name;
    bool relative, from;
    float startX;            // where the object stands
    float first, half, end;  // x after the first frame, half way and at the end
  };
  const Case cases[] = {
      {"to the end value", false, false, 2, 2.75f, 5, 8},
      {"by the end value", true, false, 2, 3, 6, 10},
      {"from the end value", false, true, 2, 7.25f, 5, 2},
      {"from the start plus the end value", true, true, 2, 9.0f, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* obj = Make(c.name);
    // Placed before the first frame, as the start value is read when auto-play builds the tween.
    obj->GetTransform().SetLocalPosition({c.startX, 0, 0});
    Mover(obj).SetRelative(c.relative).SetFrom(c.from);
    Advance(kStep);
    EXPECT_FLOAT_EQ(X(obj), c.first);
    Advance(0.375);
    EXPECT_FLOAT_EQ(X(obj), c.half);
    Advance(0.5);
    EXPECT_FLOAT_EQ(X(obj), c.end);
  }
}

TEST_F(TweenAnimationTest, AnUnscaledAnimationRunsOnRealTime) {
  GameObject* scaled = Make("Scaled");
  GameObject* unscaled = Make("Unscaled");
  Mover(scaled);
  Mover(unscaled).SetUnscaled(true);
  // Advance counts real time: at half scale one second gives the scaled mover 0.5 s, hence 4,
  // while the unscaled one completes.
  Time::SetScale(0.5f);
  Advance(1);
  EXPECT_FLOAT_EQ(X(scaled), 4);
  EXPECT_FLOAT_EQ(X(unscaled), 8);
}

// Two outcomes share this table: a missing component stops the animation from playing, while an
// option that does not suit the kind is only reported and the animation plays regardless.
TEST_F(TweenAnimationTest, WhatCannotBeAnimatedIsRefusedWithAWarningNamingTheObject) {
  struct Case {
    const char* name;
    std::function<TweenAnimation&(GameObject*)> build;
    const char* warning;
    bool plays;
  };
  const std::vector<Case> cases = {
      {"an anchored move without a rect transform",
       [](GameObject* o) -> TweenAnimation& {
         return o->AddComponent<TweenAnimation>()->SetKind(Kind::AnchorPos);
       },
       "needs a rect transform", false},
      {"a colour without a graphic",
       [](GameObject* o) -> TweenAnimation& {
         return o->AddComponent<TweenAnimation>()->SetKind(Kind::Color);
       },
       "needs a graphic", false},
      {"a fade without a group or a graphic",
       [](GameObject* o) -> TweenAnimation& {
         return o->AddComponent<TweenAnimation>()->SetKind(Kind::Fade);
       },
       "needs a fade group or a graphic", false},
      {"a relative punch",
       [](GameObject* o) -> TweenAnimation& {
         return o->AddComponent<TweenAnimation>()->SetKind(Kind::PunchScale).SetRelative(true);
       },
       "relative does not apply", true},
      {"a jump from its end",
       [this](GameObject*) -> TweenAnimation& {
         // Ignores the widget it is given and builds its own, since a jump needs a rect transform
         // and would otherwise be refused for that reason.
         return Rect("Jumper")
             ->GetGameObject()
             .AddComponent<TweenAnimation>()
             ->SetKind(Kind::JumpAnchorPos)
             .SetFrom(true);
       },
       "from does not apply", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With auto-play off, the explicit Play inside the capture is the only thing that can give a
    // warning.
    TweenAnimation& anim = c.build(Make("Widget")).SetAutoPlay(false);
    test::LogCapture log;
    anim.Play();
    EXPECT_EQ(anim.IsPlaying(), c.plays);
    const std::vector<std::string> warnings = log.At(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("TweenAnimation on \""), std::string::npos) << warnings[0];
    anim.Kill();
  }
}

// A yoyo cycle is two runs of 0.5 s, so scale peaks at every half second and is back to 1 at every
// whole one. The easing passes its midpoint half way through a run, so the quarter-second samples
// read 1.1.
TEST_F(TweenAnimationTest, APulsingDotScalesOneToOnePointTwoAndBackForEver) {
  GameObject* dot = Make("Dot");
  TweenAnimation& pulse = dot->AddComponent<TweenAnimation>()
                              ->SetKind(Kind::Scale)
                              .SetEndValue(1.2f)
                              .SetDuration(0.5f)
                              .SetEase(Ease::InOutSine)
                              .SetLoops(-1, LoopType::Yoyo);
  auto scale = [dot] { return dot->GetTransform().LocalScale(); };
  // Sampled in the first two cycles and again a minute later.
  const struct {
    double at;
    float expected;
  } samples[] = {{0.25, 1.1f}, {0.5, 1.2f},  {0.75, 1.1f},  {1.0, 1.0f},  {1.5, 1.2f},
                 {2.0, 1.0f},  {60.0, 1.0f}, {60.25, 1.1f}, {60.5, 1.2f}, {61.0, 1.0f}};
  // The samples are absolute times in rising order, so each Advance covers only the gap since the
  // last. The late ones would show any error that builds up over sixty cycles.
  double now = 0;
  for (const auto& s : samples) {
    Advance(s.at - now);
    now = s.at;
    EXPECT_NEAR(scale().x, s.expected, 1e-4f) << "at " << s.at << " s";
    EXPECT_EQ(scale().x, scale().y);
    EXPECT_EQ(scale().x, scale().z);
    EXPECT_TRUE(pulse.IsPlaying());
  }
}

// HasAny looks at the object and everything below it, at any depth, but counts only animations
// that could play now: inactive objects and disabled components do not qualify, and null gives
// false.
TEST_F(TweenAnimationTest, AnObjectOrItsChildrenCarryAnimationsThatCanPlay) {
  struct Case {
    const char* name;
    std::function<GameObject*()> build;
    bool carries;
  };
  auto step = [this] { return Make("Step"); };
  auto child = [](GameObject* pParent, const char* pName) {
    return GameObject::Create(pName, &pParent->GetTransform());
  };
  const std::vector<Case> cases = {
      {"nothing", [&] { return child(step(), "Text"); }, false},
      {"on itself",
       [&] {
         GameObject* s = step();
         s->AddComponent<TweenAnimation>();
         return s;
       },
       true},
      {"on a grandchild",
       [&] {
         GameObject* s = step();
         child(child(s, "Hand"), "Finger")->AddComponent<TweenAnimation>();
         return s;
       },
       true},
      {"only on an inactive child",
       [&] {
         GameObject* s = step();
         GameObject* hidden = child(s, "Hidden");
         hidden->AddComponent<TweenAnimation>();
         hidden->SetActive(false);
         return s;
       },
       false},
      {"only a disabled one",
       [&] {
         GameObject* s = step();
         child(s, "Hand")->AddComponent<TweenAnimation>()->SetEnabled(false);
         return s;
       },
       false},
      {"no object", [] { return nullptr; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TweenAnimation::HasAny(c.build()), c.carries);
  }
}

// PlayAll returns how many animations it asked to play. Three share the id "hand", but two of them
// are switched off in different ways, so only one counts.
TEST_F(TweenAnimationTest, PlayAllPlaysWhatCanPlayBelowAnObjectOptionallyByItsId) {
  GameObject* step = Make("Step");
  auto add = [step](const char* pName, const char* pId) -> TweenAnimation& {
    GameObject* o = GameObject::Create(pName, &step->GetTransform());
    return Mover(o).SetAutoPlay(false).SetId(pId);
  };
  TweenAnimation& hand = add("Hand", "hand");
  TweenAnimation& glow = add("Glow", "glow");
  TweenAnimation& hidden = add("Hidden", "hand");
  hidden.GetGameObject().SetActive(false);
  TweenAnimation& off = add("Off", "hand");
  off.SetEnabled(false);

  EXPECT_EQ(TweenAnimation::PlayAll(step, "hand"), 1);
  EXPECT_TRUE(hand.IsPlaying());
  EXPECT_FALSE(glow.IsPlaying());
  // Without an id every animation able to play is included. The hand counts again although it is
  // already playing, and its progress is not disturbed.
  EXPECT_EQ(TweenAnimation::PlayAll(step), 2);
  EXPECT_TRUE(glow.IsPlaying());
  EXPECT_EQ(TweenAnimation::PlayAll(nullptr), 0);

  // A Play called directly on a disabled animation waits for it to be enabled; PlayAll passes such
  // animations by, so switching these on later must not start them.
  hidden.GetGameObject().SetActive(true);
  off.SetEnabled(true);
  Advance(0.25);
  EXPECT_FLOAT_EQ(X(&hand.GetGameObject()), 2);
  EXPECT_FLOAT_EQ(X(&glow.GetGameObject()), 2);
  EXPECT_EQ(X(&hidden.GetGameObject()), 0) << "not asked while it could not play";
  EXPECT_EQ(X(&off.GetGameObject()), 0);
}

}  // namespace
}  // namespace mf
