// The preparation screen as the game builds it (its boards, units and panels from the content
// builders, under the game camera), drawn off-screen: the pieces the renderer must make
// readable there. MF_DESKTOP_SHOTS keeps the pictures for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "board/SellSlot.h"
#include "content/board/BoardContent.h"
#include "content/ui/PanelBuilders.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "platform/backend/desktop/Letterbox.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/desktop/GameDesktopTest.h"
#include "tests/support/TestSupport.h"
#include "ui/PanelMain.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"

namespace mf {
namespace {

using test::Near;
using test::Rgb;
using test::Screenshot;

// The game camera's resting pose and the scene's sky and ground, as the "Game" scene has them.
const Vec3 kCameraPosition{0, 19, -16};
const Vec3 kCameraEuler{55, 0, 0};
constexpr float kCameraFieldOfView = 80.0f;
const Color kPreparationSky{0.55f, 0.76f, 0.95f, 1.0f};

class PreparationScreenTest : public test::GameDesktopTest {
 protected:
  void SetUp() override { test::GameDesktopTest::SetUp(); }

  // The scene: light, ground, camera, both boards, the canvas with its panels; then what the
  // level's start does: the top bar and the main panel open, the boards take their armies.
  void BuildScene() {
    GameObject* light = GameObject::Create("Directional Light");
    light->GetTransform().SetEulerAngles({50, -30, 0});
    light->AddComponent<Light>();
    AddGround();
    GameObject* camObj = GameObject::Create("GameCamera");
    camObj->GetTransform().SetPosition(kCameraPosition);
    camObj->GetTransform().SetEulerAngles(kCameraEuler);
    mCamera = camObj->AddComponent<Camera>();
    mCamera->SetFieldOfView(kCameraFieldOfView);
    mCamera->SetClearColor(kPreparationSky);

    content::board::BuildBoards();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    auto& rect = static_cast<RectTransform&>(canvas->GetTransform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    canvas->AddComponent<Canvas>();
    UIManager* ui = canvas->AddComponent<UIManager>();
    content::ui::BuildPanelMain(&canvas->GetTransform());
    content::ui::BuildPanelTopBar(&canvas->GetTransform());
    ui->OpenUI<PanelTopBar>();
    ui->OpenUI<PanelMain>();

    mPlayer = engine().GetWorld().Find("PlayerBoard")->GetComponent<BlockManager>();
    mEnemy = engine().GetWorld().Find("EnemyBoard")->GetComponent<BlockManager>();
    mPlayer->CreateBlocksByData(PlayerData::Instance()->ArmyStr());
    mEnemy->CreateBlocksByData(GameConfig::Instance()->LevelDataStrs[0]);
  }

  Camera* mCamera = nullptr;
  BlockManager* mPlayer = nullptr;
  BlockManager* mEnemy = nullptr;
};

// The contrast ratio of two colours (1 to 21), from their relative luminance in sRGB.
double SellLabelContrast(Color pA, Color pB) {
  auto luminance = [](Color c) {
    auto channel = [](float v) {
      return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double a = luminance(pA), b = luminance(pB);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST_F(PreparationScreenTest, SellSlotCaptionAndPriceReadBesideTheDraggedUnit) {
  PlayerData::Instance()->SetArmyStr("10_1_3;11_1_3;12_0_1;2_0_4;7_1_2");
  BuildScene();
  // The units pop in, then the sell slot rises with a price, as a pick does.
  ASSERT_TRUE(Open(1));
  mBackend.RunFixedFrames(engine(), 60);
  SellSlot* sell = engine().GetWorld().Find("SellSlot")->GetComponent<SellSlot>();
  ASSERT_NE(sell, nullptr);
  sell->SetSellPrice(51200);
  sell->Show(true);
  mBackend.RunFixedFrames(engine(), 30);
  // A dragged unit hovers over the plate's middle, the plate lit gold under it.
  BlockUnit* unit = mPlayer->Blocks().at(10)->MyUnit();
  ASSERT_NE(unit, nullptr);
  unit->GetTransform().SetPosition(sell->GetTransform().Position() + Vec3{0, 0.5f, 0});
  sell->SetTouched(true);
  Screenshot shot = RunFixedAndCapture(2);

  Transform* plate = sell->GetTransform().Find("LabelPlate");
  ASSERT_NE(plate, nullptr) << "the words stand on a plate of their own";
  const Color plateColor =
      plate->GetGameObject().GetComponent<MeshRenderer>()->GetMaterial()->GetColor();
  // The plate's near left corner on the screen: the badge and the unit stay left of it.
  const Vec3 plateLeft = mCamera->WorldToScreenPoint(
      plate->Position() - Vec3{plate->LocalScale().x * 5, 0, plate->LocalScale().z * 5});
  ASSERT_NE(unit->mTsfBadge.Get(), nullptr);
  const Vec3 badge = mCamera->WorldToScreenPoint(unit->mTsfBadge->Position());
  EXPECT_LT(badge.x, plateLeft.x) << "the unit's level badge is left of the caption and price";

  // The caption and the price stand where their objects are, over their plate, in strong
  // contrast with it, and no part of the unit hides them.
  int inked = 0;
  for (TextMesh* label : TextMesh::Visible()) {
    // The units' level badges are labels too; they have their own test.
    if (!label->GetTransform().IsChildOf(&sell->GetTransform())) continue;
    SCOPED_TRACE(label->GetGameObject().Name() + ": " + label->GetText());
    ASSERT_FALSE(label->GetText().empty());
    EXPECT_GE(SellLabelContrast(label->GetColor(), plateColor), 4.5);
    Vec3 at = mCamera->WorldToScreenPoint(label->GetTransform().Position());
    ASSERT_GT(at.z, 0) << "in front of the camera";
    EXPECT_GT(at.x, plateLeft.x) << "on the label plate";
    const int x = static_cast<int>(at.x * 0.5f),
              y = static_cast<int>((kCanvasHeight - at.y) * 0.5f);
    ASSERT_TRUE(x > 20 && x < 520 && y > 20 && y < 940) << x << ", " << y;
    const Rgb ink = test::ToRgb(label->GetColor());
    int n = 0;
    for (int dy = -20; dy <= 20; ++dy)
      for (int dx = -60; dx <= 60; ++dx) n += Near(shot.At(x + dx, y + dy), ink, 50);
    EXPECT_GT(n, 40) << "the label's colour around its anchor";
    inked += n > 40;
  }
  EXPECT_EQ(inked, 2) << "caption and price";
}

// Windows of other shapes (landscape, odd sizes, narrow): the same screen, scaled whole into
// the middle of the window, the spare sides black. Each shape gets a window of its own: the
// off-screen driver keeps a window's first surface when it is resized (the drawable reports the
// new size, the pixels stay at the old one), while a real window system resizes it, and the
// frame reads the drawable's size every time either way.
TEST_F(PreparationScreenTest, AnyWindowShapeShowsTheWholeScreenBetweenBlackBars) {
  PlayerData::Instance()->SetArmyStr("10_1_3;11_1_5;12_0_1;2_0_4;7_1_2;3_0_8");
  BuildScene();
  ASSERT_TRUE(Open(1));
  const Screenshot portrait = RunFixedAndCapture(60);
  ASSERT_EQ(portrait.width, 540);
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1280, 720}, Size{541, 777}, Size{433, 1000}, Size{900, 961}}) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(name);
    desktop::DesktopConfig config;
    config.windowWidth = size.width;
    config.windowHeight = size.height;
    ASSERT_TRUE(Open(1, config));
    const Screenshot shot = RunFixedAndCapture(1);
    Keep("_" + name);
    ASSERT_EQ(shot.width, size.width);
    ASSERT_EQ(shot.height, size.height);
    const desktop::PixelRect area = desktop::Letterbox::Fit(size.width, size.height).area;
    const int top = size.height - area.y - area.height;  // the picture's rows run top down
    // The bars, a pixel in from the canvas's edge: black.
    int lit = 0;
    for (int y = 0; y < size.height; y += 7)
      for (int x = 0; x < size.width; x += 7) {
        const bool inside =
            x >= area.x - 1 && x <= area.x + area.width && y >= top - 1 && y <= top + area.height;
        if (!inside) lit += !Near(shot.At(x, y), test::kBlack, 8);
      }
    EXPECT_EQ(lit, 0) << "pixels lit in the bars";
    // The canvas: the portrait frame, cell by cell of an 8 x 12 grid.
    int off = 0;
    for (int row = 0; row < 12; ++row)
      for (int col = 0; col < 8; ++col) {
        const Rgb want = portrait.Mean(col * 540 / 8, row * 960 / 12, 540 / 8, 960 / 12);
        const Rgb got = shot.Mean(area.x + col * area.width / 8, top + row * area.height / 12,
                                  area.width / 8, area.height / 12);
        off += !Near(want, got, 24);
      }
    EXPECT_LE(off, 2) << "cells of the canvas unlike the portrait window's";
  }
}

TEST_F(PreparationScreenTest, UnitsStandOnTheirSlotsUnderThePanels) {
  // A full-size picture of the screen with a few units, and the same frame again with the units
  // switched off: what differs is what the units drew, and it stands over their own slots.
  PlayerData::Instance()->SetArmyStr("10_1_3;11_1_5;12_0_1;2_0_4;7_1_2;3_0_8");
  BuildScene();
  desktop::DesktopConfig config;
  config.windowWidth = 1080;
  config.windowHeight = 1920;
  ASSERT_TRUE(Open(1, config));
  Screenshot shot = RunFixedAndCapture(60);
  ASSERT_EQ(shot.width, 1080);
  std::vector<BlockSlot*> slots = mPlayer->Blocks();
  ASSERT_EQ(slots.size(), 15u);
  for (BlockSlot* slot : slots)
    if (slot->HasUnit()) slot->MyUnit()->GetGameObject().SetActive(false);
  Screenshot bare = RunFixedAndCapture(1);
  Keep("_bare");

  // The changed pixels near each slot's projection.
  auto changedAround = [&](int pIndex) {
    Vec3 at =
        mCamera->WorldToScreenPoint(slots[static_cast<size_t>(pIndex)]->GetTransform().Position());
    const int x = static_cast<int>(at.x), y = static_cast<int>(kCanvasHeight - at.y);
    int n = 0;
    for (int dy = -110; dy <= 40; ++dy)
      for (int dx = -80; dx <= 80; ++dx)
        n += !Near(shot.At(x + dx, y + dy), bare.At(x + dx, y + dy), 30);
    return n;
  };
  for (int index = 0; index < 15; ++index) {
    SCOPED_TRACE("slot " + std::to_string(index));
    const bool hasUnit = slots[static_cast<size_t>(index)]->HasUnit();
    // Only empty slots with no unit beside them (in their row or column) must stay bare: a big
    // unit's soldiers reach over its slot's edges, whatever the board's spacing.
    auto occupied = [&](int pRow, int pCol) {
      return pRow >= 0 && pRow < 3 && pCol >= 0 && pCol < 5 &&
             slots[static_cast<size_t>(pRow * 5 + pCol)]->HasUnit();
    };
    const int row = index / 5, col = index % 5;
    const bool besideOne = occupied(row - 1, col) || occupied(row + 1, col) ||
                           occupied(row, col - 1) || occupied(row, col + 1);
    if (hasUnit) {
      EXPECT_GT(changedAround(index), 300) << "the unit is drawn over its slot";
    } else if (!besideOne) {
      EXPECT_LT(changedAround(index), 300) << "an empty slot shows no unit";
    }
  }

  // The start button's face, a little inside its left edge (clear of its label), in the face's
  // own colour over the scene.
  PanelMain* main = UIManager::Instance()->GetUI<PanelMain>();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->mBtnStart);
  auto* face = dynamic_cast<Image*>(main->mBtnStart->TargetGraphic());
  ASSERT_NE(face, nullptr);
  const Rect r = face->CanvasRect();
  const Rgb seen = shot.AtCanvas(r.x + 30, r.y + r.height * 0.5f);
  EXPECT_TRUE(Near(seen, test::ToRgb(face->GetColor()), 6)) << seen;
}

}  // namespace
}  // namespace mf
