// The simulator, run as a designer runs it: the real executable, engines on several threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunProcess.h"
#include "tests/support/TestSupport.h"

namespace {

const std::string kSim = MF_SIM_PATH;

std::vector<std::string> SortedLines(const std::string& pOut) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(pOut);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    return a["seed"] != b["seed"] ? a["seed"] < b["seed"] : a["level"] < b["level"];
  });
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.dump());
  return out;
}

// Each seed plays on an engine of its own: how many threads share the seeds changes nothing.
TEST(SimRunTest, TheSameSeedsGiveTheSameLinesOnOneThreadAndOnThree) {
  std::vector<std::string> runs[2];
  const char* threads[2] = {"1", "3"};
  for (int i = 0; i < 2; ++i) {
    auto run = mf::test::RunProcess(
        kSim,
        {"--player", "simple,sensible", "--seeds", "2", "--levels", "5", "--threads", threads[i]},
        {}, 120);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    runs[i] = SortedLines(run.out);
  }
  // Two policies × two seeds × five levels, every line whole.
  ASSERT_EQ(runs[0].size(), 20u);
  for (const std::string& line : runs[0]) {
    const auto j = nlohmann::json::parse(line);
    for (const char* key :
         {"seed", "level", "player", "win", "battleSeconds", "coinsBefore", "coinsAfter",
          "playerPower", "enemyPower", "bought", "merged", "sold", "adsWatched"})
      EXPECT_TRUE(j.contains(key)) << key << " in " << line;
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// A what-if run: the field is set for the run, and a name or a value the game would not take is
// refused before anything is played, by the game's own check where it has one.
TEST(SimRunTest, SetChangesTheRunAndABadFieldOrValueIsRefusedWithTheReason) {
  // Soldiers twice as fast (the file says 150) meet sooner: every battle is shorter.
  double seconds[2] = {0, 0};
  const char* speeds[2] = {"UnitSpeed=150", "UnitSpeed=300"};
  for (int i = 0; i < 2; ++i) {
    auto run =
        mf::test::RunProcess(kSim, {"--seeds", "1", "--levels", "4", "--set", speeds[i]}, {}, 120);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& line : SortedLines(run.out))
      seconds[i] += nlohmann::json::parse(line)["battleSeconds"].get<double>();
  }
  EXPECT_LT(seconds[1], seconds[0] * 0.9);

  struct Case {
    const char* set;
    int exitCode;
    const char* reason;
  };
  const Case cases[] = {
      {"Bogus=1", 2, "\"Bogus\" is neither a configuration field (IsDebug, LevelCoinBase"},
      {"LevelCoinGrow=1.2", 1, "field LevelCoinGrow must be an integer"},
      {"UnitSpeed=5000", 1, "field UnitSpeed must be from 15 to 300"},
      {"AutoMergeAddCount=lots", 2,
       "--set AutoMergeAddCount: the remote parameter is an integer (default 20), got \"lots\""},
      {"=3", 2, "--set needs FIELD=VALUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    auto run =
        mf::test::RunProcess(kSim, {"--seeds", "1", "--levels", "1", "--set", c.set}, {}, 120);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

// With --out the run leaves its lines, its summary and its pictures, and two summaries
// compare level by level.
TEST(SimRunTest, OutWritesTheFilesAndTwoSummariesCompare) {
  mf::test::TempDir dir;
  const auto a = dir.Path() / "a", b = dir.Path() / "b";
  for (const auto& [out, grow] : {std::pair{a, "20"}, std::pair{b, "0"}}) {
    auto run = mf::test::RunProcess(kSim,
                                    {"--player", "simple", "--seeds", "2", "--levels", "4", "--out",
                                     out.string(), "--set", std::string("LevelCoinGrow=") + grow},
                                    {}, 120);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("walls of simple: win rate below 0.50 at levels"), std::string::npos)
        << run.out;
    for (const char* file : {"levels-simple.jsonl", "summary-simple.json", "win-rate.svg",
                             "battles-needed.svg", "power-simple.svg"})
      EXPECT_TRUE(std::filesystem::is_regular_file(out / file)) << out / file;
    EXPECT_EQ(mf::test::ReadBytes(out / "win-rate.svg").rfind("<svg ", 0), 0u);
  }
  auto compare = mf::test::RunProcess(
      kSim,
      {"--compare", (a / "summary-simple.json").string(), (b / "summary-simple.json").string()}, {},
      60);
  ASSERT_EQ(compare.exitCode, 0) << compare.err;
  EXPECT_NE(compare.out.find("level   win rate A -> B"), std::string::npos) << compare.out;
  EXPECT_NE(compare.out.find("    1   1.00 -> 1.00"), std::string::npos) << compare.out;
  auto broken = mf::test::RunProcess(
      kSim,
      {"--compare", (a / "levels-simple.jsonl").string(), (b / "summary-simple.json").string()}, {},
      60);
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.err.find("not a simulator's summary"), std::string::npos) << broken.err;
}

}  // namespace
