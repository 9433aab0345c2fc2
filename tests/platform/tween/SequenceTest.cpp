// Sequences: where each part lands, the order of everything in one long step, chains on one
// value, loops, children that are killed or lose their target, and what a sequence refuses.
#include <gtest/gtest.h>

#include "platform/modules/StandardModules.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/tween/TweenFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UiBuilder.h"

namespace mf {
namespace {

using test::Events;

// The helpers build one move on a local axis with linear easing, so a position can be read
// straight as the share of time passed: a move to 1 over 1 s stands at 0.5 after 0.5 s.
class SequenceTest : public test::TweenTest {
 protected:
  Transform* Object(const std::string& pName = "Target") { return &Make(pName)->GetTransform(); }
  static Tween X(Transform* pT, float pTo, float pSeconds) {
    return Tweens::LocalMoveX(pT, pTo, pSeconds).SetEase(Ease::Linear);
  }
  static Tween Y(Transform* pT, float pTo, float pSeconds) {
    return Tweens::LocalMoveY(pT, pTo, pSeconds).SetEase(Ease::Linear);
  }
  static Tween Z(Transform* pT, float pTo, float pSeconds) {
    return Tweens::LocalMoveZ(pT, pTo, pSeconds).SetEase(Ease::Linear);
  }
};

// Append puts a part at the end, Join starts one together with the last appended part, and Insert
// uses an absolute time. PrependInterval comes last and shifts what is already placed, so the
// times noted beside the calls are those before the shift.
TEST_F(SequenceTest, EachPartLandsWhereTheLayoutPutsIt) {
  Transform* t = Object();
  Transform* u = Object("Other");
  int calls = 0;
  Sequence seq = Sequence::Create();
  seq.Append(X(t, 1, 1))     // 0 .. 1
      .Join(Y(t, 1, 0.5f))   // 0 .. 0.5, with the last one
      .AppendInterval(0.5f)  // 1 .. 1.5
      .Join(X(u, 1, 0.5f))   // with the interval: 1 .. 1.5
      .Append(Z(t, 1, 1))    // 1.5 .. 2.5
      .Insert(0.25f, Tweens::Scale(t, 2, 0.5f).SetEase(Ease::Linear))  // 0.25 .. 0.75
      .AppendCallback([&] { ++calls; })                                // 2.5
      .InsertCallback(0.75f, [&] { ++calls; })                         // 0.75
      .PrependInterval(1);                                             // all of it one second later
  // The appended parts take 1 + 0.5 + 1 = 2.5 s, and the prepended second makes 3.5. Joined and
  // inserted parts end within that and add nothing.
  EXPECT_FLOAT_EQ(seq.Duration(), 3.5f);

  struct At {
    float time, x, y, z, scale, otherX;
  };
  // Subtract the prepended second to read a row. At 1.5 the inner time is 0.5: x is halfway, y has
  // just ended, and the scale is halfway from 1 to 2. The last row seeks back from the end to 1.5,
  // so z has to return to 0 and x to 0.5.
  const At checks[] = {
      {0.5f, 0, 0, 0, 1, 0},    {1.5f, 0.5f, 1, 0, 1.5f, 0}, {2.25f, 1, 1, 0, 2, 0.5f},
      {3.0f, 1, 1, 0.5f, 2, 1}, {3.5f, 1, 1, 1, 2, 1},       {1.5f, 0.5f, 1, 0, 1.5f, 0},
  };
  for (const At& c : checks) {
    SCOPED_TRACE(testing::Message() << "at " << c.time);
    seq.Goto(c.time);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, c.x);
    EXPECT_FLOAT_EQ(t->LocalPosition().y, c.y);
    EXPECT_FLOAT_EQ(t->LocalPosition().z, c.z);
    EXPECT_FLOAT_EQ(t->LocalScale().x, c.scale);
    EXPECT_FLOAT_EQ(u->LocalPosition().x, c.otherX);
  }
  EXPECT_EQ(calls, 0) << "seeking runs no callbacks";
}

TEST_F(SequenceTest, OneLongStepRunsEverythingInTimeOrder) {
  // The same timeline ended by Complete and by one frame longer than all of it.
  for (bool byComplete : {true, false}) {
    SCOPED_TRACE(byComplete ? "Complete()" : "one long frame");
    mEngine = std::make_unique<Engine>(1);
    InstallStandardModules(*mEngine);
    mEvents.clear();
    engine().GetTime().maximumDeltaTime = 2;
    Transform* t = Object();
    Tween a = Y(t, -100, 0.3f);
    Tween b = Y(t, 0, 0.3f);
    Logged(a, "a");
    Logged(b, "b");
    Sequence seq = Sequence::Create();
    seq.Append(a)
        .InsertCallback(0.2f, [&] { mEvents.push_back("cb0.2"); })
        .AppendCallback([&] { mEvents.push_back("cb0.3"); })
        .Append(b);
    Logged(seq, "seq");
    if (byComplete) {
      seq.Complete();
    } else {
      Frames(1, 1.0);
    }
    EXPECT_EQ(mEvents, (Events{"seq.start", "a.start", "cb0.2", "a.step", "a.complete", "cb0.3",
                               "b.start", "b.step", "b.complete", "seq.step", "seq.complete",
                               "a.kill", "b.kill", "seq.kill"}));
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(a.IsActive());
  }
}

TEST_F(SequenceTest, ATweenOfTheSameValueStartsWhereThePreviousOneEnded) {
  // The change label: down, hold, back up; the second move reads its start when it starts.
  GameObject* label = GameObject::CreateWith<RectTransform>(
      "Label", &test::MakeCanvas("Canvas", 0)->GetTransform());
  auto* rect = label->GetComponent<RectTransform>();
  Sequence seq = Sequence::Create(label);
  seq.Append(Tweens::AnchorPosY(rect, -100, 0.25f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .Append(Tweens::AnchorPosY(rect, 0, 0.25f).SetEase(Ease::Linear));
  // Steps 1 and 2 move down, steps 3 to 6 hold for 0.5 s, and steps 7 and 8 move back up. Had the
  // second move read its start when it was built, it would run from 0 to 0 and the label would
  // jump up at step 7.
  const float expected[] = {-50, -100, -100, -100, -100, -100, -50, 0};
  for (int i = 0; i < 8; ++i) {
    Advance(kStep);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, expected[i]) << "at " << (i + 1) * kStep;
  }
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, MoveAndFadeTogetherThenCloseAtTheEnd) {
  // The tip: rise and fade in, hold, rise and fade out, then hide.
  GameObject* tip = Make("Tip");
  auto* text = tip->AddComponent<Text>();
  Transform* t = &tip->GetTransform();
  t->SetPosition({0, 10, 0});
  text->SetAlpha(0);
  Sequence seq = Sequence::Create(tip);
  // The moves set no ease and so use the default, while the fades are linear. OnComplete ends the
  // chain on the sequence and not on the last fade, so it waits for the whole 2 s.
  seq.Append(Tweens::MoveY(t, 60, 0.5f))
      .Join(Tweens::Fade(text, 1, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(1)
      .Append(Tweens::MoveY(t, 110, 0.5f))
      .Join(Tweens::Fade(text, 0, 0.5f).SetEase(Ease::Linear))
      .OnComplete([tip] { tip->SetActive(false); });
  Advance(0.5);
  EXPECT_FLOAT_EQ(t->Position().y, 60);
  EXPECT_FLOAT_EQ(text->Alpha(), 1);
  Advance(1);
  EXPECT_FLOAT_EQ(t->Position().y, 60);
  Advance(0.25);
  // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, so y is 60 + 37.5 = 97.5.
  EXPECT_FLOAT_EQ(t->Position().y, 60 + 50 * 0.75f);  // out-quad at half time
  EXPECT_FLOAT_EQ(text->Alpha(), 0.5f);
  EXPECT_TRUE(tip->ActiveSelf());
  Advance(0.25);
  EXPECT_FLOAT_EQ(t->Position().y, 110);
  EXPECT_FLOAT_EQ(text->Alpha(), 0);
  EXPECT_FALSE(tip->ActiveSelf());
}

TEST_F(SequenceTest, LoopsOfASequenceRestartOrPlayBackwards) {
  struct LoopCase {
    LoopType type;
    double at;
    float x, y;
  };
  const LoopCase cases[] = {
      {LoopType::Restart, 1.5, 1, 0.5f}, {LoopType::Restart, 2.5, 0.5f, 0},
      {LoopType::Restart, 4, 1, 1},      {LoopType::Yoyo, 1.5, 1, 0.5f},
      {LoopType::Yoyo, 2.5, 1, 0.5f},    {LoopType::Yoyo, 3.5, 0.5f, 0},
      {LoopType::Yoyo, 4, 0, 0},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.type == LoopType::Yoyo ? "yoyo" : "restart") << " at " << c.at);
    mEngine = std::make_unique<Engine>(1);
    InstallStandardModules(*mEngine);
    Transform* t = Object();
    int calls = 0, steps = 0;
    Sequence seq = Sequence::Create();
    seq.Append(X(t, 1, 1)).Append(Y(t, 1, 1)).InsertCallback(0.5f, [&] { ++calls; });
    seq.SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
    Advance(c.at);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, c.x);
    EXPECT_FLOAT_EQ(t->LocalPosition().y, c.y);
    EXPECT_EQ(steps, static_cast<int>(c.at / 2));
    // Callbacks run when passed going forward: every loop of a restart, every second of a yoyo.
    if (c.at == 4) {
      EXPECT_EQ(calls, c.type == LoopType::Yoyo ? 1 : 2);
    }
    EXPECT_EQ(seq.IsActive(), c.at < 4);
  }
}

// Three children run side by side. After half a second one is killed where it stands and one is
// killed with completion, and the third must still end at 1 s.
TEST_F(SequenceTest, KillingAChildStopsItWhileTheSequenceKeepsItsTiming) {
  Transform* t = Object();
  Transform* u = Object("Other");
  Tween a = X(t, 1, 1);
  Tween b = Y(t, 1, 1);
  Tween c = X(u, 1, 1);
  Logged(b, "b");
  Logged(c, "c");
  Sequence seq = Sequence::Create();
  seq.Append(a).Join(b).Join(c).AppendCallback([&] { mEvents.push_back("end"); });
  Logged(seq, "seq");
  Advance(0.5);
  b.Kill();
  c.Kill(true);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 0.5f) << "a killed child stays where it was";
  EXPECT_FLOAT_EQ(u->LocalPosition().x, 1) << "a child killed with completion jumps to its end";
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(seq.IsPlaying());
  Advance(0.5);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 1);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 0.5f);
  // The child a is not logged, so it is missing here. b shows a kill without step or complete, and
  // c shows step and complete before its kill. "end" still comes at the full second, so neither
  // kill shortened the sequence.
  EXPECT_EQ(mEvents, (Events{"seq.start", "b.start", "c.start", "b.kill", "c.step", "c.complete",
                             "c.kill", "end", "seq.step", "seq.complete", "seq.kill"}));
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
  GameObject* label = GameObject::CreateWith<RectTransform>(
      "Label", &test::MakeCanvas("Canvas", 0)->GetTransform());
  auto* rect = label->GetComponent<RectTransform>();
  auto* text = label->AddComponent<Text>();
  text->SetAlpha(0);
  // Both sequences have the same owner, and the moves and the fade act on components of that same
  // object, so only the property filter tells them apart.
  Sequence moves = Sequence::Create(label);
  moves.Append(Tweens::AnchorPosY(rect, -100, 1)).Append(Tweens::AnchorPosY(rect, 0, 1));
  Sequence fades = Sequence::Create(label);
  fades.Append(Tweens::Fade(text, 1, 1));
  Advance(0.5);
  // Stop any animation of its position, not its fade.
  EXPECT_EQ(Tweens::Kill(label, TweenProperty::Position), 2)
      << "both moves, the second before it started";
  const float y = rect->AnchoredPosition().y;
  Advance(1);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, y) << "the second move never ran either";
  EXPECT_FLOAT_EQ(text->Alpha(), 1);
}

