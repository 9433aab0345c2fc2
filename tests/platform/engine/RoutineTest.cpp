// Routines: where in the frame they run, how long their waits last, and that they end with their
// owner (the sanitizer build checks that no coroutine runs or is freed after its owner).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

using Notes = std::vector<std::string>;

// Notes when the coroutine it lives in is destroyed.
struct Farewell {
  // Not owned: the list has to outlive the coroutine that holds this object.
  Notes* log;
  std::string name;
  // Runs both when the body finishes and when a suspended coroutine is destroyed, so "gone" alone
  // does not mean that the body reached its end.
  ~Farewell() { log->push_back(name + " gone"); }
};

// Notes the late update, to show where in the frame the routines run.
class RoutineOwner : public Component {
 public:
  // Null keeps the late update silent, so a test can give the log to one owner and get one "late"
  // a frame.
  Notes* mLateLog = nullptr;

 protected:
  void OnLateUpdate() override {
    if (mLateLog) mLateLog->push_back("late");
  }
};

// Makes pSteps + 1 parts: with 2 steps it notes "a0", waits, notes "a1", waits, then notes "a end"
// and "a gone". The name is taken by value because the coroutine still needs it after the caller's
// string is gone.
Routine Steps(Notes* pLog, std::string pName, int pSteps) {
  Farewell f{pLog, pName};
  for (int i = 0; i < pSteps; ++i) {
    pLog->push_back(pName + std::to_string(i));
    co_await NextFrame();
  }
  pLog->push_back(pName + " end");
}

class RoutineTest : public test::EngineTest {
 protected:
  RoutineOwner* MakeOwner(const std::string& pName = "Owner") {
    return GameObject::Create(pName)->AddComponent<RoutineOwner>();
  }
  // Runs frames until pDone or pLimit frames; returns how many ran.
  int FramesUntil(const std::function<bool()>& pDone, int pLimit = 1000) {
    for (int i = 1; i <= pLimit; ++i) {
      Frames(1);
      if (pDone()) return i;
    }
    return -1;
  }
  Notes mLog;
};

TEST_F(RoutineTest, TheFirstPartRunsAtOnceAndTheRestAfterTheLateUpdateInStartOrder) {
  RoutineOwner* owner = MakeOwner();
  owner->mLateLog = &mLog;
  RoutineHandle a = Routines::Start(*owner, Steps(&mLog, "a", 2));
  Routines::Start(*MakeOwner(), Steps(&mLog, "b", 1));
  EXPECT_EQ(mLog, (Notes{"a0", "b0"}));
  EXPECT_TRUE(a.IsRunning());
  Frames(1);
  EXPECT_EQ(mLog, (Notes{"a0", "b0", "late", "a1", "b end", "b gone"}));
  Frames(1);
  EXPECT_EQ(mLog, (Notes{"a0", "b0", "late", "a1", "b end", "b gone", "late", "a end", "a gone"}));
  EXPECT_FALSE(a.IsRunning());
  EXPECT_EQ(Routines::CountOf(*owner), 0);
}

// Takes any kind of wait and writes the frame in which it ended. The target must stay alive until
// then; callers set it to -1 to tell "not yet" from a frame number.
Routine WaitThen(int* pResumedAt, RoutineAwaiter pWait) {
  co_await std::move(pWait);
  *pResumedAt = static_cast<int>(Time::FrameCount());
}

