// The dump's soldiers and arrows, read from the real executable: what a scenario reads of a
// fight, from its first frame to its end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/RunScript.h"

namespace {

TEST(SoldierDumpRunTest, BothArmiesInBoardOrderAndTheArrowsInFlight) {
  // A monster block and a human block against one human block: the soldiers of each block in
  // child order, slots in index order, and the humans' arrows.
  auto run = mf::test::RunScript(
      "set finishedGuides 0,1,2\n"
      "set level 5\n"
      "reload\n"
      "wait 0.5\n"
      "board 12_1_1;2_0_1\n"
      "enemy 12_1_2\n"
      "wait 0.5\n"
      "dump\n"
      "click PanelMain/mBtnStart\n"
      "dump\n"
      "until 5 arrows.0.group player\n"
      "dump\n"
      "until 60 battle.phase result\n"
      "dump\n",
      1);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json>& d = run.dumps;
  ASSERT_EQ(d.size(), 4u) << run.out;

  // Preparation: no fight, no arrows.
  EXPECT_TRUE(d[0]["soldiers"].is_null());
  EXPECT_EQ(d[0]["arrows"], nlohmann::json::array());

  // The fight's first frame: slot 2's three monsters (Monster_01: 120 / 3 hit points), then
  // slot 12's two humans (Human_01: 70 / 2); the enemy's two Human_02 (168 / 2).
  const nlohmann::json& player = d[1]["soldiers"]["player"];
  ASSERT_EQ(player.size(), 5u) << player;
  const int slots[] = {2, 2, 2, 12, 12};
  const int indexes[] = {0, 1, 2, 0, 1};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(player[i]["slot"], slots[i]);
    EXPECT_EQ(player[i]["index"], indexes[i]);
    EXPECT_EQ(player[i]["type"], i < 3 ? "Monster" : "Human");
    EXPECT_EQ(player[i]["level"], 1);
    EXPECT_EQ(player[i]["maxHp"], i < 3 ? 40 : 35);
    EXPECT_EQ(player[i]["hp"], player[i]["maxHp"]);
    EXPECT_EQ(player[i]["targets"], 0);
    EXPECT_EQ(player[i]["touching"], nlohmann::json::array());
    EXPECT_TRUE(player[i]["shootTarget"].is_null());
    EXPECT_TRUE(player[i]["x"].is_number() && player[i]["z"].is_number());
  }
  const nlohmann::json& enemy = d[1]["soldiers"]["enemy"];
  ASSERT_EQ(enemy.size(), 2u) << enemy;
  EXPECT_EQ(enemy[1]["slot"], 12);
  EXPECT_EQ(enemy[1]["maxHp"], 84);
  EXPECT_EQ(enemy[1]["type"], "Human");
  // The enemy's board faces the player's: its back row lies beyond its front row.
  EXPECT_GT(enemy[0]["z"].get<double>(), player[0]["z"].get<double>());

  // The first arrow: a player human's, on an enemy it is shooting at within reach.
  const nlohmann::json& arrow = d[2]["arrows"][0];
  EXPECT_EQ(arrow["group"], "player");
  // CountDamage(1, 2, 15): one level up costs 8 %.
  EXPECT_EQ(arrow["atk"], 13);
  EXPECT_EQ(arrow["target"]["slot"], 12);
  EXPECT_GT(arrow["timeLeft"].get<double>(), 0);
  EXPECT_LE(arrow["timeLeft"].get<double>(), 12.0 / 50);
  bool shooterFound = false;
  for (const nlohmann::json& s : d[2]["soldiers"]["player"])
    if (s["type"] == "Human" && s["shootTarget"].is_object()) {
      shooterFound = true;
      EXPECT_EQ(s["state"], "SoldierStateShoot");
      EXPECT_LE(s["shootTarget"]["distance"].get<double>(), 12.0);
    }
  EXPECT_TRUE(shooterFound) << d[2]["soldiers"];

  // After the fight the soldiers are still listed, the dead with no hit points left.
  const nlohmann::json& after = d[3]["soldiers"];
  ASSERT_TRUE(after.is_object());
  const bool won = d[3]["result"]["win"].get<bool>();
  for (const nlohmann::json& s : after[won ? "enemy" : "player"]) {
    EXPECT_EQ(s["hp"], 0);
    EXPECT_EQ(s["state"], "SoldierStateDead");
  }
  EXPECT_EQ(d[3]["arrows"], nlohmann::json::array());
}

}  // namespace
