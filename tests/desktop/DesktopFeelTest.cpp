// The desktop's feel that needs no window: the game pausing while the window is in the
// background, the screenshot key's numbered files and the drag's hand cursors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/backend/desktop/FocusPause.h"
#include "platform/backend/desktop/FramePacing.h"
#include "platform/backend/desktop/HandCursor.h"
#include "platform/backend/desktop/Screenshot.h"
#include "platform/backend/headless/AudioRecorder.h"
#include "platform/device/Devices.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/TestSupport.h"

namespace mf::desktop {
namespace {

class FocusPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallStandardModules(mEngine);
    Devices::Of(mEngine).audio = std::make_shared<AudioRecorder>();
  }
  bool SoundPaused() { return AudioListener::IsPaused(mEngine); }

  Engine mEngine{3};
  FocusPause mPause;
};

TEST_F(FocusPauseTest, LosingTheFocusPausesGameAndSoundAndGainingItResumesBoth) {
  mPause.OnFocus(mEngine, false);
  EXPECT_TRUE(mPause.Paused());
  EXPECT_TRUE(SoundPaused());
  EXPECT_FALSE(mPause.TakeResumed());
  // A second loss (some window systems repeat it) changes nothing.
  mPause.OnFocus(mEngine, false);
  EXPECT_TRUE(mPause.Paused());

  mPause.OnFocus(mEngine, true);
  EXPECT_FALSE(mPause.Paused());
  EXPECT_FALSE(SoundPaused());
  // The loop hears of the resume once, to restart its frame clock.
  EXPECT_TRUE(mPause.TakeResumed());
  EXPECT_FALSE(mPause.TakeResumed());
  // A gain while running is no resume.
  mPause.OnFocus(mEngine, true);
  EXPECT_FALSE(mPause.TakeResumed());
}

TEST_F(FocusPauseTest, ASoundPauseTheGameMadeOutlastsTheWindowsPause) {
  // The sound switched off in the settings (or an ad on screen) before the player looked away.
  AudioListener::SetPause(mEngine, true);
  mPause.OnFocus(mEngine, false);
  mPause.OnFocus(mEngine, true);
  EXPECT_FALSE(mPause.Paused());
  EXPECT_TRUE(SoundPaused()) << "the game's own pause is not ours to lift";
}

TEST_F(FocusPauseTest, WithoutASoundDeviceThePauseStillHolds) {
  Devices::Of(mEngine).audio.reset();
  mPause.OnFocus(mEngine, false);
  EXPECT_TRUE(mPause.Paused());
  mPause.OnFocus(mEngine, true);
  EXPECT_FALSE(mPause.Paused());
}

TEST(ScreenshotNamingTest, TheNextNumberFollowsTheHighestAndNeverNamesAFileThatExists) {
  struct Case {
    const char* what;
    std::vector<std::string> present;
    std::string next;
  };
  const std::vector<Case> cases = {
      {"an empty folder", {}, "screenshot-0001.png"},
      {"after two", {"screenshot-0001.png", "screenshot-0002.png"}, "screenshot-0003.png"},
      // A deleted picture's number is not taken again: the numbers keep the order of taking.
      {"past a gap", {"screenshot-0001.png", "screenshot-0005.png"}, "screenshot-0006.png"},
      {"other files only",
       {"screenshot-abc.png", "screenshot-0009.jpg", "shot-0100.png", "screenshot-.png",
        "save.json"},
       "screenshot-0001.png"},
      {"past four digits", {"screenshot-9999.png"}, "screenshot-10000.png"},
      {"a folder of that name", {"screenshot-0003.png/"}, "screenshot-0004.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    for (const std::string& name : c.present) {
      if (name.back() == '/')
        std::filesystem::create_directory(dir.Path() / name.substr(0, name.size() - 1));
      else
        std::ofstream(dir.Path() / name) << "x";
    }
    const std::string path = NextScreenshotPath(dir.Path().string());
    EXPECT_EQ(std::filesystem::path(path), dir.Path() / c.next);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

TEST(ScreenshotNamingTest, TakenOneAfterAnotherEachGetsANewName) {
  test::TempDir dir;
  std::vector<std::string> taken;
  for (int i = 0; i < 3; ++i) {
    taken.push_back(NextScreenshotPath(dir.Path().string()));
    std::ofstream(taken.back()) << "picture " << i;
  }
  EXPECT_EQ(taken, (std::vector<std::string>{(dir.Path() / "screenshot-0001.png").string(),
                                             (dir.Path() / "screenshot-0002.png").string(),
                                             (dir.Path() / "screenshot-0003.png").string()}));
}

TEST(FramePacingTest, UnderVsyncAFrameNearOneRefreshIsExactlyOneRefresh) {
  struct Case {
    const char* what;
    double measured;
    int refresh;
    bool vsync;
    double handed;
  };
  const std::vector<Case> cases = {
      {"a little late", 0.0178, 60, true, 1.0 / 60},
      {"a little early", 0.0155, 60, true, 1.0 / 60},
      {"at 144 Hz", 0.0072, 144, true, 1.0 / 144},
      // Whatever is no jitter round one refresh passes as measured.
      {"a missed refresh", 1.0 / 30, 60, true, 1.0 / 30},
      {"a faster screen than it says", 1.0 / 75, 60, true, 1.0 / 75},
      {"a long stall", 0.25, 60, true, 0.25},
      {"no vsync", 0.0178, 60, false, 0.0178},
      {"an unknown refresh rate", 0.0178, 0, true, 0.0178},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(PacedFrameSeconds(c.measured, c.refresh, c.vsync), c.handed) << c.what;
}

// The two hands as a player sees them: opaque where they point, clear in the corners, a dark
// outline round a white hand, the open one's fingers reaching higher than the fist's knuckles,
// at any size.
TEST(HandCursorTest, BothHandsAreWhiteOnADarkOutlineAndPointWhereTheyAreOpaque) {
  for (const int size : {32, 48}) {
    int topOf[2] = {0, 0};
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(std::string(closed ? "closed" : "open") + " " + std::to_string(size));
      const CursorImage image = DrawHandCursor(closed, size);
      ASSERT_EQ(image.size, size);
      ASSERT_EQ(image.rgba.size(), static_cast<size_t>(size) * size * 4);
      auto at = [&](int pX, int pY) {
        return &image.rgba[(static_cast<size_t>(pY) * size + pX) * 4];
      };
      EXPECT_EQ(at(image.hotX, image.hotY)[3], 255) << "the hot spot is on the hand";
      for (const auto& [x, y] :
           {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
        EXPECT_EQ(at(x, y)[3], 0) << "corner " << x << "," << y;
      int white = 0, dark = 0;
      topOf[closed] = size;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const uint8_t* p = at(x, y);
          if (p[3] < 128) continue;
          topOf[closed] = std::min(topOf[closed], y);
          white += p[3] == 255 && p[0] > 230;
          dark += p[0] < 60;
        }
      EXPECT_GT(white, size * size / 8) << "a white hand";
      EXPECT_GT(dark, size * 3 / 2) << "round a dark outline";
    }
    EXPECT_LT(topOf[0] + size / 8, topOf[1]) << "the open hand's fingers reach higher";
  }
}

}  // namespace
}  // namespace mf::desktop
