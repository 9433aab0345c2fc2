// The real executable, run the way players and tools run it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/GameConfig.h"
#include "tests/support/GamePath.h"
#include "tests/support/RunProcess.h"
#include "tests/support/RunScript.h"
#include "tests/support/TestSupport.h"

namespace {

using mf::test::RunProcess;

using mf::test::kGame;
const std::string kFirstStart = std::string(MF_SCENARIO_DIR) + "/first_start.txt";

// The first start's scenario, seeded alike every time, on pDataDir.
mf::test::ScriptRun FirstStart(const std::filesystem::path& pDataDir) {
  return mf::test::RunScriptFile(kFirstStart, 3, {.dataDir = pDataDir});
}

TEST(GameRunTest, FirstAndSecondStartOnTheSameData) {
  mf::test::TempDir dir;
  auto first = FirstStart(dir.Path());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  nlohmann::json a = first.LastDump();
  ASSERT_TRUE(a.is_object()) << first.out;
  EXPECT_EQ(a["scene"], "Game");
  EXPECT_EQ(a["level"], 1);
  EXPECT_EQ(a["coins"], 0);
  EXPECT_EQ(a["army"], "12_0_1");
  EXPECT_EQ(a["ownedCards"], nlohmann::json::array({"Human_01", "Monster_01"}));
  EXPECT_EQ(a["autoMergeCount"], 10);
  EXPECT_EQ(a["loginCount"], 1);
  EXPECT_EQ(a["frame"], 60);
  EXPECT_EQ(a["gameSpeed"], 1);
  EXPECT_EQ(a["timeScale"], 1.0);
  for (const char* key : {"time", "sceneLoads", "humanBought", "monsterBought", "humanPrice",
                          "monsterPrice", "sellBase", "finishedGuides", "fixedDeltaTime"})
    EXPECT_TRUE(a.contains(key)) << key;

  auto second = FirstStart(dir.Path());
  ASSERT_EQ(second.exitCode, 0) << second.err;
  nlohmann::json b = second.LastDump();
  EXPECT_EQ(b["loginCount"], 2);
  EXPECT_EQ(b["registerTimestamp"], a["registerTimestamp"]);
}

TEST(GameRunTest, DamagedSaveIsSetAsideAndTheGameStarts) {
  mf::test::TempDir dir;
  mf::test::WriteBytes(dir.Path() / "save" / "PlayerData.json",
                       "{\"mCurrentLevel\": 9, \"mCoin\":");
  mf::test::WriteBytes(dir.Path() / "prefs.json", "not json at all");
  auto run = FirstStart(dir.Path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  nlohmann::json d = run.LastDump();
  EXPECT_EQ(d["scene"], "Game");
  EXPECT_EQ(d["level"], 1);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "save" / "PlayerData.json.damaged-1"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.json.damaged-1"));
  EXPECT_NE(run.err.find("PlayerData.json.damaged-1"), std::string::npos) << run.err;
}

TEST(GameRunTest, MalformedSavedArmyLoadsWhatIsSoundAndIsRewrittenWithoutTheRest) {
  mf::test::TempDir dir;
  // A save the game would never write: a non-number, a short entry, an unknown type, a level
  // with no model, a slot off the board, around two sound units.
  mf::test::WriteBytes(dir.Path() / "save" / "PlayerData.json",
                       R"({"mCurrentLevel": 3, "mCoin": 50, "mFinishedGuideIndex": [0, 1, 2],)"
                       R"( "mArmyStr": "3_0_2;x_1_1;4_1;5_2_1;6_0_11;7_1_3;15_0_1"})");
  auto run = FirstStart(dir.Path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  nlohmann::json d = run.LastDump();
  EXPECT_EQ(d["army"], "3_0_2;7_1_3");
  EXPECT_EQ(d["playerBP"], 24 + 56);
  EXPECT_EQ(d["level"], 3);
  EXPECT_EQ(d["coins"], 50);
  // Each skipped entry is named in the log.
  for (const char* piece : {"x_1_1", "4_1", "5_2_1", "6_0_11"})
    EXPECT_NE(run.err.find(piece), std::string::npos) << piece << "\n" << run.err;
  // The next start reads the rewritten army.
  auto again = FirstStart(dir.Path());
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.LastDump()["army"], "3_0_2;7_1_3");
  EXPECT_EQ(again.err.find("x_1_1"), std::string::npos) << again.err;
}

TEST(GameRunTest, BadScriptLinesStopTheRunWithTheirLineNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1\n\n# fine\njump 3\n", ":4: unknown command \"jump\""},
      {"frames x\n", ":1: frames needs a whole number"},
      {"wait -1\n", ":1: wait needs a number of seconds"},
      {"dump now\n", ":1: usage: dump"},
  };
  for (const Case& c : cases) {
    auto run = mf::test::RunScript(c.script, 3);
    EXPECT_EQ(run.exitCode, 2) << c.script;
    EXPECT_NE(run.err.find(run.script + c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << "nothing runs before the whole script is checked";
  }
  mf::test::TempDir dir;
  auto missing = mf::test::RunScriptFile((dir.Path() / "nope.txt").string(), 3);
  EXPECT_EQ(missing.exitCode, 2);
}

TEST(GameRunTest, ScriptsThatAreNotRegularFilesAreRefusedNamingThePath) {
  mf::test::TempDir dir;
  const auto fifo = dir.Path() / "fifo.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir.Path() / "adir");
  // Sparse, so it costs no disk; only its size matters.
  const auto huge = dir.Path() / "huge.txt";
  mf::test::WriteBytes(huge, "dump\n");
  std::filesystem::resize_file(huge, 64u << 20);
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {(dir.Path() / "adir").string(), "it is a directory"},
      // A FIFO must not hang the game in open(), nor /dev/zero fill its memory.
      {fifo.string(), "it is not a regular file"},
      {"/dev/zero", "it is not a regular file"},
      {huge.string(), "it is larger than"},
      {(dir.Path() / "nope.txt").string(), "there is no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto run = mf::test::RunScriptFile(c.path, 3);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.path), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(GameRunTest, ConfigurationThatIsNotARegularFileIsRefusedNamingThePath) {
  mf::test::TempDir dir;
  const auto config = dir.Path() / "content" / "Config" / "GameConfig.json";
  std::filesystem::create_directories(config.parent_path());
  ASSERT_EQ(::mkfifo(config.c_str(), 0600), 0);
  const mf::test::ScriptOptions content{
      .env = {{"MF_CONTENT_DIR", (dir.Path() / "content").string()}}};
  auto fifo = mf::test::RunScriptFile(kFirstStart, 3, content);
  EXPECT_EQ(fifo.exitCode, 1) << fifo.err;
  EXPECT_NE(fifo.err.find(config.string() + ": it is not a regular file"), std::string::npos)
      << fifo.err;
  EXPECT_TRUE(fifo.out.empty());

  std::filesystem::remove(config);
  std::filesystem::create_directory(config);
  auto directory = mf::test::RunScriptFile(kFirstStart, 3, content);
  EXPECT_EQ(directory.exitCode, 1) << directory.err;
  EXPECT_NE(directory.err.find(config.string() + ": it is a directory"), std::string::npos)
      << directory.err;
}

TEST(GameRunTest, ASignalEndsTheRunCleanlyWithTheShellsExitCode) {
  mf::test::TempDir dir;
  auto script = dir.Path() / "long.txt";
  mf::test::WriteBytes(script, "dump\nwait 86400\ndump\n");
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    auto data = dir.Path() / ("data-" + std::to_string(signal));
    // Signalled once the script's first dump is out: the game is in its loop.
    auto run = mf::test::RunProcessSignalledAfterFirstLine(
        kGame, {"--headless", "--data-dir", data.string(), "--script", script.string()}, signal,
        30);
    // The game asks itself to quit at the end of the frame the signal arrived in and leaves
    // through the normal path, saying which signal ended it.
    EXPECT_EQ(run.exitCode, 128 + signal) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    auto record = nlohmann::json::parse(mf::test::ReadBytes(data / "save" / "PlayerData.json"),
                                        nullptr, false);
    EXPECT_TRUE(record.is_object()) << "the save data is whole";
  }
}

TEST(GameRunTest, CommandLineErrorsVersionAndHelp) {
  auto bad = RunProcess(kGame, {"--frobnicate"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("unknown option"), std::string::npos);
  EXPECT_NE(bad.err.find("usage: mergefront"), std::string::npos);
  auto version = RunProcess(kGame, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // rfind with position 0 can only match at the very start, so this is a prefix test.
  EXPECT_EQ(version.out.rfind("mergefront ", 0), 0u) << version.out;
  auto help = RunProcess(kGame, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
}

TEST(GameRunTest, BrokenConfigurationStopsTheGameWithAClearMessage) {
  mf::test::TempDir dir;
  std::string good =
      mf::test::ReadBytes(std::filesystem::path(MF_CONTENT_DIR) / "Config" / "GameConfig.json");
  auto j = nlohmann::json::parse(good);
  j["CardList"][0]["GroupNum"] = 0;
  mf::test::WriteBytes(dir.Path() / "content" / "Config" / "GameConfig.json", j.dump());
  auto run = mf::test::RunScriptFile(
      kFirstStart, 3, {.env = {{"MF_CONTENT_DIR", (dir.Path() / "content").string()}}});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(
      run.err.find("GameConfig.json: field CardList[0] (Monster_01).GroupNum must be at least 1"),
      std::string::npos)
      << run.err;
  EXPECT_TRUE(run.out.empty());
}

// The speed's bounds are speeds a battle can be fought at: melee armies meet and fight it out
// at the slowest one, and at the fastest with the game doubled, where a soldier moves farthest
// in a physics step, they still meet instead of running through each other.
TEST(GameRunTest, BattlesEndAtBothBoundsOfTheUnitSpeed) {
  const nlohmann::json shipped = nlohmann::json::parse(
      mf::test::ReadBytes(std::filesystem::path(MF_CONTENT_DIR) / "Config" / "GameConfig.json"));
  const std::string fight =
      "set finishedGuides 0,1,2\nset level 5\nreload\nwait 0.5\n"
      "board 11_0_1;12_0_3;13_0_1\nenemy 1_0_2;2_0_2;3_0_2\nwait 0.6\n"
      "click PanelMain/mBtnStart\n";
  struct Case {
    float speed;
    bool doubled;
  };
  for (const Case c :
       {Case{GameConfig::kMinUnitSpeed, false}, Case{GameConfig::kMaxUnitSpeed, true}}) {
    SCOPED_TRACE(std::to_string(c.speed) + (c.doubled ? " at x2" : " at x1"));
    mf::test::TempDir dir;
    nlohmann::json config = shipped;
    config["UnitSpeed"] = c.speed;
    const auto configDir = dir.Path() / "content" / "Config";
    mf::test::WriteBytes(configDir / "GameConfig.json", config.dump());
    for (const char* other : {"LanguageConfig.json", "AudioConfig.json"})
      std::filesystem::copy_file(std::filesystem::path(MF_CONTENT_DIR) / "Config" / other,
                                 configDir / other);
    auto run = mf::test::RunScript(
        fight + (c.doubled ? "click PanelGame/mBtnSpeed\nexpect gameSpeed 2\n" : "") +
            "until 600 battle.phase ending\ndump\n",
        1, {.env = {{"MF_CONTENT_DIR", (dir.Path() / "content").string()}}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json battle = run.LastDump()["battle"];
    EXPECT_TRUE(battle["playerAlive"] == 0 || battle["enemyAlive"] == 0) << battle.dump();
  }
}

TEST(GameRunTest, DesktopWithoutADisplaySaysSoAndNamesWhatRunsWithoutOne) {
  mf::test::TempDir dir;
  // The dummy video driver has no OpenGL, so no window can be opened.
  auto run =
      RunProcess(kGame, {"--data-dir", dir.Path().string(), "--frames", "5"},
                 {{"SDL_VIDEODRIVER", "dummy"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, 30);
  EXPECT_EQ(run.exitCode, 1);
  // Not a bare --headless, which would be a game nobody can play: a script or the autoplay.
  EXPECT_NE(run.err.find("--headless --script FILE"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--autoplay N"), std::string::npos) << run.err;
}

TEST(GameRunTest, ABareHeadlessRunHasNothingToDoAndSaysSo) {
  mf::test::TempDir dir;
  auto run = RunProcess(kGame, {"--headless", "--data-dir", dir.Path().string()}, {}, 30);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--headless alone has nothing to do"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("usage: mergefront"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "save")) << "no game ran";
}

// --screenshot checks its path as the script's screenshot command does, before any window: the
// folder must be there, and none is made for it.
TEST(GameRunTest, TheScreenshotsFolderMustExistAndIsNeverMade) {
  mf::test::TempDir dir;
  mf::test::WriteBytes(dir.Path() / "a-file", "x");
  struct Case {
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {(dir.Path() / "missing" / "deeper" / "shot.png").string(), "does not exist"},
      {(dir.Path() / "a-file" / "shot.png").string(), "is not a folder"},
      {dir.Path().string() + "/", "names no file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // No display is needed to refuse: the path is checked first.
    auto run = RunProcess(
        kGame,
        {"--data-dir", (dir.Path() / "data").string(), "--frames", "3", "--screenshot", c.path},
        {{"SDL_VIDEODRIVER", "dummy"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, 30);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data")) << "refused before the game ran";
}

TEST(GameRunTest, NoDisplayAtAllIsNoDisplayEvenWhenSdlFallsBackToAnInvisibleOne) {
  mf::test::TempDir dir;
  // Nothing names a driver (the test run itself asks for "offscreen", so the child must not
  // inherit it): SDL then picks an off-screen one on its own. 600 frames keep a window that
  // nobody sees from running for ever if the check is missing.
  auto run = RunProcess(kGame, {"--data-dir", dir.Path().string(), "--frames", "600"},
                        {{"SDL_VIDEODRIVER", ""},
                         {"DISPLAY", ""},
                         {"WAYLAND_DISPLAY", ""},
                         {"SDL_AUDIODRIVER", "dummy"}},
                        30);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("SDL_VIDEODRIVER="), std::string::npos)
      << "names the way to use the off-screen driver on purpose: " << run.err;
}

}  // namespace
