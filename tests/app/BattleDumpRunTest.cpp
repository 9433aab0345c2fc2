// The dump's keys of the fight and the result, read from the real executable through a level
// played from preparation to its result panel.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/RunScript.h"

namespace {

TEST(BattleDumpRunTest, PhasesCameraFightAndResult) {
  auto run = mf::test::RunScript(
      "set finishedGuides 0,1,2\n"
      "set level 12\n"
      "reload\n"
      "wait 0.5\n"
      "board 12_1_9;11_0_9\n"
      "enemy 2_0_1\n"
      "wait 0.5\n"
      "dump\n"
      "click PanelMain/mBtnStart\n"
      "dump\n"
      "until 120 battle.phase ending\n"
      "dump\n"
      "until 5 battle.phase result\n"
      "wait 0.1\n"
      "dump\n",
      2);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json>& d = run.dumps;
  ASSERT_EQ(d.size(), 4u) << run.out;
  const nlohmann::json &prep = d[0], &started = d[1], &ended = d[2], &result = d[3];

  EXPECT_EQ(prep["battle"]["phase"], "preparation");
  EXPECT_TRUE(prep["battle"]["win"].is_null());
  EXPECT_EQ(prep["battle"]["playerAlive"], 0);
  EXPECT_EQ(prep["stage"], 2);
  EXPECT_TRUE(prep["fight"].is_null());
  EXPECT_TRUE(prep["result"].is_null());
  ASSERT_EQ(prep["camera"]["position"].size(), 3u);

  EXPECT_EQ(started["battle"]["phase"], "fighting");
  EXPECT_GT(started["battle"]["playerAlive"].get<int>(), 0);
  EXPECT_GT(started["battle"]["enemyAlive"].get<int>(), 0);
  ASSERT_TRUE(started["fight"].is_object());
  EXPECT_EQ(started["fight"]["speedButton"], true) << "level 12 is past level 2";
  EXPECT_EQ(started["fight"]["speedText"], "x 1");
  // The camera swings to the battle pose over one second; by the result it is there.
  EXPECT_NE(prep["camera"]["position"], result["camera"]["position"]);
  EXPECT_NE(prep["camera"]["fov"], result["camera"]["fov"]);

  // Two level-9 units against one level-1 monster: the player wins.
  EXPECT_EQ(ended["battle"]["win"], true);
  EXPECT_EQ(ended["battle"]["enemyAlive"], 0);
  EXPECT_TRUE(ended["fight"].is_null());
  EXPECT_GT(ended["battle"]["enemyTotalDamage"].get<int>(), 0);

  EXPECT_EQ(result["battle"]["phase"], "result");
  ASSERT_TRUE(result["result"].is_object()) << result.dump();
  EXPECT_EQ(result["result"]["win"], true);
  // trunc(1 x (1 + 0.5 x (11 div 20)) x damage x 10) for a win at level 12.
  EXPECT_EQ(result["result"]["baseCoin"], result["battle"]["enemyTotalDamage"].get<int>() * 10);
  EXPECT_EQ(result["level"], 13);
  for (const char* key : {"multiple", "coinText", "adCoinText", "continueShown"})
    EXPECT_TRUE(result["result"].contains(key)) << key;
}

}  // namespace

namespace {

// "slot_type_level" entries of an army string.
std::vector<std::array<int, 3>> Entries(const std::string& pArmy) {
  // "12_1_9;11_0_9" gives {12, 1, 9} and {11, 0, 9}. An empty string gives no entries, and a
  // closing ';' adds none.
  std::vector<std::array<int, 3>> out;
  std::istringstream in(pArmy);
  for (std::string entry; std::getline(in, entry, ';');) {
    // Starts as zeros, so an entry that does not parse yields level 0, which fails the level check
    // in the test below.
    std::array<int, 3> e{};
    char sep1 = 0, sep2 = 0;
    std::istringstream(entry) >> e[0] >> sep1 >> e[1] >> sep2 >> e[2];
    out.push_back(e);
  }
  return out;
}

TEST(BattleDumpRunTest, RandomArmiesBeyondTheAuthoredLevelsKeepToTheirBands) {
  auto run = mf::test::RunScriptFile(std::string(MF_SCENARIO_DIR) + "/random_army.txt", 6);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json>& d = run.dumps;
  ASSERT_EQ(d.size(), 2u) << run.out;
  std::string armies[2];
  for (int i = 0; i < 2; ++i) {
    armies[i] = d[i]["enemyArmy"].get<std::string>();
    int perBand[3] = {0, 0, 0};
    for (const auto& [slot, type, level] : Entries(armies[i])) {
      ASSERT_GE(slot, 0);
      ASSERT_LT(slot, 15);
      const int band = slot / 5;
      ++perBand[band];
      if (band == 0) {
        EXPECT_EQ(type, 0) << armies[i];
      }
      if (band == 2) {
        EXPECT_EQ(type, 1) << armies[i];
      }
      const int lo = band == 0 ? 6 : 7, hi = band == 1 ? 9 : 10;
      EXPECT_GE(level, lo) << armies[i];
      EXPECT_LE(level, hi) << armies[i];
    }
    for (int b = 0; b < 3; ++b) {
      EXPECT_GE(perBand[b], 1) << armies[i];
      EXPECT_LE(perBand[b], 4) << armies[i];
    }
  }
  // Not saved: the second start drew its own army.
  EXPECT_NE(armies[0], armies[1]);
}

}  // namespace