TEST_F(SequenceTest, AChildIsDrivenByItsSequenceOnly) {
  test::LogCapture log;
  Transform* t = Object();
  Tween a = X(t, 1, 1);
  Sequence seq = Sequence::Create();
  seq.Append(a);
  a.Pause();
  a.Complete();
  a.Goto(0.75f);
  a.Restart();
  a.Play();
  // One warning for each of the five calls above, none of which may change the child.
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 5u);
  EXPECT_EQ(Tweens::PlayingCount(), 1) << "the sequence counts once, its child not at all";
  Advance(0.5);
  // If the runner also moved the child directly, it would have gone twice as far.
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f) << "moved once per frame, by the sequence";
  EXPECT_TRUE(a.IsPlaying());
  seq.Pause();
  // A child reports the playing state of its sequence, so pausing the sequence is enough.
  EXPECT_FALSE(a.IsPlaying());
}

TEST_F(SequenceTest, WhatASequenceRefuses) {
  test::LogCapture log;
  Transform* t = Object();
  Tween started = X(t, 1, 1);
  // One frame is enough to put the tween under way, which makes it too late to be added to a
  // sequence.
  Advance(kStep);
  Sequence seq = Sequence::Create();
  seq.Append(started);  // already under way
  Sequence other = Sequence::Create();
  Tween taken = Y(t, 1, 1);
  other.Append(taken);
  seq.Append(taken);  // in another sequence
  seq.Append(seq);    // itself
  Sequence outer = Sequence::Create();
  outer.Append(seq);
  seq.Append(other);  // seq is inside outer now: its layout is fixed
  Tween ended = Z(t, 1, 1);
  ended.Kill();
  other.Append(ended);
  // The five refusals are started, taken, seq itself, other and ended. Adding seq to outer is
  // allowed and does not warn.
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 5u);
  // Nothing given to seq was accepted, so it is still empty, while other holds just the one-second
  // move.
  EXPECT_FLOAT_EQ(seq.Duration(), 0);
  EXPECT_FLOAT_EQ(other.Duration(), 1);

  log.Clear();
  // This frame starts other, and from then on its layout is fixed.
  Advance(kStep);
  other.Append(Z(t, 1, 1)).AppendInterval(1).AppendCallback([] {}).PrependInterval(1);
  // Each of the four chained calls is refused and warns by itself; the chain goes on after a
  // refusal.
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 4u) << "a started sequence keeps its layout";
  EXPECT_FLOAT_EQ(other.Duration(), 1);

  log.Clear();
  Sequence endless = Sequence::Create();
  endless.Append(Tweens::LocalMoveX(t, 5, 0.5f).SetLoops(-1));
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
  EXPECT_FLOAT_EQ(endless.Duration(), 0.5f) << "an endless child plays one loop";
}

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedStopsAndTheRestPlaysOn) {
  GameObject* gone = Make("Gone");
  Transform* stays = Object("Stays");
  Tween doomed = X(&gone->GetTransform(), 1, 1);
  Logged(doomed, "doomed");
  // Logs each update as well, so a single further step of the lost child would show in the events.
  doomed.OnUpdate([&] { mEvents.push_back("doomed.update"); });
  Sequence seq = Sequence::Create();
  seq.Append(doomed).Join(X(stays, 1, 1)).AppendCallback([&] { mEvents.push_back("end"); });
  Advance(0.25);
  GameObject::Destroy(gone);
  Advance(kStep);  // the object is whole until the end of this frame
  // The child may still run during the frame in which its object is destroyed, so just what comes
  // after that frame is judged.
  mEvents.clear();
  Advance(1);  // every later write would reach freed memory (the sanitizer build would say)
  EXPECT_FLOAT_EQ(stays->LocalPosition().x, 1);
  EXPECT_EQ(mEvents, (Events{"end"})) << "the lost child runs no callbacks, not even OnKill";
  EXPECT_FALSE(doomed.IsActive());
  EXPECT_FALSE(seq.IsActive());
}

