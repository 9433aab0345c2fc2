// Scripts run by the real game in the desktop backend (off-screen): the frames are drawn, a
// screenshot command writes the frame drawn last, and the game played is the headless one,
// frame for frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using mf::test::RunProcess;

// Starts the built game as a child process and judges it from outside, by its exit code, its two
// output streams and the files it leaves. These variables make SDL draw off-screen and use a dummy
// audio driver, so the tests need neither a display nor a sound device. One test reads back the
// pictures a script takes, one compares a desktop run with a headless run of the same script, and
// one feeds in scripts that must be refused. Each works in temporary directories of its own.
const std::vector<std::pair<std::string, std::string>> kOffscreen = {
    {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the game is started to read it. Binary mode keeps the line ends as written.
void WriteFile(const fs::path& pPath, const std::string& pText) {
  std::ofstream(pPath, std::ios::binary) << pText;
}

// Keeps the shell from splitting the text at spaces or expanding it; the text must hold no single
// quote itself.
std::string Quote(const std::string& pText) { return "'" + pText + "'"; }

// The game started from pDir as its working directory, so that relative paths in the script
// are taken against it.
mf::test::ProcessResult RunGameIn(const fs::path& pDir, const std::vector<std::string>& pArgs) {
  // With && the game doesn't start if the directory can't be entered, and exec replaces the shell
  // with the game, so the exit code received is the game's own.
  std::string command = "cd " + Quote(pDir.string()) + " && exec " + Quote(MF_MERGEFRONT_PATH);
  for (const std::string& a : pArgs) command += " " + Quote(a);
  return RunProcess("/bin/sh", {"-c", command}, kOffscreen);
}

TEST(ScriptedDesktopRunTest, ScriptWaitsAndTakesAScreenshotOfTheDrawnFrame) {
  mf::test::TempDir dir;
  WriteFile(dir.Path() / "shots.txt",
            "wait 0.2\n"
            "screenshot first.png   # beside the working directory\n"
            "frames 2\n"
            "screenshot pictures/second.png\n");
  // The folder has to exist before the run: a script whose screenshot folder is missing is
  // refused, as the last test shows.
  fs::create_directories(dir.Path() / "pictures");
  auto run = RunGameIn(dir.Path(), {"--data-dir", "data", "--seed", "1", "--script", "shots.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("desktop: 540x960 window"), std::string::npos) << "drawn, not headless";

  for (const char* name : {"first.png", "pictures/second.png"}) {
    SCOPED_TRACE(name);
    mf::test::Screenshot shot;
    ASSERT_TRUE(shot.Load((dir.Path() / name).string())) << run.err;
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    // Not blank: the game scene's sky above its ground, not one flat colour or black.
    std::set<std::tuple<int, int, int>> colours;
    // Every eighth pixel each way is enough to find a second colour: 68 by 120 samples of a
    // 540x960 picture.
    for (int y = 0; y < shot.height; y += 8)
      for (int x = 0; x < shot.width; x += 8) {
        mf::test::Rgb c = shot.At(x, y);
        colours.insert({c.r, c.g, c.b});
      }
    EXPECT_GE(colours.size(), 2u);
    mf::test::Rgb sky = shot.Mean(200, 10, 140, 40), ground = shot.Mean(200, 880, 140, 60);
    EXPECT_GT(sky.b, sky.r) << sky;
    EXPECT_GT(ground.g, ground.b) << ground;
  }
}

TEST(ScriptedDesktopRunTest, DesktopScriptPlaysTheSameGameAsHeadless) {
  // One data directory, copied, so both runs start from the same records (a first start
  // records the clock).
  mf::test::TempDir dir;
  // The script lies outside the copied data directories, so both runs read the same file.
  const fs::path script = dir.Path() / "play.txt";
  WriteFile(script, "wait 0.5\ndump\nframes 7\ndump\nwait 1\ndump\n");
  auto first = RunProcess(MF_MERGEFRONT_PATH, {"--headless", "--data-dir",
                                               (dir.Path() / "seed").string(), "--frames", "10"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The copies are made after the seeding run has exited, and each run gets its own, so neither
  // sees what the other saves.
  for (const char* copy : {"headless", "desktop"})
    fs::copy(dir.Path() / "seed", dir.Path() / copy, fs::copy_options::recursive);

  auto headless = RunProcess(
      MF_MERGEFRONT_PATH, {"--headless", "--data-dir", (dir.Path() / "headless").string(), "--seed",
                           "5", "--script", script.string()});
  auto desktop = RunProcess(
      MF_MERGEFRONT_PATH,
      {"--data-dir", (dir.Path() / "desktop").string(), "--seed", "5", "--script", script.string()},
      kOffscreen);
  ASSERT_EQ(headless.exitCode, 0) << headless.err;
  ASSERT_EQ(desktop.exitCode, 0) << desktop.err;
  EXPECT_NE(desktop.err.find("desktop: "), std::string::npos) << desktop.err;
  // The first dump follows "wait 0.5", which is 30 frames at 60 a second. Finding it also shows
  // that the comparison below is not between two empty outputs.
  EXPECT_NE(headless.out.find("\"frame\":30,"), std::string::npos) << headless.out;
  EXPECT_EQ(desktop.out, headless.out) << "the same dumps, frame for frame";
  // Equal dumps could still hide a difference in what was saved, so the files left behind are
  // compared as well.
  for (const char* file : {"save/PlayerData.json", "save/SettingData.json", "prefs.json"}) {
    std::string a, b, why;
    mf::ReadWholeFile((dir.Path() / "headless" / file).string(), a, &why);
    mf::ReadWholeFile((dir.Path() / "desktop" / file).string(), b, &why);
    EXPECT_EQ(a, b) << file;
  }
}

TEST(ScriptedDesktopRunTest, ScreenshotsThatCannotBeTakenStopTheScriptBeforeAnyWindow) {
  struct Case {
    const char* script;
    bool headless;
    const char* message;
  };
  // Each message begins with the script's name and the line of the screenshot command: 2 where a
  // wait comes first, 1 where the screenshot does. "wait 0" draws no frame, so a screenshot after
  // it is still refused as coming before any.
  const Case cases[] = {
      {"wait 0.1\nscreenshot a.png\n", true,
       "s.txt:2: screenshot needs the desktop backend; this run is headless"},
      {"wait 0.1\nscreenshot missing/a.png\n", false,
       "s.txt:2: the folder \"missing\" of the screenshot does not exist"},
      {"wait 0.1\nscreenshot s.txt/a.png\n", false,
       "s.txt:2: the folder \"s.txt\" of the screenshot is not a folder"},
      {"wait 0.1\nscreenshot sub\n", false, "s.txt:2: the screenshot path \"sub\" is a folder"},
      {"wait 0.1\nscreenshot sub/\n", false, "s.txt:2: the screenshot path \"sub/\" names no file"},
      {"screenshot a.png\nwait 1\n", false, "s.txt:1: screenshot before any frame"},
      {"wait 0\nscreenshot a.png\n", false, "s.txt:2: screenshot before any frame"},
      {"wait 0.1\nscreenshot\n", false, "s.txt:2: usage: screenshot PATH"},
      {"wait 0.1\nscreenshot a.png b.png\n", false, "s.txt:2: usage: screenshot PATH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A new directory for each case, so a picture left by one can't affect the check for a.png in
    // another.
    mf::test::TempDir dir;
    // Gives the "sub" and "sub/" rows a real folder to name; s.txt itself serves as the path that
    // exists but is not a folder.
    fs::create_directories(dir.Path() / "sub");
    WriteFile(dir.Path() / "s.txt", c.script);
    std::vector<std::string> args = {"--data-dir", "data", "--script", "s.txt"};
    if (c.headless) args.insert(args.begin(), "--headless");
    auto run = RunGameIn(dir.Path(), args);
    // Code 2 marks the refused script, and the message must say which line and why.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Checked before the first frame: no window was opened and nothing was written.
    EXPECT_EQ(run.err.find("desktop: "), std::string::npos) << run.err;
    // In the rows where the faulty command follows "wait 0.1", this and the check above show that
    // the script was refused as a whole, not when its second line was reached.
    EXPECT_FALSE(fs::exists(dir.Path() / "a.png"));
  }
}

}  // namespace
