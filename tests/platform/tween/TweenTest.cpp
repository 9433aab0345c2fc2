// One tween's timing: frames, delays, loops, the controls and which callbacks they run, time
// scale, and callbacks that start, kill or complete tweens while the runner is updating.
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "platform/tween/TweenRunner.h"
#include "tests/platform/tween/TweenFixture.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

using test::Events;

// Runs single tweens through fixed frames and compares the written value, the handle's state and
// the callback log with expected ones. Value makes a linear tween that writes mValue, Logged makes
// a tween fill mEvents, and Advance ticks the engine; controls such as Pause or Kill are called
// between frames or from inside a callback. mValue begins at -1, outside the tweened ranges, so -1
// means that nothing has been written yet. Loops over cases replace mEngine, and those that use
// Value must also clear mOwner, because Value keeps the owner it made in the former engine.
class TweenTimingTest : public test::TweenTest {};

// Makes a tween in its update hook, in frame pFrame.
class MakesATween : public Component {
 public:
  int mFrame = 1;
  // Copied into the setter when the tween is made, so it must be set before frame mFrame runs, and
  // the float must outlive the tween.
  float* mValue = nullptr;
  Tween mTween;

 protected:
  void OnUpdate() override {
    if (Time::FrameCount() != mFrame) return;
    mTween = Tweens::Float(
                 0, 1, [v = mValue](float x) { *v = x; }, 0.5f, &GetGameObject())
                 .SetEase(Ease::Linear)
                 .OnStart([this] { mStartFrame = Time::FrameCount(); })
                 .OnComplete([this] { mCompleteFrame = Time::FrameCount(); });
  }

 public:
  // -1 stands for a callback that has not run yet; the test relies on this one frame before the
  // end.
  int64_t mStartFrame = -1;
  int64_t mCompleteFrame = -1;
};

TEST_F(TweenTimingTest, ATweenMadeInAnUpdateStartsInThatFrameAndEndsWhenItsTimeIsUp) {
  auto* maker = Make("Maker")->AddComponent<MakesATween>();
  maker->mFrame = 3;
  maker->mValue = &mValue;
  Frames(3);  // frames of 1/60 s; frame 3 makes the tween before the tween phase
  EXPECT_EQ(maker->mStartFrame, 3);
  EXPECT_EQ(mValue, 0.0f) << "it takes its start, it does not move yet";
  // Frames 4 to 32 add 29/60 s of the tween's 0.5 s, which is 29/30 of the way. Steps of 1/60 s
  // are not exact in binary, hence the tolerance, yet the end value must be exactly 1.
  Frames(29);
  EXPECT_NEAR(mValue, 29.0f / 30.0f, 1e-5f);
  EXPECT_EQ(maker->mCompleteFrame, -1);
  Frames(1);  // 30 frames of 1/60 s after the frame that made it: 0.5 s
  EXPECT_EQ(maker->mCompleteFrame, 33);
  EXPECT_EQ(mValue, 1.0f);
  EXPECT_FALSE(maker->mTween.IsActive());
}

// Unlike a tween made during a frame's update, this one gets the whole time of its first frame:
// 0.125 s of 1 s gives 1.25 on the way to 10.
TEST_F(TweenTimingTest, ATweenMadeBetweenFramesMovesInTheNextFrame) {
  Value(0, 10, 1);
  EXPECT_EQ(mValue, -1.0f) << "nothing is written before the first update";
  Advance(kStep);
  EXPECT_FLOAT_EQ(mValue, 10 * kStep);
}

TEST_F(TweenTimingTest, CallbacksOfAPlainTweenRunInTheirOrder) {
  Tween t = Value(0, 1, 0.25f);
  int updates = 0;
  Logged(t, "t").OnUpdate([&] { ++updates; });
  // Four frames run although the tween ends in the second, so a count of 2 also shows that updates
  // stop at the end.
  Advance(0.5);
  EXPECT_EQ(mEvents, (Events{"t.start", "t.step", "t.complete", "t.kill"}));
  EXPECT_EQ(updates, 2);  // 0.125 and 0.25
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTimingTest, ADelayHoldsTheStartAndIsWaitedOnceForAllLoops) {
  Tween t = Value(0, 1, 0.5f).SetDelay(0.25f).SetLoops(2);
  Logged(t, "t");
  Advance(0.125);
  EXPECT_EQ(mValue, -1.0f) << "nothing is touched during the delay";
  EXPECT_TRUE(mEvents.empty());
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
  // Now 0.375 s have passed: the delay takes 0.25 s, and the other 0.125 s is a quarter of the 0.5
  // s loop.
  Advance(0.25);
  EXPECT_FLOAT_EQ(mValue, 0.25f);
  EXPECT_EQ(mEvents, (Events{"t.start"}));
  Advance(0.875);  // one loop and three quarters later: done, no second delay
  EXPECT_EQ(mValue, 1.0f);
  EXPECT_EQ(mEvents, (Events{"t.start", "t.step", "t.step", "t.complete", "t.kill"}));
}

