// The timer service: game or real time, repeat counts, pausing and restarting, callbacks that
// add or clear timers mid-pass, and timers outliving scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TimerCounter.h"
#include "core/TimerManager.h"
#include "core/TimerUnit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/EngineFixture.h"

namespace {

// A quarter second is exact in binary, so countdowns land on zero without rounding slack.
constexpr double kQuarter = 0.25;

class TimerTest : public mf::test::EngineTest {
 protected:
  TimerManager& Timers() { return *TimerManager::Instance(); }

  // A callback that notes its tag and the frame it fired in ("t@4").
  Action Note(std::string pTag) {
    return [this, pTag] { mFired.push_back(pTag + "@" + std::to_string(mFrame)); };
  }
  // Table rows each get a clean engine. The old one goes first: an engine restores the one
  // that was current when it was made.
  void FreshEngine() {
    mEngine.reset();
    mEngine = std::make_unique<mf::Engine>(1);
    mf::InstallStandardModules(*mEngine);
    mFired.clear();
    mFrame = 0;
  }
  // Frames of a quarter second each, counted in mFrame from 1.
  void Quarters(int pCount) {
    for (int i = 0; i < pCount; ++i) {
      ++mFrame;
      Frames(1, kQuarter);
    }
  }

  std::vector<std::string> mFired;
  int mFrame = 0;
};

struct TimeModeCase {
  float seconds;
  float scale;
  bool ignoreTimeScale;
  double expectedRealSeconds;
};

TEST_F(TimerTest, RunsOnGameTimeUnlessToldToUseRealTime) {
  constexpr double kDt = 0.01;
  for (TimeModeCase c : {TimeModeCase{0.3f, 2.0f, false, 0.15}, TimeModeCase{0.3f, 2.0f, true, 0.3},
                         TimeModeCase{0.3f, 0.5f, false, 0.6}, TimeModeCase{0.3f, 0.5f, true, 0.3},
                         TimeModeCase{0.3f, 1.0f, false, 0.3}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", real time " << c.ignoreTimeScale);
    FreshEngine();
    mf::Time::SetScale(c.scale);
    int firedAt = -1;
    int frame = 0;
    Timers().Schedule([&] { firedAt = frame; }, c.seconds, 1, c.ignoreTimeScale);
    while (firedAt < 0 && frame < 200) {
      ++frame;
      Frames(1, kDt);
    }
    ASSERT_GE(firedAt, 0);
    // The frame that crosses zero, give or take float rounding of the last step.
    EXPECT_GE(firedAt * kDt, c.expectedRealSeconds - 1e-4);
    EXPECT_LE(firedAt * kDt, c.expectedRealSeconds + kDt + 1e-4);
  }
}

TEST_F(TimerTest, ZeroLengthFiresInsideScheduleAndLeavesAtTheNextPass) {
  bool fired = false;
  std::weak_ptr<TimerUnit> unit = Timers().Schedule([&] { fired = true; }, 0, 1, false);
  EXPECT_TRUE(fired);
  ASSERT_FALSE(unit.expired()) << "still listed until the next pass";
  EXPECT_FALSE(unit.lock()->IsAvailable());
  Frames(1);
  EXPECT_TRUE(unit.expired());
}

struct CountCase {
  int count;
  std::vector<std::string> fired;
};

TEST_F(TimerTest, FiresCountTimesThenIsRemoved) {
  for (const CountCase& c : {CountCase{3, {"t@4", "t@8", "t@12"}}, CountCase{1, {"t@4"}},
                             CountCase{0, {"t@4"}}, CountCase{-2, {"t@4"}}}) {
    SCOPED_TRACE(testing::Message() << "count " << c.count);
    FreshEngine();
    std::weak_ptr<TimerUnit> unit = Timers().Schedule(Note("t"), 1.0f, c.count, false);
    int lastFrame = c.count > 1 ? 4 * c.count : 4;
    Quarters(lastFrame);
    EXPECT_FALSE(unit.expired()) << "destroyed during its own turn, removed at the next pass";
    Quarters(1);
    EXPECT_TRUE(unit.expired());
    Quarters(12);
    EXPECT_EQ(mFired, c.fired);
  }
}

TEST_F(TimerTest, FiresInCreationOrderWithinAFrame) {
  Timers().Schedule(Note("long"), 0.5f, 1, false);
  Timers().Schedule(Note("first"), 0.25f, 1, false);
  Quarters(1);
  Timers().Schedule(Note("late"), 0.25f, 1, false);
  Quarters(1);
  EXPECT_EQ(mFired, (std::vector<std::string>{"first@1", "long@2", "late@2"}));
}

TEST_F(TimerTest, TimerScheduledByACallbackGetsTheSameFramesTime) {
  Timers().Schedule(
      [this] {
        Note("outer")();
        Timers().Schedule(Note("inner"), 0.5f, 1, false);
      },
      0.25f, 1, false);
  Quarters(3);
  // Already a quarter in at the end of frame 1, so the half second ends in frame 2, not 3.
  EXPECT_EQ(mFired, (std::vector<std::string>{"outer@1", "inner@2"}));
}

TEST_F(TimerTest, ClearAllSilencesEveryExistingTimer) {
  Timers().Schedule(Note("scheduled"), 0.5f, 3, false);
  std::shared_ptr<TimerUnit> paused = Timers().CreateTimerUnit();
  paused->StartTimer(Note("paused"), 0.5f, 1, false, false);
  paused->PauseTimer(true);
  std::shared_ptr<TimerUnit> idle = Timers().CreateTimerUnit();
  std::weak_ptr<TimerUnit> pausedWeak = paused, idleWeak = idle;

  Timers().ClearAll();
  EXPECT_FALSE(paused->IsRunning());
  // Neither waking nor restarting brings them back: the mark stays until the pass drops them.
  paused->PauseTimer(false);
  idle->StartTimer(Note("idle"), 0.25f, 1, false, false);
  paused.reset();
  idle.reset();
  Quarters(12);
  EXPECT_TRUE(mFired.empty());
  EXPECT_TRUE(pausedWeak.expired());
  EXPECT_TRUE(idleWeak.expired());

  Timers().Schedule(Note("after"), 0.25f, 1, false);
  Quarters(1);
  EXPECT_EQ(mFired, (std::vector<std::string>{"after@13"}));
}

TEST_F(TimerTest, ClearAllFromACallbackStopsTimersLaterInTheSamePass) {
  Timers().Schedule([this] { Timers().ClearAll(); }, 0.25f, 1, false);
  Timers().Schedule(Note("same frame"), 0.25f, 1, false);
  Timers().Schedule(Note("later"), 0.5f, 1, false);
  Quarters(4);
  EXPECT_TRUE(mFired.empty());
  EXPECT_EQ(Timers().TimerCount(), 0);
}

TEST_F(TimerTest, DestroyingStopsATimerAndDropsIt) {
  for (bool throughManager : {false, true}) {
    SCOPED_TRACE(throughManager ? "DestroyTimerUnit" : "Destroy");
    FreshEngine();
    std::shared_ptr<TimerUnit> unit = Timers().Schedule(Note("t"), 0.5f, 1, false);
    std::weak_ptr<TimerUnit> weak = unit;
    Quarters(1);
    if (throughManager)
      Timers().DestroyTimerUnit(unit);
    else
      unit->Destroy();
    EXPECT_FALSE(unit->IsRunning());
    EXPECT_FALSE(unit->IsAvailable());
    unit.reset();
    Quarters(4);
    EXPECT_TRUE(mFired.empty());
    EXPECT_TRUE(weak.expired());
  }
}

TEST_F(TimerTest, PauseKeepsTheTimeLeft) {
  std::shared_ptr<TimerUnit> unit = Timers().Schedule(Note("t"), 1.0f, 1, false);
  Quarters(2);
  unit->PauseTimer(true);
  EXPECT_FALSE(unit->IsRunning());
  Quarters(8);
  unit->PauseTimer(false);
  Quarters(4);
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@12"}));
}

TEST_F(TimerTest, CancelledTimerStaysSilentEvenWhenUnpausedButCanStartAgain) {
  std::shared_ptr<TimerUnit> unit = Timers().CreateTimerUnit();
  unit->StartTimer(Note("first"), 0.5f, 1, false, false);
  Quarters(1);
  unit->CancelTimer();
  unit->PauseTimer(false);
  Quarters(8);
  EXPECT_TRUE(mFired.empty());
  EXPECT_TRUE(unit->IsAvailable());

  unit->StartTimer(Note("second"), 0.5f, 1, false, false);
  Quarters(2);
  EXPECT_EQ(mFired, (std::vector<std::string>{"second@11"}));
}

TEST_F(TimerTest, NewLengthAppliesFromTheNextPeriod) {
  std::shared_ptr<TimerUnit> unit = Timers().Schedule(Note("t"), 1.0f, 3, false);
  Quarters(1);
  unit->ResetTimeDelta(2.0f);
  Quarters(24);
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@4", "t@12", "t@20"}));
}

TEST_F(TimerTest, ExecuteOnceStartsThePeriodOver) {
  std::shared_ptr<TimerUnit> unit = Timers().Schedule(Note("t"), 1.0f, 2, false);
  Quarters(3);
  unit->ExecuteOnce();
  Quarters(9);
  // The restart keeps the count: still two firings, the first one three quarters late.
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@7", "t@11"}));
}

TEST_F(TimerTest, RestartFromItsOwnCallbackKeepsTheNewCount) {
  std::shared_ptr<TimerUnit> unit = Timers().CreateTimerUnit();
  TimerUnit* raw = unit.get();
  bool restarted = false;
  unit->StartTimer(
      [&, raw] {
        Note("t")();
        if (restarted) return;
        restarted = true;
        raw->StartTimer(Note("again"), 0.5f, 3, false, false);
      },
      0.25f, 1, false, false);
  Quarters(10);
  // The restart asked for three periods with the one just ending counted among them.
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@1", "again@3", "again@5"}));
}

TEST_F(TimerTest, CancelFromItsOwnCallbackEndsARepeatingTimer) {
  std::shared_ptr<TimerUnit> unit = Timers().CreateTimerUnit();
  TimerUnit* raw = unit.get();
  // The capture makes the callback own something, so cancelling it mid-call would show up
  // under the sanitizers if the call ran on the stored callback itself.
  auto tag = std::make_shared<std::string>("t");
  unit->StartTimer(
      [this, raw, tag] {
        Note (*tag)();
        raw->CancelTimer();
      },
      0.25f, 5, false, false);
  Quarters(8);
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@1"}));
}

TEST_F(TimerTest, OwnerDroppingItsTimerInTheCallbackIsSafe) {
  std::shared_ptr<TimerUnit> owned = Timers().CreateTimerUnit();
  Timers().ClearAll();
  Quarters(1);  // no longer listed: the owner holds the only reference
  TimerUnit* raw = owned.get();
  raw->StartTimer(
      [&] {
        mFired.push_back("t");
        owned.reset();
      },
      0, 3, false, true);
  EXPECT_EQ(mFired, (std::vector<std::string>{"t"}));
  EXPECT_EQ(owned, nullptr);
}

TEST_F(TimerTest, TimersOutliveASceneLoad) {
  mf::SceneManager::Register("TimerTestScene", [] { mf::GameObject::Create("Built"); });
  Timers().Schedule(Note("t"), 1.0f, 1, false);
  ASSERT_TRUE(mf::SceneManager::LoadScene("TimerTestScene"));
  Quarters(4);
  EXPECT_EQ(mf::SceneManager::LoadCount(), 1);
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@4"}));
}

// A scene thing a callback works on, the way a soldier's attack timer works on its soldier.
class Target : public mf::Component {
 public:
  int Hits = 0;
  int* Calls = nullptr;
  // What a bound call runs.
  void Hit() {
    ++Hits;
    if (Calls) ++*Calls;
  }
};

struct OwnedCase {
  const char* form;
  // Starts a timer of half a second owned by pOwner whose callback hits pTarget through a plain
  // pointer, as game code does; the result is what the caller keeps (null: nothing).
  std::function<std::shared_ptr<TimerUnit>(TimerManager&, mf::Ref<mf::Object>, Target*, int&)>
      start;
  bool removedOnceOwnerIsGone;
};

std::vector<OwnedCase> OwnedCases() {
  auto hit = [](Target* pTarget, int& pCalls) {
    return [pTarget, &pCalls] {
      ++pCalls;
      ++pTarget->Hits;
    };
  };
  return {
      {"Schedule, dropped",
       [hit](TimerManager& pTimers, mf::Ref<mf::Object> pOwner, Target* pTarget, int& pCalls) {
         pTimers.Schedule(pOwner, hit(pTarget, pCalls), 0.5f, 3, false);
         return std::shared_ptr<TimerUnit>();
       },
       true},
      {"Schedule, kept",
       [hit](TimerManager& pTimers, mf::Ref<mf::Object> pOwner, Target* pTarget, int& pCalls) {
         return pTimers.Schedule(pOwner, hit(pTarget, pCalls), 0.5f, 3, false);
       },
       true},
      {"CreateTimerUnit with an owner, dropped",
       [hit](TimerManager& pTimers, mf::Ref<mf::Object> pOwner, Target* pTarget, int& pCalls) {
         pTimers.CreateTimerUnit(pOwner)->StartTimer(hit(pTarget, pCalls), 0.5f, 3, false, false);
         return std::shared_ptr<TimerUnit>();
       },
       true},
      {"CreateTimerUnit with an owner, kept",
       [hit](TimerManager& pTimers, mf::Ref<mf::Object> pOwner, Target* pTarget, int& pCalls) {
         std::shared_ptr<TimerUnit> unit = pTimers.CreateTimerUnit(pOwner);
         unit->StartTimer(hit(pTarget, pCalls), 0.5f, 3, false, false);
         return unit;
       },
       false},
      // A bound call belongs to the component it binds, which goes with its object either way.
      {"Schedule with a bound call, dropped",
       [](TimerManager& pTimers, mf::Ref<mf::Object>, Target* pTarget, int& pCalls) {
         pTarget->Calls = &pCalls;
         pTimers.Schedule(mf::Bind(pTarget, &Target::Hit), 0.5f, 3, false);
         return std::shared_ptr<TimerUnit>();
       },
       true},
      {"StartTimer with a bound call, kept",
       [](TimerManager& pTimers, mf::Ref<mf::Object>, Target* pTarget, int& pCalls) {
         pTarget->Calls = &pCalls;
         std::shared_ptr<TimerUnit> unit = pTimers.CreateTimerUnit();
         unit->StartTimer(mf::Bind(pTarget, &Target::Hit), 0.5f, 3, false, false);
         return unit;
       },
       false},
      {"StartTimer with an owner, kept",
       [hit](TimerManager& pTimers, mf::Ref<mf::Object> pOwner, Target* pTarget, int& pCalls) {
         std::shared_ptr<TimerUnit> unit = pTimers.CreateTimerUnit();
         unit->StartTimer(pOwner, hit(pTarget, pCalls), 0.5f, 3, false, false);
         return unit;
       },
       false},
  };
}

// The owner goes (its object destroyed, like a board's ClearAll does to its units) before the
// timer fires. Calling back would write into freed memory; the timer must let go instead.
TEST_F(TimerTest, OwnedTimerNeverCallsBackAfterItsOwnerIsDestroyed) {
  for (const OwnedCase& c : OwnedCases()) {
    for (bool ownerIsTheObject : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.form << (ownerIsTheObject ? ", object" : ", component"));
      FreshEngine();
      mf::GameObject* unitObject = mf::GameObject::Create("Unit");
      Target* target = unitObject->AddComponent<Target>();
      mf::Ref<mf::Object> owner =
          ownerIsTheObject ? mf::Ref<mf::Object>(unitObject) : mf::Ref<mf::Object>(target);
      int calls = 0;
      std::shared_ptr<TimerUnit> kept = c.start(Timers(), owner, target, calls);
      std::weak_ptr<TimerUnit> weak = kept;
      Quarters(2);
      ASSERT_EQ(calls, 1) << "while the owner lives the timer runs as any other";
      EXPECT_EQ(target->Hits, 1);
      mf::GameObject::Destroy(unitObject);
      Quarters(1);  // freed at the end of this frame
      ASSERT_FALSE(owner);
      Quarters(8);
      EXPECT_EQ(calls, 1) << "no call after the owner is gone";
      if (kept) {
        EXPECT_FALSE(kept->IsRunning());
        EXPECT_EQ(kept->IsAvailable(), !c.removedOnceOwnerIsGone);
      }
      EXPECT_EQ(Timers().TimerCount(), c.removedOnceOwnerIsGone ? 0 : 1);
    }
  }
}