// The owner and the target of the child are different objects. The target lives on, so the child
// has to stop because its sequence does, not because it lost what it moves.
TEST_F(SequenceTest, ASequenceDiesSilentlyWithItsOwner) {
  GameObject* owner = Make("Panel");
  Transform* t = Object();
  Tween child = X(t, 1, 1);
  Logged(child, "child");
  Sequence seq = Sequence::Create(owner);
  seq.Append(child).AppendCallback([&] { mEvents.push_back("end"); });
  Logged(seq, "seq");
  Advance(0.25);
  GameObject::Destroy(owner);
  Advance(kStep);
  mEvents.clear();
  // Read after the frame that removed the owner; from here on the target must stand still.
  const float x = t->LocalPosition().x;
  Advance(1);
  EXPECT_TRUE(mEvents.empty());
  EXPECT_FLOAT_EQ(t->LocalPosition().x, x);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(child.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(t));

  // An owner that is already gone (or null) counts as gone from the start.
  bool called = false;
  // Create with no argument, as in the other tests, makes a sequence that plays without an owner.
  // Passing null is a different case and must not be taken for it.
  Sequence orphan = Sequence::Create(nullptr);
  orphan.AppendCallback([&] { called = true; });
  Advance(kStep);
  EXPECT_FALSE(called);
  EXPECT_FALSE(orphan.IsActive());
}

