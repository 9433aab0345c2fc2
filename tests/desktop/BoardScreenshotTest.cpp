// The boards as the game shows them: both boards with armies on them under the game camera,
// the sell slot raised, a drag's highlights, and the main panel over the scene. The picture is
// read back where the sell slot, a highlight and the floors must be.
#include <gtest/gtest.h>

#include <memory>

#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/SellSlot.h"
#include "content/board/BoardContent.h"
#include "content/ui/PanelBuilders.h"
#include "core/PlayerData.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/desktop/GameDesktopTest.h"
#include "tests/support/TestSupport.h"
#include "ui/PanelMain.h"
#include "ui/UIManager.h"

namespace mf {
namespace {

using test::Near;
using test::Rgb;
using test::Screenshot;
using test::ToRgb;

class BoardScreenshotTest : public test::GameDesktopTest {
 protected:
  void SetUp() override { test::GameDesktopTest::SetUp(); }

  // The game's scene around the boards: its light, ground and camera (content/Scenes.cpp).
  Camera* BuildWorld() {
    GameObject* light = GameObject::Create("Directional Light");
    light->GetTransform().SetEulerAngles({50, -30, 0});
    light->AddComponent<Light>();
    AddGround();
    return test::AddCamera({0, 19, -16}, {55, 0, 0}, 80, {0.55f, 0.76f, 0.95f});
  }

  Rgb At(const Screenshot& pShot, Camera* pCam, Vec3 pWorld) {
    Vec3 p = pCam->WorldToScreenPoint(pWorld);
    return pShot.AtCanvas(p.x, p.y);
  }
};

TEST_F(BoardScreenshotTest, BothBoardsAndTheRaisedSellSlotAreOnScreen) {
  Camera* cam = BuildWorld();
  // The main panel is open before anything is dragged, as in the game: the raised sell slot
  // slides its bottom bar away.
  GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
  test::RectOf(canvas).SetAnchors({0, 0}, {1, 1});
  test::RectOf(canvas).SetSizeDelta({0, 0});
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<UIManager>();
  content::ui::BuildPanelMain(&canvas->GetTransform());
  UIManager::Instance()->OpenUI<PanelMain>();
  content::board::BuildBoards();
  auto* player = World::Current().Find("PlayerBoard")->GetComponent<BlockManager>();
  auto* enemy = World::Current().Find("EnemyBoard")->GetComponent<BlockManager>();
  player->CreateBlocksByData(
      "0_1_10;1_1_7;2_1_4;3_1_2;4_1_1;5_0_9;6_0_6;7_0_3;8_0_1;10_0_4;12_0_1;"
      "14_1_5");
  enemy->CreateBlocksByData(
      "0_0_1;1_0_2;2_0_3;3_0_4;4_0_5;5_0_6;6_0_7;7_1_8;8_0_9;9_0_10;10_1_1;"
      "11_1_2;12_1_3;13_1_6;14_1_10");
  // A drag in progress: slot 12 picked, slot 11 lit as a merge target.
  player->Blocks()[12]->SetState(BlockState::Picked);
  player->Blocks()[11]->SetState(BlockState::Mergable);
  player->Blocks()[13]->SetState(BlockState::Forbidden);
  PlayerData::Instance()->SetHumanBoughtCount(5);
  PlayerData::Instance()->SetMonsterBoughtCount(3);
  SellSlot* sell = player->mMySellSlot.Get();
  sell->SetSellPrice(BlockManager::SellPrice(6));
  sell->Show(true);

  ASSERT_TRUE(Open(45));
  Screenshot shot = RunAndCapture();
  ASSERT_EQ(shot.width, 540);

  // The sell plate (unlit) near its right end, clear of its caption, price and coin.
  const Rgb plate = At(shot, cam, {1.5f, 0.05f, -14.9f});
  EXPECT_TRUE(Near(plate, ToRgb({0.50f, 0.32f, 0.10f}), 14)) << plate;
  // The merge target's highlight (unlit cyan) at the corner of its tile, beside its empty
  // middle.
  const Rgb mergable = At(shot, cam, {-2.7f + 1.0f, 0.06f, -9.0f - 1.0f});
  EXPECT_TRUE(Near(mergable, ToRgb({0.10f, 0.96f, 1.0f}), 20)) << mergable;
  // Both floors show in front of their tiles: warm on the player's side, reddish on the
  // enemy's.
  const Rgb mine = At(shot, cam, {1.35f, 0.02f, -10.6f});
  EXPECT_GT(mine.r, mine.b + 40) << mine;
  const Rgb theirs = At(shot, cam, {1.35f, 0.02f, 1.7f});
  EXPECT_GT(theirs.r, theirs.g + 20) << theirs;
  EXPECT_FALSE(Near(mine, theirs, 15)) << mine << " " << theirs;
}

}  // namespace
}  // namespace mf
