// The fight overlay as a player sees it: the speed button in its corner and health bars over
// a few soldiers (boxes on the battlefield's ground), drawn off-screen and read back. With
// MF_DESKTOP_SHOTS=DIR the picture is kept for looking at.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ui/PanelBuilders.h"
#include "core/PlayerData.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/desktop/GameDesktopTest.h"
#include "tests/support/TestSupport.h"
#include "ui/HudHp.h"
#include "ui/PanelGame.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"

namespace mf {
namespace {

constexpr Color kGameSky{0.55f, 0.76f, 0.95f, 1.0f};

class PanelGameScreenshotTest : public test::GameDesktopTest {
 protected:
  void SetUp() override {
    test::GameDesktopTest::SetUp();

    // The battle view over the ground.
    test::AddCamera({0, 14, -14}, {45, 0, 0}, 60, kGameSky);
    AddGround();

    GameObject* canvas = GameObject::CreateWith<RectTransform>("UICanvas");
    canvas->AddComponent<Canvas>();
    ui = canvas->AddComponent<UIManager>();
    content::ui::BuildPanelGame(&canvas->GetTransform());
    content::ui::BuildPanelTopBar(&canvas->GetTransform());
    PlayerData::Instance()->SetCurrentLevel(5);
    PlayerData::Instance()->SetCoin(1200);
  }

  GameObject* Box(Vec3 pAt, Color pColor) {
    GameObject* box = GameObject::Create("Soldier");
    box->GetTransform().SetPosition(pAt);
    box->GetTransform().SetLocalScale({1, 2, 1});
    box->AddComponent<MeshRenderer>(PrimitiveMesh::Box, std::make_shared<Material>(pColor));
    return box;
  }

  UIManager* ui = nullptr;
};

TEST_F(PanelGameScreenshotTest, BarsOverTheSoldiersAndTheSpeedButtonInItsCorner) {
  ui->OpenUI<PanelTopBar>();
  PanelGame* panel = ui->OpenUI<PanelGame>();
  ASSERT_NE(panel, nullptr);
  panel->OnClickSpeed();  // the x2 look

  struct Soldier {
    Vec3 at;
    bool enemy;
    float ratio;
  };
  const std::vector<Soldier> soldiers = {{{-4, 1, 4}, true, 1.0f},
                                         {{0, 1, 5}, true, 0.55f},
                                         {{4, 1, 4}, true, 0.2f},
                                         {{-3, 1, -3}, false, 0.8f},
                                         {{3, 1, -3}, false, 0.35f}};
  std::vector<HudHp*> bars;
  for (const Soldier& s : soldiers) {
    GameObject* box =
        Box(s.at, s.enemy ? Color{0.55f, 0.25f, 0.25f, 1} : Color{0.25f, 0.35f, 0.6f, 1});
    HudHp* bar = panel->CreateHudHp(&box->GetTransform(), 1.6f, s.enemy, 1.2f);
    ASSERT_NE(bar, nullptr);
    bar->RefreshHp(s.ratio);
    bars.push_back(bar);
  }
  for (int i = 0; i < 5; ++i) mEngine->Tick(1.0 / 60.0);
  ASSERT_TRUE(Open(2));
  test::Screenshot shot = RunAndCapture();
  ASSERT_EQ(shot.width, 540);

  // Each bar's filled part shows its side's colour near the left end, and a bar that is mostly
  // empty shows its dark back near the right end.
  for (size_t i = 0; i < bars.size(); ++i) {
    const Rect r = static_cast<RectTransform&>(bars[i]->mTsfHp->GetTransform()).CanvasRect();
    const test::Rgb fill = shot.AtCanvas(r.x + r.width * 0.12f, r.y + r.height / 2);
    if (soldiers[i].enemy) {
      EXPECT_GT(fill.r, fill.g + 60) << "red bar " << i << ": " << fill;
    } else {
      EXPECT_GT(fill.g, fill.r + 60) << "green bar " << i << ": " << fill;
    }
    if (soldiers[i].ratio < 0.5f) {
      const test::Rgb empty = shot.AtCanvas(r.x + r.width * 0.85f, r.y + r.height / 2);
      EXPECT_LT(empty.r + empty.g + empty.b, 150) << "empty part of bar " << i << ": " << empty;
    }
  }
  // The speed button stays inside the safe margin of the upper right corner.
  const Rect b = static_cast<RectTransform&>(panel->mBtnSpeed->GetTransform()).CanvasRect();
  EXPECT_LE(b.x + b.width, 1080 - 40 + 0.01f);
  EXPECT_LE(b.y + b.height, 1920 - 40 + 0.01f);
  const test::Rgb face = shot.AtCanvas(b.x + b.width / 2, b.y + 10);
  EXPECT_LT(face.r + face.g + face.b, 250) << "the dark face: " << face;
}

}  // namespace
}  // namespace mf
