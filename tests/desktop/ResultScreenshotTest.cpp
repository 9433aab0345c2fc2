// The result panel as a player sees it, won and lost, over the battlefield and under the top
// bar: drawn off-screen and read back. With MF_DESKTOP_SHOTS=DIR the pictures are kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "content/ui/PanelBuilders.h"
#include "core/PlayerData.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/desktop/GameDesktopTest.h"
#include "tests/support/TestSupport.h"
#include "ui/PanelResult.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"

namespace mf {
namespace {

class ResultScreenshotTest : public test::GameDesktopTest {
 protected:
  void SetUp() override {
    test::GameDesktopTest::SetUp();
    test::AddCamera({0, 19, -16}, {55, 0, 0}, 80, {0.55f, 0.76f, 0.95f, 1});
    AddGround();
    GameObject* canvas = content::ui::BuildGameCanvas();
    ui = canvas->GetComponent<UIManager>();
    PlayerData::Instance()->SetCurrentLevel(21);
    PlayerData::Instance()->SetCoin(1200);
  }
  // Opens the result as the level flow does and lets the count-up and the continue button's
  // delay pass.
  test::Screenshot Shoot(bool pWin) {
    ui->OpenUI<PanelTopBar>();
    panel = ui->OpenUI<PanelResult>();
    if (!panel) return {};
    panel->InitResult(pWin, 37);
    for (int i = 0; i < 100; ++i) mEngine->Tick(1.0 / 60.0);
    if (!Open(2)) return {};
    return RunAndCapture();
  }
  // The colour at the centre of a widget.
  static test::Rgb At(const test::Screenshot& pShot, const Component* pWidget, float pDx = 0) {
    const Rect r = static_cast<const RectTransform&>(pWidget->GetTransform()).CanvasRect();
    return pShot.AtCanvas(r.x + r.width / 2 + pDx, r.y + r.height / 2);
  }

  UIManager* ui = nullptr;
  PanelResult* panel = nullptr;
};

TEST_F(ResultScreenshotTest, AWinShowsTheGoldRibbonTheBarAndBothButtons) {
  test::Screenshot shot = Shoot(true);
  ASSERT_EQ(shot.width, 540);
  const test::Rgb ribbon =
      At(shot, panel->mGobWin->GetTransform().Find("Ribbon")->GetGameObject().GetComponent<Image>(),
         300);
  EXPECT_GT(ribbon.r, ribbon.b + 80) << "gold: " << ribbon;
  // The centre band is gold, the x1 ends grey.
  GameObject& bar = panel->mRctNeedle->GetTransform().GetParent()->GetGameObject();
  const test::Rgb centre =
      At(shot, bar.GetTransform().Find("Zone3X")->GetGameObject().GetComponent<Image>(), 50);
  EXPECT_GT(centre.r, centre.b + 80) << centre;
  const test::Rgb end =
      At(shot, bar.GetTransform().Find("Zone1XLeft")->GetGameObject().GetComponent<Image>(), -40);
  EXPECT_LT(std::abs(end.r - end.b), 40) << end;
  // The ad button violet, the continue button shown and blue.
  const test::Rgb ad = At(shot, panel->mBtnAdCoin.Get(), -280);
  EXPECT_GT(ad.b, ad.g + 40) << ad;
  ASSERT_TRUE(panel->mBtnContinue->GetGameObject().ActiveInHierarchy());
  const test::Rgb cont = At(shot, panel->mBtnContinue.Get(), -200);
  EXPECT_GT(cont.b, cont.r + 60) << cont;
}

TEST_F(ResultScreenshotTest, ALossShowsTheMutedRibbon) {
  test::Screenshot shot = Shoot(false);
  ASSERT_EQ(shot.width, 540);
  const test::Rgb ribbon = At(
      shot, panel->mGobLose->GetTransform().Find("Ribbon")->GetGameObject().GetComponent<Image>(),
      300);
  EXPECT_GT(ribbon.b, ribbon.g) << "muted violet: " << ribbon;
  EXPECT_FALSE(panel->mGobWin->ActiveSelf());
}

}  // namespace
}  // namespace mf