// Frames of 1/60 s; the routine starts between frames, so the frame of the call is the last one
// that ran.
TEST_F(RoutineTest, WaitsLastTheirGameTimeRealTimeOrFrames) {
  struct Case {
    const char* name;
    float timeScale;
    // A function rather than a finished wait, so that each wait is made after its case has set the
    // time scale.
    std::function<RoutineAwaiter()> wait;
    int expectedFrames;  // frames after the call until the resumption
  };
  // Game time grows by scale/60 s a frame: 1 s at scale 2 takes 30 frames, and 0.5 s at scale 0.5
  // takes 60. Real time ignores the scale, even at 0. Zero and negative waits still take one
  // frame.
  const Case cases[] = {
      {"1 s of game time", 1, [] { return WaitForSeconds(1); }, 60},
      {"1 s of game time at scale 2", 2, [] { return WaitForSeconds(1); }, 30},
      {"0.5 s of game time at scale 0.5", 0.5f, [] { return WaitForSeconds(0.5f); }, 60},
      {"1 s of real time at scale 2", 2, [] { return WaitForSecondsRealtime(1); }, 60},
      {"0.5 s of real time while paused", 0, [] { return WaitForSecondsRealtime(0.5f); }, 30},
      {"no time", 1, [] { return WaitForSeconds(0); }, 1},
      {"negative time", 1, [] { return WaitForSeconds(-3); }, 1},
      {"the next frame", 1, [] { return NextFrame(); }, 1},
      {"three frames", 1, [] { return WaitForFrames(3); }, 3},
  };
  // Moves the frame count off zero, so only the distance from the start can give the expected
  // numbers.
  Frames(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetScale(c.timeScale);
    int resumedAt = -1;
    const int start = static_cast<int>(Time::FrameCount());
    Routines::Start(*MakeOwner(), WaitThen(&resumedAt, c.wait()));
    EXPECT_EQ(resumedAt, -1);  // never inside the co_await
    // The limit turns a wait that never ends into a failed comparison instead of a hang, because
    // resumedAt then stays at -1.
    FramesUntil([&] { return resumedAt >= 0; }, 200);
    EXPECT_EQ(resumedAt - start, c.expectedFrames);
  }
}

TEST_F(RoutineTest, GameTimeWaitsStandStillWhileTheGameIsPaused) {
  int resumedAt = -1;
  // The wait begins at normal scale and the pause comes after, so the scale must be followed frame
  // by frame, not fixed at the start.
  Routines::Start(*MakeOwner(), WaitThen(&resumedAt, WaitForSeconds(0.1f)));
  Time::SetScale(0);
  Frames(600);
  EXPECT_EQ(resumedAt, -1);
  Time::SetScale(1);
  // All of the 0.1 s is still left after 600 paused frames, and 0.1 x 60 makes 6 frames.
  EXPECT_EQ(FramesUntil([&] { return resumedAt >= 0; }), 6);
}

// A wait begun inside the routine pass is first checked at the next pass, so short waits in a
// loop take whole frames: 0.02 s at 60 frames a second is two frames.
Routine Ticker(std::vector<int64_t>* pFrames, int pSteps) {
  for (int i = 0; i < pSteps; ++i) {
    pFrames->push_back(Time::FrameCount());
    co_await WaitForSeconds(0.02f);
  }
}

TEST_F(RoutineTest, AShortWaitInsideThePassTakesWholeFrames) {
  std::vector<int64_t> frames;
  Frames(1);
  Routines::Start(*MakeOwner(), Ticker(&frames, 4));
  Frames(10);
  // The first entry is noted inside Start, after one frame. One frame of 1/60 s is short of 0.02 s
  // and two are enough, so the count goes 1, 3, 5, 7.
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 3, 5, 7}));
}

