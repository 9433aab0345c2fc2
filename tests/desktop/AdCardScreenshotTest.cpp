// The rewarded ad's card as the desktop draws it: a scripted run off-screen buys a unit with an
// ad, and the picture taken while it plays is the card over the whole game (its dark backdrop,
// the blue poster); the one taken after it has closed is the game again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(AdCardScreenshotTest, TheCardCoversTheGameWhileTheAdPlaysAndGoesAfter) {
  mf::test::TempDir dir;
  const std::string during = (dir.Path() / "during.png").string();
  const std::string after = (dir.Path() / "after.png").string();
  const std::string script = (dir.Path() / "ad.txt").string();
  std::ofstream(script) << "set finishedGuides 0,1,2\nwait 0.5\nboard\nset humanBought 1\n"
                           "reload\nwait 1\nclick PanelMain/mBtnHuman\nwait 1.5\nscreenshot "
                        << during << "\nwait 5\nscreenshot " << after << "\n";
  auto run = mf::test::RunProcess(
      MF_MERGEFRONT_PATH,
      {"--data-dir", (dir.Path() / "data").string(), "--seed", "1", "--script", script},
      {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  mf::test::Screenshot shot;
  ASSERT_TRUE(shot.Load(during)) << run.err;
  const mf::test::Rgb corner = shot.Mean(10, 900, 60, 40);
  const mf::test::Rgb top = shot.Mean(10, 10, 100, 10);
  const mf::test::Rgb poster = shot.Mean(200, 560, 140, 60);
  EXPECT_LT(corner.r + corner.g + corner.b, 90) << "the backdrop covers the game: " << corner;
  EXPECT_LT(top.r + top.g + top.b, 90) << "even where the sky was: " << top;
  EXPECT_GT(poster.b, poster.r + 60) << "the poster is blue: " << poster;

  mf::test::Screenshot back;
  ASSERT_TRUE(back.Load(after)) << run.err;
  const mf::test::Rgb sky = back.Mean(200, 10, 140, 10);
  EXPECT_GT(sky.b, 150) << "the game's sky is back: " << sky;
  EXPECT_FALSE(mf::test::Near(sky, top, 40));
}

}  // namespace
