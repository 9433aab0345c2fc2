// The preparation screen's panels as a player sees them: the main panel over the game's ground,
// the card book on each tab, and the new-card panel, each drawn off-screen and read back. With
// MF_DESKTOP_SHOTS=DIR the pictures are kept for looking at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "content/board/BoardContent.h"
#include "content/ui/PanelBuilders.h"
#include "core/PlayerData.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/desktop/GameDesktopTest.h"
#include "tests/support/TestSupport.h"
#include "ui/PanelBook.h"
#include "ui/PanelMain.h"
#include "ui/PanelNewCard.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"

namespace mf {
namespace {

constexpr Color kPanelSky{0.55f, 0.76f, 0.95f, 1.0f};

class PanelScreenshotTest : public test::GameDesktopTest {
 protected:
  void SetUp() override {
    test::GameDesktopTest::SetUp();

    // The game camera over the battlefield's ground, as the game scene has them.
    test::AddCamera({0, 19, -16}, {55, 0, 0}, 80, kPanelSky);
    AddGround();

    GameObject* canvas = GameObject::CreateWith<RectTransform>("UICanvas");
    canvas->AddComponent<Canvas>();
    ui = canvas->AddComponent<UIManager>();
    content::ui::BuildPanelMain(&canvas->GetTransform());
    content::ui::BuildPanelTopBar(&canvas->GetTransform());
    content::ui::BuildPanelBook(&canvas->GetTransform());
    content::ui::BuildPanelNewCard(&canvas->GetTransform());

    // A player some levels in: the human's price is covered, the monster's is not.
    PlayerData* data = PlayerData::Instance();
    data->SetFinishedGuideIndex({0, 1, 2});
    data->SetCurrentLevel(23);
    data->SetCoin(350);
    data->SetHumanBoughtCount(1);
    data->SetMonsterBoughtCount(5);
    data->SetAutoMergeCount(8);
    for (const char* card : {"Human_02", "Human_03", "Monster_02"}) data->GetCard(card);
  }

  // Lets the opening animations finish on the game clock, then draws two frames.
  test::Screenshot Shoot() {
    for (int i = 0; i < 40; ++i) mEngine->Tick(1.0 / 60.0);
    if (!Open(2)) return {};
    return RunAndCapture();
  }

  UIManager* ui = nullptr;
};

TEST_F(PanelScreenshotTest, MainPanelLeavesTheGroundInTheMiddleAndShowsItsButtons) {
  PanelMain* main = ui->OpenUI<PanelMain>();
  ASSERT_NE(main, nullptr);
  test::Screenshot shot = Shoot();
  ASSERT_EQ(shot.width, 540);
  // The middle of the screen is the ground, untouched by the panel.
  const test::Rgb ground = shot.AtCanvas(540, 900);
  EXPECT_GT(ground.g, ground.r) << ground;
  EXPECT_GT(ground.g, ground.b) << ground;
  // The buttons show in their colours: green start, violet advertisement face on the
  // monster's button.
  auto face = [&](const Ref<Button>& pButton) {
    const Rect r = static_cast<RectTransform&>(pButton->GetTransform()).CanvasRect();
    // Near the left edge, half way up: the face itself, beside the picture and the price.
    return shot.AtCanvas(r.x + 12, r.y + r.height / 2);
  };
  const test::Rgb start = face(main->mBtnStart);
  EXPECT_GT(start.g, start.r + 40) << start;
  const test::Rgb monster = face(main->mBtnMonster);
  EXPECT_GT(monster.b, monster.g + 40) << "violet: " << monster;
  EXPECT_GT(monster.r, monster.g + 40) << "violet: " << monster;
}

// The whole preparation screen: both boards with a few units, the top bar and the main panel,
// to see that the panel's buttons keep clear of the boards.
TEST_F(PanelScreenshotTest, MainPanelAroundTheBoards) {
  content::board::BuildBoards();
  ui->OpenUI<PanelTopBar>();
  PanelMain* main = ui->OpenUI<PanelMain>();
  ASSERT_NE(main, nullptr);
  mEngine->Tick(1.0 / 60.0);
  BlockManager* board = nullptr;
  for (GameObject* root : World::Current().Roots())
    if (root->Name() == "PlayerBoard") board = root->GetComponent<BlockManager>();
  ASSERT_NE(board, nullptr);
  board->CreateBlocksByData("0_1_3;4_0_2;7_1_1;10_0_5;14_1_2");
  test::Screenshot shot = Shoot();
  ASSERT_EQ(shot.width, 540);
  // Every slot of the player's board is on screen and left to the board: no UI target there.
  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  const std::vector<BlockSlot*> slots = board->Blocks();
  ASSERT_EQ(slots.size(), 15u);
  for (int i = 0; i < 15; ++i) {
    const Vec3 p = camera->WorldToScreenPoint(slots[i]->GetTransform().Position());
    EXPECT_GT(p.x, 0) << i;
    EXPECT_LT(p.x, 1080) << i;
    EXPECT_TRUE(EventSystem::Current()->RaycastAll({p.x, p.y}).empty())
        << "slot " << i << " at " << p.x << ", " << p.y << " is under a UI target";
  }
}

TEST_F(PanelScreenshotTest, CardBookShowsTheHumansPage) {
  ui->OpenUI<PanelMain>();
  ASSERT_NE(ui->OpenUI<PanelBook>(), nullptr);
  test::Screenshot shot = Shoot();
  // The sheet is paper over a dimmed screen.
  // Left of the cells, in the sheet's margin.
  const test::Rgb paper = shot.AtCanvas(75, 960);
  EXPECT_GT(paper.r, 200) << paper;
  EXPECT_GT(paper.g, 190) << paper;
  const test::Rgb dim = shot.AtCanvas(10, 960);
  EXPECT_LT(dim.g, 140) << dim;
}

TEST_F(PanelScreenshotTest, CardBookShowsTheMonstersPage) {
  ui->OpenUI<PanelMain>();
  PanelBook* book = ui->OpenUI<PanelBook>();
  book->OnClickTab(1);
  test::Screenshot shot = Shoot();
  EXPECT_TRUE(book->mGobLists[1]->ActiveSelf());
  EXPECT_GT(shot.AtCanvas(75, 960).g, 190);
}

TEST_F(PanelScreenshotTest, NewCardPanelShowsTheCardLarge) {
  ui->OpenUI<PanelMain>();
  PanelNewCard* panel = ui->OpenUI<PanelNewCard>();
  panel->InitCard("Monster_02");
  test::Screenshot shot = Shoot();
  // Fully in after the opening: the frame's paper is drawn at full strength.
  const Rect frame = panel->mRctBg->CanvasRect();
  const test::Rgb paper = shot.AtCanvas(frame.x + 30, frame.y + frame.height / 2);
  EXPECT_GT(paper.r, 200) << paper;
}

}  // namespace
}  // namespace mf
