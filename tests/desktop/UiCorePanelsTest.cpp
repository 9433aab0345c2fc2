// The top bar, a tip, the settings sheet and the dialog as the player sees them: built by their
// scene builders on the game's canvas, opened, animated in, and read back from a screenshot.
// With MF_DESKTOP_SHOTS set the pictures are kept to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/ui/PanelBuilders.h"
#include "content/ui/UiKit.h"
#include "core/PlayerData.h"
#include "core/SettingData.h"
#include "platform/engine/Application.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/desktop/GameDesktopTest.h"
#include "tests/support/TestSupport.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelDialog.h"
#include "ui/PanelMain.h"
#include "ui/PanelSettings.h"
#include "ui/PanelTips.h"
#include "ui/PanelTopBar.h"
#include "ui/ResShower.h"
#include "ui/UIManager.h"
#include "ui/UIToggleSwap.h"
#include "ui/UIUtils.h"

namespace mf {
namespace {

using test::Near;
using test::Rgb;
using test::Screenshot;
using test::ToRgb;

const Color kCorePanelSky{0.55f, 0.76f, 0.95f, 1};

class UiCorePanelsTest : public test::GameDesktopTest {
 protected:
  void SetUp() override {
    test::GameDesktopTest::SetUp();
    test::AddCamera({0, 19, -16}, {55, 0, 0}, 80, kCorePanelSky);
    GameObject* canvas = test::MakeCanvas();
    mUi = canvas->AddComponent<UIManager>();
    // In the game's draw order: the main panel, the top bar, then settings, dialog and tips.
    content::ui::BuildPanelMain(&canvas->GetTransform());
    content::ui::BuildPanelTopBar(&canvas->GetTransform());
    content::ui::BuildPanelSettings(&canvas->GetTransform());
    content::ui::BuildPanelDialog(&canvas->GetTransform());
    content::ui::BuildPanelTips(&canvas->GetTransform());
  }
  // The picture after pFrames frames of 1/60 s. The frames run before the window opens: the
  // window's own frames take real time, which an animation caught half-way would show.
  Screenshot Shoot(int pFrames) {
    // As a level shows them: the main panel under everything here.
    mUi->OpenUI<PanelMain>();
    for (int i = 1; i < pFrames; ++i) engine().Tick(1.0 / 60.0);
    desktop::DesktopConfig config;
    config.windowWidth = 720;
    config.windowHeight = 1280;
    if (!Open(1, config)) return {};
    return RunAndCapture();
  }