TEST_F(TimerTest, OwnerDestroyedInTheFrameItsTimerFiresStillGetsTheCall) {
  // Destruction waits for the end of the frame, so the owner is whole when the pass reaches it.
  mf::GameObject* unitObject = mf::GameObject::Create("Unit");
  Target* target = unitObject->AddComponent<Target>();
  Timers().Schedule(
      mf::Ref<mf::Object>(target), [target] { ++target->Hits; }, 0.25f);
  mf::GameObject::Destroy(unitObject);
  int hitsSeen = -1;
  Timers().Schedule([&] { hitsSeen = target->Hits; }, 0.25f);
  Quarters(1);
  EXPECT_EQ(hitsSeen, 1);
}

TEST_F(TimerTest, OwnerGoneAtTheStartMeansNoCallEvenForAZeroLength) {
  mf::GameObject* gone = mf::GameObject::Create("Gone");
  mf::Ref<mf::Object> owner(gone);
  mf::GameObject::Destroy(gone);
  Quarters(1);
  int calls = 0;
  for (float seconds : {0.0f, 0.25f}) {
    SCOPED_TRACE(testing::Message() << seconds << " s");
    Timers().Schedule(
        owner, [&] { ++calls; }, seconds);
    Timers().Schedule(
        nullptr, [&] { ++calls; }, seconds);
    Timers().CreateTimerUnit(owner)->StartTimer([&] { ++calls; }, seconds, 1, false, true);
  }
  Quarters(4);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Timers().TimerCount(), 0);
}

