// A run that nobody plays ends when its progress cannot be saved: the real executable on a
// data directory whose files may not grow past a size (RLIMIT_FSIZE, which binds root too, so
// a write fails as on a full disk), and the listener itself on a save folder that is a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/SaveFailureExit.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/Storage.h"
#include "tests/support/GamePath.h"
#include "tests/support/RunScript.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using mf::test::ReadBytes;
using mf::test::TempDir;

using mf::test::kGame;
const std::string kCannotSave = "mergefront: the progress cannot be saved, so the run ends: ";

using mf::test::Count;

// Files of at most 64 bytes: the lock file's process id fits, no record does, so the first
// save of the start-up fails.
TEST(SaveFailureRunTest, EveryUnattendedRunEndsAtTheFirstSaveThatFails) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  TempDir scripts;
  mf::test::WriteBytes(scripts.Path() / "s.txt", "wait 1\ndump\n");
  const Case cases[] = {
      {"the driver", {"--headless", "--script", (scripts.Path() / "s.txt").string()}},
      {"the autoplay", {"--autoplay", "2"}},
      {"a headless run", {"--headless", "--frames", "600"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", dir.Path().string(), "--seed", "1"});
    auto run = mf::test::RunProcess(kGame, args, {}, 60, 64);
    EXPECT_EQ(run.exitCode, app::SaveFailureExit::kExitCode) << run.err;
    EXPECT_EQ(Count(run.err, kCannotSave), 1u) << run.err;
    EXPECT_NE(run.err.find(kCannotSave + "the record PlayerData was not saved"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("{"), std::string::npos) << "no dump, no level line: " << run.out;
  }
}

// Files of at most 1 KiB: the start saves, then a record that outgrows the limit (two hundred
// finished guides) cannot be written, and the script stops there. What was saved before stays.
TEST(SaveFailureRunTest, AScriptStopsAtTheSaveThatFailsAndKeepsWhatWasSaved) {
  std::string guides = "0";
  for (int i = 1; i < 200; ++i) guides += "," + std::to_string(i);
  TempDir dir;
  mf::test::ScriptOptions options{.dataDir = dir.Path() / "data", .maxFileBytes = 1024};
  auto run = mf::test::RunScript("set finishedGuides 0,1,2\nwait 0.5\ndump\nset finishedGuides " +
                                     guides + "\nwait 0.5\ndump\n",
                                 1, options);
  EXPECT_EQ(run.exitCode, app::SaveFailureExit::kExitCode) << run.err;
  EXPECT_EQ(run.dumps.size(), 1u) << "the run ended before the second dump";
  EXPECT_EQ(Count(run.err, kCannotSave), 1u) << run.err;
  const std::string saved = ReadBytes(dir.Path() / "data" / "save" / "PlayerData.json");
  EXPECT_NE(saved.find("\"mFinishedGuideIndex\": [\n    0,\n    1,\n    2\n  ]"), std::string::npos)
      << saved;
}

class SaveFailureExitTest : public ::testing::Test {
 protected:
  SaveFailureExitTest() {
    mf::InstallStandardModules(mEngine);
    mf::Storage::Open(mEngine, mDir.Path());
  }
  // A save folder nobody can write into, root included: a file where it should be.
  void BreakSaves() {
    fs::remove_all(mDir.Path() / "save");
    mf::test::WriteBytes(mDir.Path() / "save", "in the way");
  }
  bool Save() { return mf::SaveFile::Current().Save("PlayerData", {{"mCoin", 5}}); }

  TempDir mDir;
  mf::Engine mEngine{1};
  std::ostringstream mErr;
};

TEST_F(SaveFailureExitTest, TheFirstFailureAsksTheRunToEndAndSaysWhy) {
  app::SaveFailureExit exit(mEngine, mErr);
  EXPECT_TRUE(Save());
  EXPECT_FALSE(exit.Failed()) << "a save that works changes nothing";
  EXPECT_FALSE(mf::Application::QuitRequested());
  BreakSaves();
  EXPECT_FALSE(Save());
  EXPECT_TRUE(exit.Failed());
  EXPECT_TRUE(mf::Application::QuitRequested());
  EXPECT_EQ(mf::Application::ExitCode(), app::SaveFailureExit::kExitCode);
  EXPECT_EQ(mErr.str().rfind(kCannotSave, 0), 0u) << mErr.str();
  EXPECT_NE(mErr.str().find("is a file, not a directory"), std::string::npos) << mErr.str();
}

// A run already ending (Ctrl-C: 130) keeps its own code; the failure is still remembered, for
// the code of a run that would otherwise have ended well.
TEST_F(SaveFailureExitTest, ARunAlreadyEndingKeepsItsCode) {
  app::SaveFailureExit exit(mEngine, mErr);
  mf::Application::Quit(130);
  BreakSaves();
  EXPECT_FALSE(Save());
  EXPECT_TRUE(exit.Failed());
  EXPECT_EQ(mf::Application::ExitCode(), 130);
}

}  // namespace