Routine UntilFlag(Notes* pLog, const bool* pFlag, int* pAsked) {
  // The condition is kept and called in later frames, so it captures the pointers by value; what
  // they point to must outlive the wait.
  co_await WaitUntil([pFlag, pAsked] {
    ++*pAsked;
    return *pFlag;
  });
  pLog->push_back("flag seen at " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, WaitUntilAsksOncePerPassAndGoesOnInThePassItHolds) {
  bool flag = false;
  int asked = 0;
  Routines::Start(*MakeOwner(), UntilFlag(&mLog, &flag, &asked));
  // Starting the routine does not ask the condition; the first pass does.
  EXPECT_EQ(asked, 0);
  Frames(4);
  EXPECT_EQ(asked, 4);
  flag = true;
  Frames(3);
  // Four passes found false and the fifth found true; the last two frames must not ask again.
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(mLog, (Notes{"flag seen at 5"}));
}

TEST_F(RoutineTest, ARoutineEndsWithItsOwnerAndNeverRunsAgain) {
  struct Case {
    const char* name;
    std::function<void(RoutineOwner&)> end;
    bool atOnce;  // or at the end of the next frame, whose routine pass still runs
    Notes expected;
  };
  const Case cases[] = {
      {"object destroyed",
       [](RoutineOwner& o) { GameObject::Destroy(&o.GetGameObject()); },
       false,
       {"r0", "r1", "r2", "r gone"}},
      {"component destroyed",
       [](RoutineOwner& o) { GameObject::Destroy(&o); },
       false,
       {"r0", "r1", "r2", "r gone"}},
      {"scene loaded",
       [](RoutineOwner&) { SceneManager::LoadScene("Next"); },
       false,
       {"r0", "r1", "r2", "r gone"}},
      {"object deactivated",
       [](RoutineOwner& o) { o.GetGameObject().SetActive(false); },
       true,
       {"r0", "r1", "r gone"}},
      {"parent deactivated",
       [](RoutineOwner& o) { o.GetTransform().GetParent()->GetGameObject().SetActive(false); },
       true,
       {"r0", "r1", "r gone"}},
  };
  SceneManager::Register("Next", [] {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mLog.clear();
    Ref<GameObject> parent(GameObject::Create("Parent"));
    auto* owner =
        GameObject::Create("Owner", &parent->GetTransform())->AddComponent<RoutineOwner>();
    Routines::Start(*owner, Steps(&mLog, "r", 100));
    Frames(1);
    c.end(*owner);
    EXPECT_EQ(mLog.back() == "r gone", c.atOnce);
    Frames(1);
    EXPECT_EQ(mLog, c.expected);
    Frames(3);
    EXPECT_EQ(mLog, c.expected);
    if (parent) GameObject::Destroy(parent.Get());
    Frames(1);
  }
}

TEST_F(RoutineTest, DisablingTheOwnerComponentAloneDoesNotStopOrPauseIt) {
  RoutineOwner* owner = MakeOwner();
  Routines::Start(*owner, Steps(&mLog, "r", 3));
  owner->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(mLog, (Notes{"r0", "r1", "r2", "r end", "r gone"}));
}

// The coroutine holds its own share of the token, so the token's count shows from outside whether
// the coroutine still exists.
Routine Holds(Notes* pLog, std::shared_ptr<int> pToken) {
  pLog->push_back("ran with " + std::to_string(*pToken));
  co_await NextFrame();
}

TEST_F(RoutineTest, AnOwnerOnAnInactiveObjectRefusesToStartOne) {
  test::LogCapture capture;
  GameObject* hidden = GameObject::CreateInactive("Hidden");
  RoutineOwner* owner = hidden->AddComponent<RoutineOwner>();
  auto token = std::make_shared<int>(7);
  RoutineHandle h = Routines::Start(*owner, Holds(&mLog, token));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(mLog.empty());        // not a line of its body ran
  EXPECT_EQ(token.use_count(), 1);  // and its coroutine is gone
  ASSERT_EQ(capture.At(LogLevel::Warning).size(), 1u);
  EXPECT_NE(capture.At(LogLevel::Warning)[0].find("inactive"), std::string::npos);
  hidden->SetActive(true);
  Frames(2);
  EXPECT_TRUE(mLog.empty());
}

TEST_F(RoutineTest, ARoutineStartedByADestructionHookGoesWithItsOwner) {
  class StartsOnTheWayOut : public Component {
   public:
    Notes* mLog = nullptr;
    std::shared_ptr<int> mToken;

   protected:
    // The owner is already on its way out, yet the first part still runs inside Start. The
    // coroutine then waits for a frame that its owner will not see.
    void OnDestroyed() override { Routines::Start(*this, Holds(mLog, mToken)); }
  };
  auto* c = GameObject::Create("Leaving")->AddComponent<StartsOnTheWayOut>();
  c->mLog = &mLog;
  c->mToken = std::make_shared<int>(3);
  // A weak pointer adds no share, so it expires only when both the component and the coroutine
  // have let go of the token.
  std::weak_ptr<int> token = c->mToken;
  GameObject::Destroy(c);
  Frames(1);
  EXPECT_EQ(mLog, (Notes{"ran with 3"}));
  EXPECT_TRUE(token.expired());
  Frames(2);
  EXPECT_EQ(mLog.size(), 1u);
}

// A routine stopped while it runs (by itself, or by its owner's deactivation) goes on to its
// next wait and is destroyed there.
Routine StopsItself(Notes* pLog, RoutineHandle* pSelf, RoutineOwner* pOwner, bool pByDeactivation) {
  Farewell f{pLog, "self"};
  pLog->push_back("first");
  co_await NextFrame();
  if (pByDeactivation)
    pOwner->GetGameObject().SetActive(false);
  else
    Routines::Stop(*pSelf);
  pLog->push_back(pSelf->IsRunning() ? "still running" : "stopped");
  co_await NextFrame();
  pLog->push_back("never");
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  for (bool byDeactivation : {false, true}) {
    SCOPED_TRACE(byDeactivation ? "by deactivation" : "by Stop");
    mLog.clear();
    RoutineOwner* owner = MakeOwner();
    RoutineHandle self;
    self = Routines::Start(*owner, StopsItself(&mLog, &self, owner, byDeactivation));
    Frames(3);
    EXPECT_EQ(mLog, (Notes{"first", "stopped", "self gone"}));
    EXPECT_EQ(Routines::CountOf(*owner), 0);
  }
}

Routine Inner(Notes* pLog, RoutineHandle* pOuter) {
  Farewell f{pLog, "inner"};
  pLog->push_back("inner starts");
  if (pOuter) Routines::Stop(*pOuter);  // the outer one is on the stack below us
  co_await NextFrame();
  pLog->push_back("inner resumes");
}

Routine Outer(Notes* pLog, RoutineOwner* pOwner, RoutineHandle* pSelf, bool pStoppedByInner) {
  Farewell f{pLog, "outer"};
  pLog->push_back("outer starts");
  co_await NextFrame();
  pLog->push_back("outer before");
  Routines::Start(*pOwner, Inner(pLog, pStoppedByInner ? pSelf : nullptr));
  pLog->push_back("outer after");
  co_await NextFrame();
  pLog->push_back("outer resumes");
}

TEST_F(RoutineTest, ARoutineCanStartAnotherWhichJoinsTheEndOfTheOrder) {
  RoutineOwner* owner = MakeOwner();
  RoutineHandle outer;
  outer = Routines::Start(*owner, Outer(&mLog, owner, &outer, false));
  Frames(1);
  EXPECT_EQ(mLog, (Notes{"outer starts", "outer before", "inner starts", "outer after"}));
  EXPECT_EQ(Routines::CountOf(*owner), 2);
  mLog.clear();
  Frames(1);
  EXPECT_EQ(mLog, (Notes{"outer resumes", "outer gone", "inner resumes", "inner gone"}));
}

TEST_F(RoutineTest, ARoutineStartedByAnotherCanStopIt) {
  RoutineOwner* owner = MakeOwner();
  RoutineHandle outer;
  outer = Routines::Start(*owner, Outer(&mLog, owner, &outer, true));
  Frames(1);
  EXPECT_EQ(mLog,
            (Notes{"outer starts", "outer before", "inner starts", "outer after", "outer gone"}));
  Frames(1);
  EXPECT_EQ(mLog.back(), "inner gone");
  EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "outer resumes"), 0);
}