TEST_F(SequenceTest, ASequenceInsideASequencePlaysAtItsPlace) {
  Transform* t = Object();
  Sequence inner = Sequence::Create();
  inner.Append(X(t, 1, 0.5f)).Append(Y(t, 1, 0.5f));
  Sequence outer = Sequence::Create();
  outer.AppendInterval(0.25f).Append(inner).Append(Z(t, 1, 0.25f));
  // The interval of 0.25 s, the inner sequence of 1 s and the last move of 0.25 s.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Advance(0.5);
  // At 0.5 the inner sequence is 0.25 s in, halfway through its first move. At 1.0 it is 0.75 s
  // in, halfway through its second.
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
  Advance(0.5);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 0.5f);
  Advance(0.5);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 1);
  EXPECT_FLOAT_EQ(t->LocalPosition().z, 1);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, RestartingTheSequenceFromAChildsCallbackStopsThatChildsStep) {
  // The child reaches its end, and its update restarts the sequence: the child is back at its
  // start, so its end callbacks must not run for the step that was taken back.
  Transform* t = Object();
  Tween a = X(t, 1, 0.25f);
  Logged(a, "a");
  Sequence seq = Sequence::Create();
  seq.Append(a).AppendInterval(0.25f);
  bool restarted = false;
  a.OnUpdate([&] {
    // The flag keeps the restart to one time; without it the child would send the sequence back
    // whenever it reached its end. The exact comparison works because a finished move lands on its
    // target value.
    if (!restarted && t->LocalPosition().x == 1) {
      restarted = true;
      seq.Restart();
    }
  });
  Advance(0.25);
  EXPECT_EQ(t->LocalPosition().x, 0);
  // Neither a.step nor a.complete appears, although the child had reached its end before the
  // restart.
  EXPECT_EQ(mEvents, (Events{"a.start"}));
  Advance(1);
  // The second a.start comes from the replay, which then runs through; the sequence lasts 0.5 s,
  // so one more second is enough.
  EXPECT_EQ(mEvents, (Events{"a.start", "a.start", "a.step", "a.complete", "a.kill"}));
}

TEST_F(SequenceTest, AnInstantStepReplaysInEveryLoop) {
  // A move, then the value set at once (a tween of no duration), looping: every loop starts
  // from the start values and sets the value again.
  Transform* t = Object();
  int sets = 0;
  Sequence seq = Sequence::Create();
  // The move of no duration sits at 1 s and adds no length, so a loop takes 1 s and both loops
  // take 2.
  seq.Append(X(t, 1, 1)).Append(Y(t, 5, 0).OnComplete([&] { ++sets; }));
  seq.SetLoops(2);
  Advance(1.5);
  // At 1.5 the first loop has set y once, and the second is halfway through its x move.
  EXPECT_EQ(sets, 1);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
  EXPECT_EQ(t->LocalPosition().y, 0) << "back at its start in the second loop";
  Advance(0.5);
  // At 2.0 the second loop reaches the instant step too, so it must not count as already done from
  // the first loop.
  EXPECT_EQ(sets, 2);
  EXPECT_EQ(t->LocalPosition().y, 5);
  EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace mf
