// The real game on the desktop: a few frames off-screen, a screenshot, and the picture shows
// the battlefield's ground under the sky.
#include <gtest/gtest.h>

#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(GameScreenshotTest, GameSceneShowsSkyAboveAndGroundBelow) {
  mf::test::TempDir dir;
  std::string shotPath = (dir.Path() / "game.png").string();
  auto run = mf::test::RunProcess(MF_MERGEFRONT_PATH,
                                  {"--data-dir", (dir.Path() / "data").string(), "--seed", "1",
                                   "--frames", "8", "--screenshot", shotPath},
                                  {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  mf::test::Screenshot shot;
  ASSERT_TRUE(shot.Load(shotPath)) << run.err;
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  mf::test::Rgb sky = shot.Mean(200, 10, 140, 40);
  mf::test::Rgb ground = shot.Mean(200, 880, 140, 60);
  EXPECT_GT(sky.b, sky.g) << "the top of the screen is sky: " << sky;
  EXPECT_GT(sky.b, sky.r) << sky;
  EXPECT_GT(ground.g, ground.r) << "the bottom is the green ground: " << ground;
  EXPECT_GT(ground.g, ground.b) << ground;
  EXPECT_FALSE(mf::test::Near(sky, ground, 40));
  // The game saved its records while it ran.
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "save" / "PlayerData.json"));
}

}  // namespace
