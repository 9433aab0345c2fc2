// The battle as the game shows it, once per stage: both boards full, the stage's scenery
// around them, the camera at the battle pose; a picture before the fight and one a few
// seconds into it. The pictures are read back where the stage's ground and the sky must be,
// and the armies must have met.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/EnemyManager.h"
#include "battle/PlayerManager.h"
#include "battle/SoldierUnit.h"
#include "board/BlockManager.h"
#include "content/battle/BattleContent.h"
#include "content/board/BoardContent.h"
#include "core/Const.h"
#include "core/PlayerData.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/desktop/GameDesktopTest.h"

namespace mf {
namespace {

using test::Rgb;
using test::Screenshot;

struct StageCase {
  int level;
  int stage;
  const char* name;
  // What the stage's field looks like on screen, lit.
  bool (*groundLooksRight)(Rgb);
};

const StageCase kStages[] = {
    {1, 1, "Meadow", [](Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; }},
    {11, 2, "Desert", [](Rgb c) { return c.r > c.b + 50 && c.r > 150; }},
    {21, 3, "Snowfield", [](Rgb c) { return c.r > 170 && c.g > 170 && c.b > 180; }},
    {31, 4, "Volcanic", [](Rgb c) { return c.r < 110 && c.g < 100 && c.b < 100; }},
};

// Every slot filled: the player's front rows monsters, back row archers; the enemy's mixed.
constexpr const char* kPlayerArmy =
    "0_0_3;1_0_5;2_0_7;3_0_5;4_0_3;5_0_2;6_1_4;7_0_10;8_1_4;9_0_2;10_1_1;11_1_3;12_1_10;"
    "13_1_3;14_1_1";
constexpr const char* kEnemyArmy =
    "0_0_4;1_0_2;2_0_6;3_0_2;4_0_4;5_1_2;6_0_8;7_1_5;8_0_8;9_1_2;10_1_3;11_1_6;12_0_9;"
    "13_1_6;14_1_3";

class BattleScreenshotTest : public test::GameDesktopTest,
                             public ::testing::WithParamInterface<StageCase> {
 protected:
  Camera* BuildScene(const StageCase& pCase) {
    PlayerData::Instance()->SetCurrentLevel(pCase.level);
    GameObject* light = GameObject::Create("Directional Light");
    light->GetTransform().SetEulerAngles({50, -30, 0});
    light->AddComponent<Light>();
    AddGround();
    const auto& pose = content::battle::kBattleCamera;
    Camera* cam =
        test::AddCamera({pose.x, pose.y, pose.z}, {pose.rx, pose.ry, pose.rz}, pose.fov, kSkyColor);
    auto stage = Resources::Load<Prefab>(Const::Path::GetStage(pCase.stage));
    EXPECT_NE(stage, nullptr);
    if (stage) stage->Instantiate(&GameObject::Create("CtnStage")->GetTransform());
    content::board::BuildBoards();
    mPlayer = World::Current().Find("PlayerBoard")->GetComponent<BlockManager>();
    mEnemy = World::Current().Find("EnemyBoard")->GetComponent<BlockManager>();
    mPlayer->CreateBlocksByData(kPlayerArmy);
    mEnemy->CreateBlocksByData(kEnemyArmy);
    return cam;
  }

  // What the level does at the fight button: every soldier to its side's group, all active.
  void StartFight() {
    mPlayerGroup = GameObject::Create("PlayerGroup")->AddComponent<PlayerManager>();
    mEnemyGroup = GameObject::Create("EnemyGroup")->AddComponent<EnemyManager>();
    mPlayer->ShowFloor(false);
    for (SoldierUnit* s : mPlayer->GetAllSoldier()) mPlayerGroup->AddSoldier(s, mEnemyGroup);
    for (SoldierUnit* s : mEnemy->GetAllSoldier()) mEnemyGroup->AddSoldier(s, mPlayerGroup);
    mPlayerGroup->ActiveAllSoldier();
    mEnemyGroup->ActiveAllSoldier();
  }

  static float MeanZ(const std::vector<SoldierUnit*>& pSoldiers) {
    float sum = 0;
    for (SoldierUnit* s : pSoldiers) sum += s->GetTransform().Position().z;
    return pSoldiers.empty() ? 0 : sum / static_cast<float>(pSoldiers.size());
  }

  BlockManager* mPlayer = nullptr;
  BlockManager* mEnemy = nullptr;
  PlayerManager* mPlayerGroup = nullptr;
  EnemyManager* mEnemyGroup = nullptr;
};

TEST_P(BattleScreenshotTest, TheStageFramesTheBattleAndTheArmiesMeet) {
  const StageCase& c = GetParam();
  Camera* cam = BuildScene(c);
  ASSERT_TRUE(Open(0));
  // The player's new units pop in over their first half second.
  for (int i = 0; i < 45; ++i) engine().Tick(1.0 / 60.0);
  Screenshot before = RunFixedAndCapture(1);
  Keep("_1_Setup");
  ASSERT_EQ(before.width, 540);
  // The sky over the far end, the stage's own field between the boards.
  const Rgb sky = before.Mean(200, 8, 140, 16);
  EXPECT_GT(sky.b, sky.r) << sky;
  const Vec3 beside = cam->WorldToScreenPoint({0, 0, -0.2f});
  const Rgb ground = before.AtCanvas(beside.x, beside.y);
  EXPECT_TRUE(c.groundLooksRight(ground)) << c.name << " ground " << ground;

  const std::vector<SoldierUnit*> mine = mPlayer->GetAllSoldier();
  const std::vector<SoldierUnit*> theirs = mEnemy->GetAllSoldier();
  ASSERT_FALSE(mine.empty());
  ASSERT_FALSE(theirs.empty());
  const float mineZ = MeanZ(mine);
  const float theirZ = MeanZ(theirs);
  StartFight();
  // Three seconds of battle, drawn only at the end (drawing every frame of a full battlefield
  // in software takes far longer than the battle).
  for (int i = 0; i < 179; ++i) engine().Tick(1.0 / 60.0);
  RunFixedAndCapture(1);
  Keep("_2_Fight");
  EXPECT_GT(MeanZ(mine), mineZ + 1.0f) << "the player's army advances";
  EXPECT_LT(MeanZ(theirs), theirZ - 1.0f) << "the enemy's army advances";
  int fighting = 0;
  for (const auto* list : {&mine, &theirs})
    for (SoldierUnit* s : *list)
      if (s->CurrentState == "SoldierStateAttack" || s->CurrentState == "SoldierStateShoot" ||
          s->CurrentState == "SoldierStateDead")
        ++fighting;
  EXPECT_GT(fighting, 10) << "the armies have met";
  // Four seconds later.
  for (int i = 0; i < 239; ++i) engine().Tick(1.0 / 60.0);
  RunFixedAndCapture(1);
  Keep("_3_Later");
}

INSTANTIATE_TEST_SUITE_P(Stages, BattleScreenshotTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& pInfo) {
                           return std::string(pInfo.param.name);
                         });

}  // namespace
}  // namespace mf