TEST_F(TimerTest, KeptTimerOfAGoneOwnerRunsAgainForANewOwner) {
  mf::GameObject* first = mf::GameObject::Create("First");
  std::shared_ptr<TimerUnit> unit = Timers().CreateTimerUnit(mf::Ref<mf::Object>(first));
  unit->StartTimer(Note("first"), 0.5f, 1, false, false);
  mf::GameObject::Destroy(first);
  Quarters(4);
  // The ownerless start keeps the gone owner: still silent.
  unit->StartTimer(Note("ownerless"), 0.25f, 1, false, false);
  Quarters(2);
  mf::GameObject* second = mf::GameObject::Create("Second");
  unit->StartTimer(mf::Ref<mf::Object>(second), Note("second"), 0.25f, 1, false, false);
  Quarters(1);
  EXPECT_EQ(mFired, (std::vector<std::string>{"second@7"}));
}

class TimerCounterTest : public TimerTest {
 protected:
  TimerCounter* MakeCounter() {
    return mf::GameObject::Create("Counter")->AddComponent<TimerCounter>();
  }
};

TEST_F(TimerCounterTest, RepeatsOnItsOwnAndStopsAfterTheLastPeriod) {
  mf::Time::SetScale(2.0f);
  TimerCounter* counter = MakeCounter();
  counter->StartTimer(Note("t"), 1.0f, 2, false);
  Quarters(6);
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@2", "t@4"}));
  EXPECT_FALSE(counter->IsRunning());
  // Finished counters stay usable: a restart of the period fires once more.
  counter->ExecuteOnce();
  Quarters(2);
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@2", "t@4", "t@8"}));
}

TEST_F(TimerCounterTest, RealTimeIgnoresTheScale) {
  mf::Time::SetScale(0.25f);
  TimerCounter* counter = MakeCounter();
  counter->StartTimer(Note("t"), 0.5f, 1, true);
  Quarters(4);
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@2"}));
}

TEST_F(TimerCounterTest, PauseResetAndCancel) {
  TimerCounter* counter = MakeCounter();
  counter->StartTimer(Note("t"), 1.0f, 3, false);
  Quarters(2);
  counter->PauseTimer(true);
  Quarters(4);
  counter->PauseTimer(false);
  counter->ResetTimeDelta(0.5f);
  Quarters(4);
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@8", "t@10"}));
  counter->CancelTimer();
  counter->PauseTimer(false);
  Quarters(8);
  EXPECT_EQ(mFired, (std::vector<std::string>{"t@8", "t@10"}));
}

TEST_F(TimerCounterTest, ZeroLengthFiresAtOnce) {
  TimerCounter* counter = MakeCounter();
  bool fired = false;
  counter->StartTimer([&] { fired = true; }, 0, 1, false);
  EXPECT_TRUE(fired);
  EXPECT_FALSE(counter->IsRunning());
}

}  // namespace