Routine DestroysItsOwner(Notes* pLog, RoutineOwner* pOwner) {
  Farewell f{pLog, "r"};
  co_await NextFrame();
  GameObject::Destroy(&pOwner->GetGameObject());
  pLog->push_back("destroy asked");
  co_await NextFrame();
  pLog->push_back("never");
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerIsSafe) {
  Ref<RoutineOwner> owner(MakeOwner());
  Routines::Start(*owner, DestroysItsOwner(&mLog, owner.Get()));
  Frames(1);
  EXPECT_EQ(mLog, (Notes{"destroy asked", "r gone"}));
  EXPECT_FALSE(owner);
  Frames(2);
  EXPECT_EQ(mLog.size(), 2u);
}

TEST_F(RoutineTest, StopAndStopAllEndRoutinesFromOutside) {
  RoutineOwner* owner = MakeOwner();
  RoutineHandle a = Routines::Start(*owner, Steps(&mLog, "a", 10));
  Routines::Start(*owner, Steps(&mLog, "b", 10));
  Routines::Start(*owner, Steps(&mLog, "c", 10));
  RoutineOwner* other = MakeOwner();
  Routines::Start(*other, Steps(&mLog, "d", 10));
  Routines::Stop(a);
  EXPECT_FALSE(a.IsRunning());
  Routines::Stop(a);  // twice is nothing
  EXPECT_EQ(Routines::CountOf(*owner), 2);
  Routines::StopAll(*owner);
  EXPECT_EQ(Routines::CountOf(*owner), 0);
  EXPECT_EQ(mLog, (Notes{"a0", "b0", "c0", "d0", "a gone", "b gone", "c gone"}));
  Frames(1);
  EXPECT_EQ(mLog.back(), "d1");
}

