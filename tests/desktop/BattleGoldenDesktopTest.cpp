// The determinism goldens in the desktop backend: drawing never changes the simulation. The
// seeded full-board battle of the real game scene, in frames of exactly 1/60 s with the
// renderer drawing on the off-screen surface, must end in the very state the headless run
// records (tests/battle/BattleGoldenTest.cpp), at game speed 1 and 2.
//
// The claim needs the renderer on the scene in every phase of the battle, not on every one of
// its thousands of frames (each drawn in software, a quarter of a second while both armies
// stand): every 20th frame of the run, from the start-up scene and the units popping in
// through the camera's swing and the whole fight, and every frame of the ten either side of
// the fight's start (the boards full, the armies handed to their groups) and of the fight's
// last ten, up to the one that ends it. A renderer that wrote to anything the game reads (a
// transform, a soldier's state, the game's random source) would move the hash from the first
// frame it drew on; the frames between are ticked as the headless backend ticks them. A
// headless run of the same battle first tells which frames those are.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "platform/backend/FrameRunner.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"
#include "tests/desktop/GameDesktopTest.h"
#include "tests/support/FullBattle.h"
#include "tests/support/FullBattleGolden.h"

namespace mf {
namespace {

// Where the fight starts and ends among a run's frames (0 the first frame of the start-up
// scene): the fight's first frame, and the frame after its last.
struct FightFrames {
  long start = -1, end = -1;
};

// Counts the frames another runner runs.
class CountingRunner : public FrameRunner {
 public:
  explicit CountingRunner(FrameRunner& pInner) : mInner(pInner) {}
  long RunFrames(long pFrames) override {
    const long ran = mInner.RunFrames(pFrames);
    mFrames += ran;
    return ran;
  }
  bool Renders() const override { return mInner.Renders(); }
  std::string SaveScreenshot(const std::string& pPath) override {
    return mInner.SaveScreenshot(pPath);
  }
  long Frames() const { return mFrames; }

 private:
  FrameRunner& mInner;
  long mFrames = 0;
};

// The same battle headless: where its fight starts and ends, or -1s when it did not end.
FightFrames HeadlessFight(int pSpeed) {
  test::GameRun run;
  if (!run.ConfigError().empty()) return {};
  HeadlessBackend backend(run.GetEngine());
  CountingRunner counter(backend);
  test::FullBattle battle(counter);
  if (!battle.Start(pSpeed).empty()) return {};
  const long start = counter.Frames();
  if (!battle.RunToEnd()) return {};
  return {start, counter.Frames()};
}

// Runs its frames in the desktop backend, drawing those its plan picks and ticking the others
// bare, as the headless backend does: the ten frames either side of the fight's start, the
// fight's last ten, and every 20th frame of the run.
class SampledDesktopRunner : public FrameRunner {
 public:
  static constexpr long kEdgeFrames = 10;
  static constexpr long kDrawEvery = 20;

  SampledDesktopRunner(desktop::DesktopBackend& pBackend, Engine& pEngine, FightFrames pPlan)
      : mBackend(pBackend), mEngine(pEngine), mPlan(pPlan) {}

  long RunFrames(long pFrames) override {
    long ran = 0;
    while (ran < pFrames && !Application::QuitRequested()) {
      if (Draws(mFrames)) {
        if (mBackend.RunFixedFrames(mEngine, 1) != 1) break;
        mLastDrawn = mFrames;
        ++mDrawn;
      } else {
        mEngine.Tick(kFrameSeconds);
      }
      ++mFrames;
      ++ran;
    }
    return ran;
  }
  bool Renders() const override { return true; }
  std::string SaveScreenshot(const std::string& pPath) override {
    std::string error;
    return mBackend.SaveLastFrame(pPath, &error) ? "" : error;
  }

  long Frames() const { return mFrames; }
  long Drawn() const { return mDrawn; }
  long LastDrawn() const { return mLastDrawn; }

 private:
  bool Draws(long pFrame) const {
    return pFrame % kDrawEvery == 0 ||
           (pFrame >= mPlan.start - kEdgeFrames && pFrame < mPlan.start + kEdgeFrames) ||
           (pFrame >= mPlan.end - kEdgeFrames && pFrame < mPlan.end);
  }

  desktop::DesktopBackend& mBackend;
  Engine& mEngine;
  const FightFrames mPlan;
  long mFrames = 0;
  long mDrawn = 0;
  long mLastDrawn = -1;
};

class BattleGoldenDesktopTest : public test::GameDesktopTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(BattleGoldenDesktopTest, FullBoardBattleEndsInTheHeadlessGoldenState) {
  const int speed = GetParam();
  const FightFrames plan = HeadlessFight(speed);
  ASSERT_GE(plan.start, 0) << "the headless fight did not end";

  // The seed of the headless golden run, and the configuration checked as the app does.
  mEngine = std::make_unique<Engine>(test::kFullBattleSeed);
  InstallStandardModules(*mEngine);
  Storage::Open(*mEngine, mData.Path());
  content::RegisterContent();
  std::string error;
  ASSERT_TRUE(content::LoadConfiguration(error)) << error;
  // A small window: the size of the picture is no input of the game.
  desktop::DesktopConfig config;
  config.windowWidth = 108;
  config.windowHeight = 192;
  ASSERT_TRUE(Open(0, config));
  SampledDesktopRunner runner(mBackend, *mEngine, plan);
  test::FullBattle battle(runner);
  ASSERT_EQ(battle.Start(speed), "");
  EXPECT_EQ(runner.Frames(), plan.start) << "the fight started on another frame than headless";
  ASSERT_TRUE(battle.RunToEnd()) << "still fighting after " << battle.FightFrames() << " frames";

  const uint64_t golden =
      speed == 1 ? test::kFullBattleGoldenSpeed1 : test::kFullBattleGoldenSpeed2;
  EXPECT_EQ(test::HashText(battle.Hash()), test::HashText(golden))
      << "speed " << speed << ", after " << battle.FightFrames() << " frames of the fight ("
      << plan.end - plan.start << " headless), " << runner.Drawn() << " of the run's "
      << runner.Frames() << " frames drawn";
  // The frame that ended the fight was drawn, and the state hashed right after it.
  EXPECT_EQ(runner.LastDrawn(), runner.Frames() - 1);
  // The picture of the end, to look at with MF_DESKTOP_SHOTS.
  std::string shotError;
  if (mBackend.SaveLastFrame(ShotPath(), &shotError)) Keep();
}

INSTANTIATE_TEST_SUITE_P(Speeds, BattleGoldenDesktopTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& pInfo) {
                           return "Speed" + std::to_string(pInfo.param);
                         });

}  // namespace
}  // namespace mf