struct LoopCase {
  LoopType type;
  int loops;
  // Seconds since the tween was made; a multiple of kStep, since Advance rounds to whole frames.
  double at;
  float expected;
};

TEST_F(TweenTimingTest, LoopsRestartYoyoAndAddUp) {
  // A linear tween of 0 -> 10 over 1 s.
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 0.5, 5},         {LoopType::Restart, 3, 1.25, 2.5},
      {LoopType::Restart, 3, 2.75, 7.5},      {LoopType::Restart, 3, 3.0, 10},
      {LoopType::Yoyo, 2, 0.75, 7.5},         {LoopType::Yoyo, 2, 1.25, 7.5},
      {LoopType::Yoyo, 2, 1.75, 2.5},         {LoopType::Yoyo, 2, 2.0, 0},
      {LoopType::Yoyo, 3, 3.0, 10},           {LoopType::Incremental, 3, 1.5, 15},
      {LoopType::Incremental, 3, 2.25, 22.5}, {LoopType::Incremental, 3, 3.0, 30},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", loops " << c.loops
                                    << ", at " << c.at);
    mEngine = std::make_unique<Engine>(1);
    InstallStandardModules(*mEngine);
    mOwner = nullptr;
    int steps = 0;
    Tween t = Value(0, 10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    Advance(c.at);
    EXPECT_FLOAT_EQ(mValue, c.expected);
    EXPECT_EQ(steps, static_cast<int>(c.at));
    EXPECT_EQ(t.IsActive(), c.at < c.loops);
  }
}