TEST_F(RoutineTest, AnEngineTornDownWithWaitingRoutinesDestroysThemUnrun) {
  RoutineHandle h = Routines::Start(*MakeOwner(), Steps(&mLog, "r", 5));
  Frames(1);
  // Destroys the engine while the routine is in its second wait; it must be freed without another
  // step.
  mEngine.reset();
  EXPECT_EQ(mLog, (Notes{"r0", "r1", "r gone"}));
  // The handle outlives the engine and must still give an answer.
  EXPECT_FALSE(h.IsRunning());
}

TEST(RoutineEngineTest, EachEngineResumesOnlyItsOwnRoutinesOnItsOwnClock) {
  Notes log;
  Engine outer(1);
  InstallStandardModules(outer);
  RoutineOwner* outerOwner = GameObject::Create("Outer")->AddComponent<RoutineOwner>();
  int resumedAt = -1;
  Routines::Start(*outerOwner, WaitThen(&resumedAt, WaitForSeconds(0.5f)));
  {
    Engine inner(2);
    InstallStandardModules(inner);
    Routines::Start(*GameObject::Create("Inner")->AddComponent<RoutineOwner>(),
                    Steps(&log, "i", 1));
    for (int i = 0; i < 60; ++i) inner.Tick(1.0 / 60);
    EXPECT_EQ(log, (Notes{"i0", "i end", "i gone"}));
    EXPECT_EQ(resumedAt, -1);
  }
  for (int i = 0; i < 29; ++i) outer.Tick(1.0 / 60);
  EXPECT_EQ(resumedAt, -1);
  outer.Tick(1.0 / 60);
  EXPECT_EQ(resumedAt, 30);
}

// The coin counter's count-up: wait a second, then one step per arriving coin, the last step
// landing exactly on the final total whatever the division lost.
class CoinCounter : public Component {
 public:
  int mCurrentNum = 1000;
  int mFinalCount = 0;
  std::vector<std::pair<int64_t, int>>* mShown = nullptr;  // (frame, number)

  Routine CountUp(float pFlyDelta, int pFlyCount, int pCoinCount) {
    // With no more coins than steps, each step still adds one.
    int per = 1;
    // The division drops the remainder: 125 / 3 gives 41, which leaves 2 coins over.
    if (pCoinCount > pFlyCount) per = pCoinCount / pFlyCount;
    co_await WaitForSeconds(1);
    for (int i = 0; i < pFlyCount; ++i) {
      if (i == pFlyCount - 1) {
        // Shows the stored total instead of adding, which makes up for the remainder: 1000 + 3 x
        // 41 would stop at 1123, not 1125.
        Refresh(mFinalCount);
      } else {
        mCurrentNum += per;
        Refresh(mCurrentNum);
      }
      co_await WaitForSeconds(pFlyDelta);
    }
  }

 private:
  void Refresh(int pCount) {
    // Also stores the number for the last step, so a later count-up goes on from the total shown.
    mCurrentNum = pCount;
    mShown->emplace_back(Time::FrameCount(), pCount);
  }
};

TEST_F(RoutineTest, ACoinCountUpStepsInTimeAndEndsOnTheTotal) {
  std::vector<std::pair<int64_t, int>> shown;
  auto* counter = GameObject::Create("Shower")->AddComponent<CoinCounter>();
  counter->mShown = &shown;
  counter->mFinalCount = 1125;  // 125 coins in 3 steps of 41: the last step shows the total
  Frames(2);
  // CountUp uses the counter's members after each wait, so the counter itself has to be the owner:
  // the routine then cannot outlive it.
  Routines::Start(*counter, counter->CountUp(0.02f, 3, 125));
  Frames(70);
  // Started after frame 2: one second is 60 frames, giving 62, and each 0.02 s wait takes two more
  // frames.
  const std::vector<std::pair<int64_t, int>> expected = {{62, 1041}, {64, 1082}, {66, 1125}};
  EXPECT_EQ(shown, expected);

  // A second flight cut short by the shower's end: the frame of the destruction still takes
  // its step (the shower is whole until the frame ends), and nothing comes after.
  shown.clear();
  Routines::Start(*counter, counter->CountUp(0.02f, 20, 1000));
  Frames(61);
  // The first step falls on the 60th of these frames and the second is due on the 62nd, which is
  // the first frame after Destroy below.
  EXPECT_EQ(shown.size(), 1u);
  GameObject::Destroy(&counter->GetGameObject());
  Frames(5);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].second, 1225);  // 1125 + 2 × 50
}

}  // namespace
}  // namespace mf
