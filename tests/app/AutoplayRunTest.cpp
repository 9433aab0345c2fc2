// The autoplay, run as players' tools run it: the real executable, one JSON line per level.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GamePath.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestSupport.h"

namespace {

using mf::test::kGame;

std::vector<nlohmann::json> Lines(const std::string& pOut) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(pOut);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

TEST(AutoplayRunTest, PlaysLevelsAndPrintsOneLineEach) {
  mf::test::TempDir dir;
  auto run = mf::test::RunProcess(
      kGame, {"--autoplay", "3", "--data-dir", dir.Path().string(), "--seed", "4"}, {}, 240);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  int expectedLevel = 1;
  for (const nlohmann::json& line : lines) {
    ASSERT_TRUE(line.is_object()) << run.out;
    for (const char* key : {"level", "win", "coins", "army", "battleSeconds", "wallMs"})
      EXPECT_TRUE(line.contains(key)) << key << " in " << line.dump();
    // A win takes the next line to the next level; a loss plays the same level again.
    EXPECT_EQ(line["level"], expectedLevel) << line.dump();
    if (line["win"].get<bool>()) ++expectedLevel;
    EXPECT_GT(line["battleSeconds"].get<double>(), 0) << line.dump();
    EXPECT_GE(line["coins"].get<int>(), 0);
    EXPECT_FALSE(line["army"].get<std::string>().empty()) << line.dump();
  }
  // The first levels' enemies are a single level-1 unit or two: a player that buys and
  // merges beats the first one.
  EXPECT_TRUE(lines[0]["win"].get<bool>()) << lines[0].dump();
}

TEST(AutoplayRunTest, TheSameSeedPlaysTheSameGame) {
  std::string outs[2];
  for (std::string& out : outs) {
    mf::test::TempDir dir;
    auto run = mf::test::RunProcess(
        kGame, {"--autoplay", "2", "--data-dir", dir.Path().string(), "--seed", "9"}, {}, 240);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Everything but the wall time, which is the machine's.
    for (nlohmann::json line : Lines(run.out)) {
      line.erase("wallMs");
      out += line.dump() + "\n";
    }
  }
  EXPECT_FALSE(outs[0].empty());
  EXPECT_EQ(outs[0], outs[1]);
}

// Highest level won in a run's lines.
int HighestWon(const std::vector<nlohmann::json>& pLines) {
  int best = 0;
  for (const nlohmann::json& line : pLines)
    if (line["win"].get<bool>()) best = std::max(best, line["level"].get<int>());
  return best;
}

std::vector<nlohmann::json> Autoplay(const std::vector<std::string>& pArgs) {
  mf::test::TempDir dir;
  std::vector<std::string> args = {"--data-dir", dir.Path().string(), "--seed", "1"};
  args.insert(args.end(), pArgs.begin(), pArgs.end());
  auto run = mf::test::RunProcess(kGame, args, {}, 240);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return Lines(run.out);
}

// The sensible player gets past the wall the simple one stops at (a full board of distinct
// units), selling to make room, and stands its melee in front of its ranged units.
TEST(AutoplayRunTest, TheSensiblePlayerArrangesSellsAndGoesFurtherThanTheSimpleOne) {
  const std::vector<nlohmann::json> simple = Autoplay({"--autoplay", "100"});
  const std::vector<nlohmann::json> sensible =
      Autoplay({"--autoplay", "100", "--player", "sensible"});
  ASSERT_EQ(simple.size(), 100u);
  ASSERT_EQ(sensible.size(), 100u);
  int sold = 0;
  for (const nlohmann::json& line : sensible) {
    EXPECT_EQ(line["player"], "sensible");
    sold += line["sold"].get<int>();
    // Army entries are "slot_kind_level", kind 0 the melee monsters, 1 the ranged humans.
    int lastMonster = -1, firstHuman = 15;
    std::istringstream army(line["army"].get<std::string>());
    for (std::string entry; std::getline(army, entry, ';');) {
      const int slot = std::stoi(entry);
      const int kind = std::stoi(entry.substr(entry.find('_') + 1));
      if (kind == 0) lastMonster = std::max(lastMonster, slot);
      if (kind == 1) firstHuman = std::min(firstHuman, slot);
    }
    EXPECT_LT(lastMonster, firstHuman) << "melee behind ranged in " << line.dump();
  }
  EXPECT_GT(sold, 0) << "a full board without a pair never sold";
  EXPECT_GT(HighestWon(sensible), HighestWon(simple) + 5);
}

// The ads switch: a player told never to watch one watches none, though the game offers them.
TEST(AutoplayRunTest, APlayerToldNeverToWatchAdsWatchesNone) {
  for (const char* player : {"simple", "sensible"}) {
    SCOPED_TRACE(player);
    int watched[2] = {0, 0};
    const char* ads[2] = {"always", "never"};
    for (int i = 0; i < 2; ++i)
      for (const nlohmann::json& line :
           Autoplay({"--autoplay", "4", "--player", player, "--ads", ads[i], "--x2"}))
        watched[i] += line["adsWatched"].get<int>();
    EXPECT_GT(watched[0], 0);
    EXPECT_EQ(watched[1], 0);
  }
}

// Without --data-dir the autoplay never touches the player's own save: it plays on a fresh
// directory under TMPDIR, says which on one line of standard error, and removes it at the end
// unless --keep-data keeps it.
TEST(AutoplayRunTest, WithoutADataDirItPlaysOnAFreshDirectoryItRemovesUnlessKept) {
  mf::test::TempDir dir;
  const auto home = dir.Path() / "home";
  const auto tmp = dir.Path() / "tmp";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(tmp);
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "removed");
    std::vector<std::string> args = {"--autoplay", "2", "--seed", "4"};
    if (keep) args.push_back("--keep-data");
    auto run = mf::test::RunProcess(
        kGame, args, {{"HOME", home.string()}, {"XDG_DATA_HOME", ""}, {"TMPDIR", tmp.string()}},
        120);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 2u) << run.out;
    // The one line that names the directory.
    const std::string marker = "mergefront: autoplay: playing on the fresh data directory ";
    const size_t at = run.err.find(marker);
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(marker, at + 1), std::string::npos) << run.err;
    const size_t start = at + marker.size();
    const std::string rest = run.err.substr(start, run.err.find('\n', start) - start);
    const std::filesystem::path used = rest.substr(0, rest.find(' '));
    EXPECT_EQ(used.parent_path(), tmp) << rest;
    if (keep) {
      EXPECT_NE(rest.find("(kept at the end)"), std::string::npos) << rest;
      const auto record = nlohmann::json::parse(
          mf::test::ReadBytes(used / "save" / "PlayerData.json"), nullptr, false);
      EXPECT_TRUE(record.is_object()) << "the kept save is whole";
    } else {
      EXPECT_NE(rest.find("(removed at the end; --keep-data keeps it)"), std::string::npos) << rest;
      EXPECT_FALSE(std::filesystem::exists(used)) << used;
    }
    // The player's own data directory was never made.
    EXPECT_FALSE(std::filesystem::exists(home / ".local")) << "the player's save was touched";
  }
}