TEST_F(TweenTimingTest, AnEndlessYoyoGoesBackAndForthForEver) {
  // The level dot's pulse: scale 1 <-> 1.2, 0.5 s each way, linear.
  Transform* dot = &Make("Dot")->GetTransform();
  Tween pulse = Tweens::Scale(dot, 1.2f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  bool completed = false;
  pulse.OnComplete([&] { completed = true; });
  const float expected[] = {1.1f, 1.2f, 1.1f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    Advance(0.25);
    EXPECT_NEAR(dot->LocalScale().x, expected[i], 1e-6f) << "quarter " << i + 1;
  }
  // 600 s are 4800 frames and 600 full cycles of 1 s, so the scale must be back at 1 without
  // drifting.
  Advance(600);
  EXPECT_NEAR(dot->LocalScale().y, 1.0f, 1e-5f);
  EXPECT_TRUE(pulse.IsPlaying());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(std::isinf(pulse.Duration(true)));
}

struct EndCase {
  const char* name;
  bool complete;  // Kill(true) or Complete()
  bool useKill;
  float expected;
  Events events;
};

TEST_F(TweenTimingTest, CompleteAndKillRunTheirCallbacks) {
  const EndCase cases[] = {
      {"Kill()", false, true, 2.5f, {"t.start", "t.kill"}},
      {"Kill(true)", true, true, 10, {"t.start", "t.step", "t.complete", "t.kill"}},
      {"Complete()", true, false, 10, {"t.start", "t.step", "t.complete", "t.kill"}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    mEngine = std::make_unique<Engine>(1);
    InstallStandardModules(*mEngine);
    mOwner = nullptr;
    mEvents.clear();
    Tween t = Value(0, 10, 1);
    Logged(t, "t");
    Advance(0.25);
    if (c.useKill) {
      t.Kill(c.complete);
    } else {
      t.Complete();
    }
    EXPECT_FLOAT_EQ(mValue, c.expected);
    EXPECT_EQ(mEvents, c.events);
    EXPECT_FALSE(t.IsActive());
    Advance(1);
    EXPECT_FLOAT_EQ(mValue, c.expected) << "an ended tween never writes again";
    EXPECT_EQ(mEvents, c.events);
  }
}

TEST_F(TweenTimingTest, CompletingANotYetStartedTweenSkipsItsDelay) {
  Tween t = Value(0, 10, 1).SetDelay(5);
  Logged(t, "t");
  // No frame has run yet, so Complete itself has to run the start callback before the closing
  // ones.
  t.Complete();
  EXPECT_EQ(mValue, 10.0f);
  EXPECT_EQ(mEvents, (Events{"t.start", "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenTimingTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  Tween t = Value(0, 10, 1).SetLoops(-1, LoopType::Yoyo);
  Logged(t, "t");
  Advance(1.25);  // in the backward loop
  // The first step event came at 1 s; Complete adds the second for the loop it cuts short.
  t.Complete();
  EXPECT_EQ(mValue, 0.0f) << "the backward loop ends at the start";
  EXPECT_EQ(mEvents, (Events{"t.start", "t.step", "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenTimingTest, RestartGoesBackToTheStartAndPlaysAgain) {
  Tween t = Value(0, 10, 1).SetDelay(0.25f);
  Logged(t, "t");
  Advance(0.75);
  EXPECT_FLOAT_EQ(mValue, 5);
  t.Restart();
  EXPECT_FLOAT_EQ(mValue, 0) << "the start values at once";
  EXPECT_FLOAT_EQ(t.Elapsed(), 0);
  Advance(0.25);
  EXPECT_FLOAT_EQ(mValue, 0) << "the delay is waited again";
  // The previous 0.25 s used up the delay exactly, so this second is the full length of the tween.
  // The log has two starts but one step, because the first play was cut off at half way.
  Advance(1);
  EXPECT_FLOAT_EQ(mValue, 10);
  EXPECT_EQ(mEvents, (Events{"t.start", "t.start", "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenTimingTest, PausePlayGotoAndElapsed) {
  Tween t = Value(0, 10, 2);
  Logged(t, "t");
  Advance(0.5);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Advance(1);
  EXPECT_FLOAT_EQ(mValue, 2.5f) << "a paused tween does not move";
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  t.Goto(1.5f);
  EXPECT_FLOAT_EQ(mValue, 7.5f);
  EXPECT_FALSE(t.IsPlaying()) << "Goto keeps the play state";
  // Seeking to the end must not kill the tween either, or the next Goto would have nothing to move
  // back.
  t.Goto(2.0f);
  EXPECT_FLOAT_EQ(mValue, 10);
  EXPECT_EQ(mEvents, (Events{"t.start"})) << "seeking runs no callbacks, not even at the end";
  t.Goto(1.0f, true);
  EXPECT_TRUE(t.IsPlaying());
  Advance(1);
  EXPECT_EQ(mEvents, (Events{"t.start", "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenTimingTest, WithoutAutoKillACompletedTweenStaysAndCanRestart) {
  Tween t = Value(0, 10, 0.5f).SetAutoKill(false);
  Logged(t, "t");
  Advance(1);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(mEvents, (Events{"t.start", "t.step", "t.complete"}));
  t.Restart();
  Advance(0.25);
  EXPECT_FLOAT_EQ(mValue, 5);
  // Killed at half way without completion, so the second play adds a start and a kill but no step.
  t.Kill();
  EXPECT_EQ(mEvents, (Events{"t.start", "t.step", "t.complete", "t.start", "t.kill"}));
}

TEST_F(TweenTimingTest, AZeroLengthTweenEndsAtItsFirstUpdate) {
  // Endless loops of no length would never use up a frame's time, so the length wins over the loop
  // count and a single step is logged.
  Tween t = Value(0, 10, 0).SetLoops(-1);
  Logged(t, "t");
  Advance(kStep);
  EXPECT_EQ(mValue, 10);
  EXPECT_EQ(mEvents, (Events{"t.start", "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenTimingTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesRealTime) {
  struct ScaleCase {
    float scale;
    float scaled;  // after 0.5 s of real time, of a 0 -> 1 tween over 1 s
    float unscaled;
  };
  for (ScaleCase c : {ScaleCase{1, 0.5f, 0.5f}, ScaleCase{2, 1, 0.5f}, ScaleCase{0, 0, 0.5f},
                      ScaleCase{0.5f, 0.25f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "time scale " << c.scale);
    mEngine = std::make_unique<Engine>(1);
    InstallStandardModules(*mEngine);
    GameObject* owner = Make("Owner");
    float scaled = -1, unscaled = -1;
    Tweens::Float(
        0, 1, [&](float v) { scaled = v; }, 1, owner)
        .SetEase(Ease::Linear);
    Tweens::Float(
        0, 1, [&](float v) { unscaled = v; }, 1, owner)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetScale(c.scale);
    Advance(0.5);
    EXPECT_FLOAT_EQ(scaled, c.scaled);
    EXPECT_FLOAT_EQ(unscaled, c.unscaled);
  }
}

TEST_F(TweenTimingTest, RelativeEndsAndFromTweens) {
  Transform* t = &Make()->GetTransform();
  t->SetLocalPosition({2, 0, 0});
  // The 5 is added to the start of 2, so the tween runs to 7 and passes 4.5 at half time.
  Tweens::LocalMoveX(t, 5, 1).SetRelative().SetEase(Ease::Linear);
  Advance(0.5);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 4.5f);
  Advance(0.5);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 7);

  // From: the target shows the given value at once and runs back to where it was.
  Tweens::LocalMoveY(t, -4, 1).From().SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, -4);
  Advance(0.5);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, -2);
  Advance(0.5);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 0);
}

TEST_F(TweenTimingTest, TimingIsFixedOnceATweenHasStarted) {
  test::LogCapture log;
  Tween t = Value(0, 10, 1);
  Advance(0.25);
  t.SetLoops(3).SetDelay(1).SetRelative();
  EXPECT_EQ(t.Loops(), 1);
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 3u);
  // 1.25 s in total is past the end of the original single loop; an accepted delay or loop count
  // would keep the tween active.
  Advance(1);
  EXPECT_FALSE(t.IsActive());
}

// --- Callbacks that change tweens while the runner updates.

TEST_F(TweenTimingTest, ACallbackMayKillOthersAndStartNewOnesThatMoveFromTheNextFrame) {
  GameObject* owner = Make("Owner");
  float b = -1, c = -1;
  Tween later, started;
  // Made first, so it is updated before `later` in the same pass.
  Tween first = Value(0, 1, 0.25f);
  first.OnComplete([&] {
    later.Kill();
    started = Tweens::Float(
                  0, 1, [&](float v) { c = v; }, 1, owner)
                  .SetEase(Ease::Linear);
  });
  later = Tweens::Float(
              0, 1, [&](float v) { b = v; }, 1, owner)
              .SetEase(Ease::Linear);
  // In the first frame both tweens move. In the second, `first` completes and its callback kills
  // `later`, which therefore stays at 0.125 instead of reaching 0.25.
  Advance(0.25);
  EXPECT_FLOAT_EQ(b, 0.125f) << "killed in this pass before its update";
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(c, -1.0f) << "a tween made in the tween phase waits for the next frame";
  EXPECT_TRUE(started.IsActive());
  Advance(kStep);
  EXPECT_FLOAT_EQ(c, 0.125f) << "and then moves by that frame's time";
}

TEST_F(TweenTimingTest, ACallbackMayEndOrRestartItsOwnTween) {
  Tween self = Value(0, 10, 1);
  Logged(self, "t");
  self.OnUpdate([&] {
    if (mValue >= 2.5f) self.Complete();
  });
  Advance(0.25);
  EXPECT_EQ(mValue, 10);
  EXPECT_EQ(mEvents, (Events{"t.start", "t.step", "t.complete", "t.kill"}));
  EXPECT_FALSE(self.IsActive());

  mEvents.clear();
  int rounds = 0;
  Tween again = Value(0, 10, 0.25f);
  again.OnComplete([&] {
    // Restart inside the completion callback has to cancel the kill that would follow. In the
    // third round nothing restarts it, so the kill goes ahead.
    if (++rounds < 3) again.Restart();  // played three times, then auto-killed
  });
  Advance(2);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(again.IsActive());

  Tween killer = Value(0, 10, 1);
  Logged(killer, "k");
  killer.OnUpdate([&] { killer.Kill(); });
  Advance(0.5);
  EXPECT_FLOAT_EQ(mValue, 1.25f) << "stopped at its first step";
  EXPECT_EQ(mEvents, (Events{"k.start", "k.kill"}));
}

TEST_F(TweenTimingTest, ACallbackMayReplaceItselfWhileItRuns) {
  Tween t = Value(0, 10, 1);
  int first = 0, second = 0;
  t.OnUpdate([&] {
    ++first;
    // This replaces the very callback that is running. The new one takes over from the next
    // update, so four frames split into one call and three.
    t.OnUpdate([&] { ++second; });
  });
  Advance(0.5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
}

TEST_F(TweenTimingTest, TwoEnginesNeverShareTweens) {
  auto other = std::make_unique<Engine>(7);  // current now
  InstallStandardModules(*other);
  Transform* there = &GameObject::Create("There")->GetTransform();
  Tweens::LocalMoveX(there, 1, 1).SetEase(Ease::Linear);
  EXPECT_EQ(other->Get<TweenRunner>().PlayingCount(), 1);
  EXPECT_EQ(mEngine->Get<TweenRunner>().PlayingCount(), 0);
  Advance(0.5);  // ticks the fixture's engine only
  EXPECT_EQ(there->LocalPosition().x, 0.0f);
  other->Tick(0.25);
  other->Tick(0.25);
  EXPECT_FLOAT_EQ(there->LocalPosition().x, 0.5f);
  other.reset();
}

}  // namespace
}  // namespace mf