  UIManager* mUi = nullptr;
};

TEST_F(UiCorePanelsTest, TopBarAndATip) {
  PlayerData::Instance()->SetCoin(12600);
  mUi->OpenUI<PanelTopBar>();
  UIUtils::ShowTips(LanguageConfig::GetText("ArmyFull"));
  // 0.8 s: the tip has risen and is fully shown.
  Screenshot shot = Shoot(48);
  ASSERT_GT(shot.width, 0);
  // The counter's background at the top is the night blue, not the sky.
  const Rect counter = mUi->GetUI<PanelTopBar>()->mShower->mRctBg->CanvasRect();
  EXPECT_FALSE(Near(shot.AtCanvas(counter.x + counter.width - 12, counter.y + 12),
                    ToRgb(kCorePanelSky), 20));
  // The tip's strip is dark over the sky, a little above the middle.
  const Rect tip =
      static_cast<const RectTransform&>(mUi->GetUI<PanelTips>()->mTxtTips->GetTransform())
          .CanvasRect();
  EXPECT_GT(tip.y, 960);
  const Rgb strip = shot.AtCanvas(tip.x + 10, tip.y + tip.height / 2);
  EXPECT_LT(strip.r + strip.g + strip.b, 200) << strip;
}

TEST_F(UiCorePanelsTest, CoinFlight) {
  PlayerData::Instance()->SetCoin(1000);
  mUi->OpenUI<PanelTopBar>();
  PlayerData::Instance()->SetCoin(2000);
  UIUtils::FlyCoin({540, 700, 0}, 1000);
  // 0.7 s: the coins have jumped and are on their way up to the counter; the gain shows.
  Screenshot shot = Shoot(42);
  ASSERT_GT(shot.width, 0);
  int gold = 0;
  const Rgb coin = ToRgb(content::ui::Palette::Gold);
  for (int y = 0; y < shot.height; y += 2)
    for (int x = 0; x < shot.width; x += 2) gold += Near(shot.At(x, y), coin, 30);
  // Twenty coins of 60 canvas pixels, seen at 2/3 scale, sampled every other pixel: far more
  // gold than the counter's icon alone.
  EXPECT_GT(gold, 1500);
}

TEST_F(UiCorePanelsTest, SettingsSheet) {
  PlayerData::Instance()->SetCoin(350);
  SettingData::Instance()->SetIsSoundOn(false);
  mUi->OpenUI<PanelTopBar>();
  PanelSettings* settings = mUi->OpenUI<PanelSettings>();
  Screenshot shot = Shoot(30);
  ASSERT_GT(shot.width, 0);
  // The sky is dimmed outside the sheet; the sheet's paper is light.
  const Rgb outside = shot.AtCanvas(540, 1700);
  EXPECT_LT(outside.b, ToRgb(kCorePanelSky).b - 60) << outside;
  const Rect sheet = mUi->GetUI<PanelSettings>()->mRctBg->CanvasRect();
  const Rgb paper = shot.AtCanvas(sheet.x + 40, sheet.y + sheet.height - 140);
  EXPECT_TRUE(Near(paper, ToRgb(content::ui::Palette::Paper), 12)) << paper;
  // Sound off shows the grey track, vibration on the green one; sampled left of the knobs.
  auto track = [&](const UIToggleSwap& pSwitch) {
    const Rect r = static_cast<const RectTransform&>(pSwitch.GetTransform()).CanvasRect();
    const bool on = pSwitch.IsOn();
    return shot.AtCanvas(on ? r.x + 30 : r.x + r.width - 30, r.y + r.height / 2);
  };
  const Rgb off = track(*settings->mTglSound), on = track(*settings->mTglVibrate);
  EXPECT_TRUE(Near(on, ToRgb(content::ui::Palette::Go), 12)) << on;
  EXPECT_FALSE(Near(off, ToRgb(content::ui::Palette::Go), 60)) << off;
}

TEST_F(UiCorePanelsTest, SellDialogInChinese) {
  Application::SetSystemLanguage("zh_CN.UTF-8");
  mUi->OpenUI<PanelTopBar>();
  PanelDialog* dialog = mUi->OpenUI<PanelDialog>();
  dialog->Init(LanguageConfig::GetText("Caution"),
               LanguageConfig::Format("SellUnit", {UIUtils::NumForShort(12600), "7"}), nullptr,
               nullptr);
  Screenshot shot = Shoot(30);
  ASSERT_GT(shot.width, 0);
  const Rect sheet = dialog->mRctBg->CanvasRect();
  // Resting at the centre once its slide is over.
  EXPECT_NEAR(sheet.y + sheet.height / 2, 960, 1);
  // The yes button is green.
  const Rect yes = static_cast<const RectTransform&>(dialog->mBtnYes->GetTransform()).CanvasRect();
  const Rgb face = shot.AtCanvas(yes.x + 20, yes.y + yes.height - 20);
  EXPECT_GT(face.g, face.r + 40) << face;
}

// The tip a player gets when their progress cannot be saved (here a save folder that is a
// file), in each language of the game: on its dark strip, every line inside it.
class SaveFailedTipTest : public UiCorePanelsTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveFailedTipTest, ShowsOnItsStrip) {
  Application::SetSystemLanguage(GetParam());
  PlayerData::Instance()->SetCoin(500);
  mUi->OpenUI<PanelTopBar>();
  std::filesystem::remove_all(mData.Path() / "save");
  test::WriteBytes(mData.Path() / "save", "in the way");
  PlayerData::Instance()->SetCoin(700);
  PanelTips* tips = mUi->GetUI<PanelTips>();
  ASSERT_TRUE(tips->IsOpened());
  EXPECT_EQ(tips->ShownText(), LanguageConfig::GetText("SaveFailedTip"));
  EXPECT_LE(tips->mTxtTips->PreferredWidth(), PanelTips::kMaxWidth - 60)
      << "the longest line fits the strip";
  Screenshot shot = Shoot(48);
  ASSERT_GT(shot.width, 0);
  const Rect tip = static_cast<const RectTransform&>(tips->mTxtTips->GetTransform()).CanvasRect();
  const Rgb strip = shot.AtCanvas(tip.x + 10, tip.y + tip.height / 2);
  EXPECT_LT(strip.r + strip.g + strip.b, 200) << strip;
}

INSTANTIATE_TEST_SUITE_P(Languages, SaveFailedTipTest, ::testing::Values("en", "zh", "ja"),
                         [](const auto& pInfo) { return std::string(pInfo.param); });

}  // namespace
}  // namespace mf
