// The driver's screenshot command against a backend that draws: it asks for the picture after
// the frames before it have run, and a picture that cannot be written stops the script with
// its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ScriptDriver.h"
#include "platform/backend/FrameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/TestSupport.h"

namespace {

// Records what the driver asks of it; a picture "fails" when its path is in mRefuse.
class DrawingRunner : public mf::FrameRunner {
 public:
  long RunFrames(long pFrames) override {
    mFrames += pFrames;
    return pFrames;
  }
  bool Renders() const override { return true; }
  std::string SaveScreenshot(const std::string& pPath) override {
    mShots.emplace_back(pPath, mFrames);
    return pPath == mRefuse ? "the disk is full" : "";
  }
  long mFrames = 0;
  std::vector<std::pair<std::string, long>> mShots;  // path, frames run before it
  std::string mRefuse;
};

class ScriptScreenshotTest : public ::testing::Test {
 protected:
  ScriptScreenshotTest() { mf::InstallStandardModules(mEngine); }
  int Run(const std::string& pScript) {
    if (!mDriver.Parse(pScript, "s.txt")) return app::ScriptDriver::kBadScriptExit;
    return mDriver.Run();
  }
  mf::Engine mEngine{1};
  DrawingRunner mRunner;
  std::ostringstream mOut, mErr;
  app::ScriptDriver mDriver{mRunner, mOut, mErr};
  mf::test::TempDir mDir;
};

TEST_F(ScriptScreenshotTest, PicturesAreTakenAfterTheFramesBeforeThem) {
  const std::string a = (mDir.Path() / "a.png").string(), b = (mDir.Path() / "b.png").string();
  ASSERT_EQ(Run("frames 3\nscreenshot " + a + "\nwait 1\nscreenshot " + b + "\n"), 0) << mErr.str();
  using Shot = std::pair<std::string, long>;
  EXPECT_EQ(mRunner.mShots, (std::vector<Shot>{{a, 3}, {b, 63}}));
}

TEST_F(ScriptScreenshotTest, APictureThatCannotBeWrittenStopsTheScriptAtItsLine) {
  const std::string a = (mDir.Path() / "a.png").string();
  mRunner.mRefuse = a;
  EXPECT_EQ(Run("frames 1\nscreenshot " + a + "\nframes 5\n"), app::ScriptDriver::kBadScriptExit);
  EXPECT_NE(mErr.str().find("s.txt:2: screenshot failed: the disk is full"), std::string::npos)
      << mErr.str();
  EXPECT_EQ(mRunner.mFrames, 1) << "nothing after the failing line ran";
}

TEST_F(ScriptScreenshotTest, AFolderGoneSinceTheCheckIsNamedWhenThePictureIsDue) {
  const std::filesystem::path folder = mDir.Path() / "pictures";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(mDriver.Parse("frames 1\nscreenshot " + (folder / "a.png").string() + "\n", "s.txt"))
      << mErr.str();
  std::filesystem::remove(folder);
  EXPECT_EQ(mDriver.Run(), app::ScriptDriver::kBadScriptExit);
  // The folder is named (quoted as script text: long paths are cut).
  EXPECT_NE(
      mErr.str().find("s.txt:2: screenshot failed: the folder \"" + folder.string().substr(0, 40)),
      std::string::npos)
      << mErr.str();
  EXPECT_NE(mErr.str().find("\" of the screenshot does not exist"), std::string::npos)
      << mErr.str();
  EXPECT_TRUE(mRunner.mShots.empty());
}

}  // namespace
