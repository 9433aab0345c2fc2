// Two runs of the real executable with the same seed, script and starting data are the same
// run: the same output and the same files afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "tests/support/RunScript.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kScenario = std::string(MF_SCENARIO_DIR) + "/determinism.txt";

mf::test::ScriptRun RunGame(const fs::path& pDataDir, const std::string& pScript) {
  return mf::test::RunScriptFile(pScript, 11, {.dataDir = pDataDir});
}

// The local clock is the one input that is not the seed, the script or the data: the times
// it stamps (an analytics event's "time", the first launch's "Qirvo_FirstLoginTime") are masked.
std::string MaskClock(const std::string& pText) {
  static const std::regex stamp(
      R"(("time":"|"Qirvo_FirstLoginTime": ")[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}")");
  return std::regex_replace(pText, stamp, "$1CLOCK\"");
}

// Every file of a data directory with its bytes, the clock's times masked. The lock file is
// left out: it names the process that held the directory, which is no part of the game's state.
std::vector<std::pair<std::string, std::string>> Tree(const fs::path& pDir) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& name : mf::test::ListTree(pDir))
    if (name != ".lock")
      files.emplace_back(name, fs::is_regular_file(pDir / name)
                                   ? MaskClock(mf::test::ReadBytes(pDir / name))
                                   : std::string("<directory>"));
  return files;
}

TEST(DeterminismTest, SameSeedScriptAndDataGiveTheSameOutputAndFiles) {
  mf::test::TempDir dir;
  // A data directory that has seen one run, so it holds every record and preference.
  const fs::path start = dir.Path() / "start";
  auto setup = RunGame(start, std::string(MF_SCENARIO_DIR) + "/first_start.txt");
  ASSERT_EQ(setup.exitCode, 0) << setup.err;
  fs::copy(start, dir.Path() / "a", fs::copy_options::recursive);
  fs::copy(start, dir.Path() / "b", fs::copy_options::recursive);

  auto a = RunGame(dir.Path() / "a", kScenario);
  auto b = RunGame(dir.Path() / "b", kScenario);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 4) << a.out;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(Tree(dir.Path() / "a"), Tree(dir.Path() / "b"));
  EXPECT_NE(Tree(dir.Path() / "a"), Tree(start)) << "the run changed the data (a login)";
  // The run reported its level to the regional analytics service, in both copies alike.
  EXPECT_NE(mf::test::ReadBytes(dir.Path() / "a" / "analytics" / "regional.jsonl"),
            mf::test::ReadBytes(start / "analytics" / "regional.jsonl"));
}

TEST(DeterminismTest, FreshStartsDifferOnlyInTheRegistrationTime) {
  // A first start records the local clock's time as the registration time (and as the first
  // launch's time, masked in Tree); the clock is the one input that is not the seed, the script
  // or the data. Everything else matches.
  mf::test::TempDir dir;
  auto a = RunGame(dir.Path() / "a", kScenario);
  auto b = RunGame(dir.Path() / "b", kScenario);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  const std::regex stamp(R"(("registerTimestamp":|"mRegisterTimestamp": )[0-9]+)");
  auto mask = [&](const std::string& pText) { return std::regex_replace(pText, stamp, "$1T"); };
  EXPECT_EQ(mask(a.out), mask(b.out));
  auto treeA = Tree(dir.Path() / "a"), treeB = Tree(dir.Path() / "b");
  for (auto* tree : {&treeA, &treeB})
    for (auto& [name, bytes] : *tree) bytes = mask(bytes);
  EXPECT_EQ(treeA, treeB);
}

}  // namespace