// Ctrl-C or kill during a long autoplay ends it as it ends a script: the shell's code for the
// signal, no line that reads as the autoplay failing, and the save whole, at the level reached.
TEST(AutoplayRunTest, ASignalEndsTheRunWithTheShellsCodeAndTheSavesIntact) {
  mf::test::TempDir dir;
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    const auto data = dir.Path() / ("data-" + std::to_string(signal));
    auto run = mf::test::RunProcessSignalledAfterFirstLine(
        kGame, {"--autoplay", "100000", "--data-dir", data.string(), "--seed", "4"}, signal, 120);
    EXPECT_EQ(run.exitCode, 128 + signal) << run.err;
    EXPECT_EQ(run.err.find("autoplay: level"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    for (const nlohmann::json& line : lines) EXPECT_TRUE(line.is_object()) << run.out;
    const auto record = nlohmann::json::parse(
        mf::test::ReadBytes(data / "save" / "PlayerData.json"), nullptr, false);
    ASSERT_TRUE(record.is_object()) << "the save data is whole";
    // The last printed level was played to its end; the one cut short may have been won.
    const nlohmann::json& last = lines.back();
    const int after = last["level"].get<int>() + (last["win"].get<bool>() ? 1 : 0);
    EXPECT_GE(record["mCurrentLevel"].get<int>(), after) << record.dump();
  }
}

}  // namespace
