// The determinism goldens in the desktop backend: the seeded full-board battle of the real game
// scene, every frame of exactly 1/60 s drawn on the off-screen surface, must end in the very
// state the headless run records (tests/battle/BattleGoldenTest.cpp), at game speed 1 and 2.
// Drawing only reads the scene, so nothing of it may show in the hash.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "platform/modules/StandardModules.h"
#include "tests/desktop/GameDesktopTest.h"
#include "tests/support/FullBattle.h"
#include "tests/support/FullBattleGolden.h"

namespace mf {
namespace {

class BattleGoldenDesktopTest : public test::GameDesktopTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(BattleGoldenDesktopTest, FullBoardBattleEndsInTheHeadlessGoldenState) {
  const int speed = GetParam();
  // The seed of the headless golden run, and the configuration checked as the app does.
  mEngine = std::make_unique<Engine>(test::kFullBattleSeed);
  InstallStandardModules(*mEngine);
  Storage::Open(*mEngine, mData.Path());
  content::RegisterContent();
  std::string error;
  ASSERT_TRUE(content::LoadConfiguration(error)) << error;
  // Every frame is drawn, in software: a small window keeps the run to seconds a speed, and
  // the size of the picture is no input of the game.
  desktop::DesktopConfig config;
  config.windowWidth = 108;
  config.windowHeight = 192;
  ASSERT_TRUE(Open(0, config));
  desktop::DesktopFrameRunner runner(mBackend, *mEngine);
  test::FullBattle battle(runner);
  ASSERT_EQ(battle.Start(speed), "");
  ASSERT_TRUE(battle.RunToEnd()) << "still fighting after " << battle.FightFrames() << " frames";
  const uint64_t golden =
      speed == 1 ? test::kFullBattleGoldenSpeed1 : test::kFullBattleGoldenSpeed2;
  EXPECT_EQ(test::HashText(battle.Hash()), test::HashText(golden))
      << "speed " << speed << ", after " << battle.FightFrames() << " frames";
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
