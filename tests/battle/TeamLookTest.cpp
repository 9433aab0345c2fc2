// The two armies told apart on the built game scene: every soldier of the player's board wears the
// player's colour and every soldier of the enemy's the enemy's, from the moment its unit stands on
// the board; the ground cue (a disc for the player, a ring for the enemy) shows under every
// fighting soldier and leaves a fallen one; and the two colours stay apart for the common colour
// blindnesses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "battle/GroupManager.h"
#include "battle/SoldierUnit.h"
#include "battle/TeamLook.h"
#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "flow/GameLogic.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/FullBattle.h"

namespace mf::test {
namespace {

using ColorKey = std::tuple<float, float, float>;

ColorKey Key(Color pColor) { return {pColor.r, pColor.g, pColor.b}; }

Color ColorOf(const MeshRenderer* pRenderer) { return pRenderer->GetMaterial()->GetColor(); }

// Every colour a board's soldiers wear on their team parts and cues.
struct Worn {
  std::set<ColorKey> parts;
  std::set<ColorKey> cues;
};

// Checks each soldier of pBoard against pSide's look and gathers what they wear.
Worn CheckBoard(BlockManager& pBoard, GroupType pSide, bool pFighting) {
  Worn worn;
  const Color team = TeamLook::TeamColor(pSide);
  const std::vector<SoldierUnit*> soldiers = pBoard.GetAllSoldier();
  EXPECT_FALSE(soldiers.empty());
  for (SoldierUnit* soldier : soldiers) {
    const TeamLook* look = soldier->GetGameObject().GetComponent<TeamLook>();
    EXPECT_NE(look, nullptr) << "a soldier without its side's look";
    if (!look) continue;
    EXPECT_EQ(look->Team(), pSide);
    // Each soldier wears more than one part in the side's colour, each a shade of it.
    EXPECT_GE(look->mTeamParts.size(), 3u);
    for (const auto& [part, share] : look->mTeamParts) {
      EXPECT_TRUE(part);
      if (!part) continue;
      if (soldier->GetGameObject().ActiveInHierarchy()) {
        EXPECT_TRUE(part->GetGameObject().ActiveInHierarchy());
      }
      const Color c = ColorOf(part.Get());
      EXPECT_FLOAT_EQ(c.r, team.r * share);
      EXPECT_FLOAT_EQ(c.g, team.g * share);
      EXPECT_FLOAT_EQ(c.b, team.b * share);
      worn.parts.insert(Key(c));
    }
    EXPECT_TRUE(look->mGroundCue);
    EXPECT_TRUE(look->mGroundHole);
    if (!look->mGroundCue || !look->mGroundHole) continue;
    // The cue shows while the soldier fights, and the ring's middle only under the enemy.
    const bool alive = !soldier->IsDead();
    EXPECT_EQ(look->mGroundCue->GetGameObject().ActiveInHierarchy(), pFighting && alive);
    EXPECT_EQ(look->mGroundHole->GetGameObject().ActiveInHierarchy(),
              pFighting && alive && pSide == GroupType::Enemy);
    worn.cues.insert(Key(ColorOf(look->mGroundCue.Get())));
    // Flat on the ground, right under the soldier, and as wide as the soldier; unlit, one
    // mesh kind for every cue (no draw of its own).
    const Transform& cue = look->mGroundCue->GetTransform();
    const Vec3 at = soldier->GetTransform().Position();
    EXPECT_NEAR(cue.Position().x, at.x, 1e-3f);
    EXPECT_NEAR(cue.Position().z, at.z, 1e-3f);
    EXPECT_LT(cue.Position().y, 0.1f);
    EXPECT_GT(cue.LocalScale().x, 0.3f);
    EXPECT_LT(cue.LocalScale().y, 0.05f);
    EXPECT_EQ(look->mGroundCue->Mesh(), PrimitiveMesh::Cylinder);
    EXPECT_EQ(look->mGroundHole->Mesh(), PrimitiveMesh::Cylinder);
    EXPECT_TRUE(look->mGroundCue->GetMaterial()->Unlit());
    EXPECT_LT(look->mGroundHole->GetTransform().LocalScale().x, cue.LocalScale().x);
    EXPECT_GT(look->mGroundHole->GetTransform().Position().y, cue.Position().y);
  }
  return worn;
}

void ExpectApart(const Worn& pPlayer, const Worn& pEnemy) {
  for (const ColorKey& c : pPlayer.parts) EXPECT_EQ(pEnemy.parts.count(c), 0u);
  EXPECT_EQ(pPlayer.cues.size(), 1u);
  EXPECT_EQ(pEnemy.cues.size(), 1u);
  EXPECT_NE(pPlayer.cues, pEnemy.cues);
}

// Both boards full of both kinds and several levels, from the preparation into the fight.
TEST(TeamLookTest, EachArmyWearsItsOwnColoursOnTheBoardAndItsCueInTheFight) {
  GameRun run;
  ASSERT_EQ(run.ConfigError(), "");
  HeadlessBackend backend(run.GetEngine());
  FullBattle battle(backend);
  // Mixed kinds and levels, a level-10 gold unit on each side among them.
  ASSERT_EQ(battle.Start(1, "0_0_10;1_1_10;2_0_3;3_1_1;4_0_6;10_1_7;11_0_1",
                         "0_1_10;1_0_10;2_1_3;3_0_1;4_1_6;10_0_7;11_1_1"),
            "");
  GameLogic* logic = GameLogic::Current();
  ASSERT_NE(logic, nullptr);
  const Worn player = CheckBoard(*logic->mPlayerBlockMgr, GroupType::Player, true);
  const Worn enemy = CheckBoard(*logic->mEnemyBlockMgr, GroupType::Enemy, true);
  ExpectApart(player, enemy);

  // Fight until both sides have lost soldiers: the fallen leave their cues, the rest keep them.
  int deadPlayer = 0, deadEnemy = 0;
  for (int frame = 0; frame < 60 * 60 && (deadPlayer == 0 || deadEnemy == 0); ++frame) {
    backend.RunFrames(1);
    deadPlayer = static_cast<int>(logic->mPlayerBlockMgr->GetAllSoldier().size()) -
                 logic->PlayerGroup()->SoldierCount();
    deadEnemy = static_cast<int>(logic->mEnemyBlockMgr->GetAllSoldier().size()) -
                logic->EnemyGroup()->SoldierCount();
  }
  ASSERT_GT(deadPlayer, 0);
  ASSERT_GT(deadEnemy, 0);
  CheckBoard(*logic->mPlayerBlockMgr, GroupType::Player, true);
  CheckBoard(*logic->mEnemyBlockMgr, GroupType::Enemy, true);
}

// In the preparation the boards already show their sides, without the cues; a unit merged on the
// enemy's board (the debug tools edit it) comes out in the enemy's colours.
TEST(TeamLookTest, TheBoardDressesItsUnitsForItsSideBeforeTheFight) {
  GameRun run;
  ASSERT_EQ(run.ConfigError(), "");
  HeadlessBackend backend(run.GetEngine());
  PlayerData::Instance()->SetFinishedGuideIndex({0, 1, 2});
  SceneManager::LoadScene(content::kStartupSceneName);
  backend.RunFrames(3);
  GameLogic* logic = GameLogic::Current();
  ASSERT_NE(logic, nullptr);
  logic->mPlayerBlockMgr->ClearAll();
  logic->mPlayerBlockMgr->CreateBlocksByData("0_0_2;1_1_4");
  logic->mEnemyBlockMgr->ClearAll();
  logic->mEnemyBlockMgr->CreateBlocksByData("0_1_2;1_1_2;5_0_4");
  backend.RunFrames(30);

  std::vector<BlockSlot*> filled;
  for (Transform* child : logic->mEnemyBlockMgr->mCtnSlots->Children())
    if (BlockSlot* slot = child->GetGameObject().GetComponent<BlockSlot>())
      if (slot->MyUnit() && slot->MyUnit()->BType() == BlockType::Human) filled.push_back(slot);
  ASSERT_EQ(filled.size(), 2u);
  logic->mEnemyBlockMgr->MergeBlock(filled[0], filled[1]);
  ASSERT_NE(filled[1]->MyUnit(), nullptr);
  ASSERT_EQ(filled[1]->MyUnit()->Level(), 3);

  const Worn player = CheckBoard(*logic->mPlayerBlockMgr, GroupType::Player, false);
  const Worn enemy = CheckBoard(*logic->mEnemyBlockMgr, GroupType::Enemy, false);
  ExpectApart(player, enemy);
}

// The two team colours as the three common colour blindnesses see them (the usual full-severity
// simulation matrices on linear light): still far apart in colour and somewhat in lightness for
// each (the least, about 0.06 of the luminance, under protanopia, where the cue's shape carries
// the rest), so the pair cannot be swapped for one that a colour-blind player sees as one.
TEST(TeamLookTest, TheTwoColoursStayApartForTheCommonColourBlindnesses) {
  auto linear = [](float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  struct Vision {
    const char* name;
    float m[3][3];
  };
  const Vision visions[] = {
      {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"protanopia",
       {{0.152286f, 1.052583f, -0.204868f},
        {0.114503f, 0.786281f, 0.099216f},
        {-0.003882f, -0.048116f, 1.051998f}}},
      {"deuteranopia",
       {{0.367322f, 0.860646f, -0.227968f},
        {0.280085f, 0.672501f, 0.047413f},
        {-0.011820f, 0.042940f, 0.968881f}}},
      {"tritanopia",
       {{1.255528f, -0.076749f, -0.178779f},
        {-0.078411f, 0.930809f, 0.147602f},
        {0.004733f, 0.691367f, 0.303900f}}},
  };
  const Color player = TeamLook::TeamColor(GroupType::Player);
  const Color enemy = TeamLook::TeamColor(GroupType::Enemy);
  for (const Vision& v : visions) {
    float seen[2][3];
    int i = 0;
    for (Color c : {player, enemy}) {
      const float rgb[3] = {linear(c.r), linear(c.g), linear(c.b)};
      for (int row = 0; row < 3; ++row)
        seen[i][row] = std::clamp(
            v.m[row][0] * rgb[0] + v.m[row][1] * rgb[1] + v.m[row][2] * rgb[2], 0.0f, 1.0f);
      ++i;
    }
    float distance = 0;
    for (int k = 0; k < 3; ++k) distance += (seen[0][k] - seen[1][k]) * (seen[0][k] - seen[1][k]);
    auto luma = [](const float* p) { return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]; };
    EXPECT_GT(std::sqrt(distance), 0.5f) << v.name;
    EXPECT_GT(std::fabs(luma(seen[0]) - luma(seen[1])), 0.05f) << v.name;
  }
}

}  // namespace
}  // namespace mf::test
