// The helpers every panel uses: short numbers, button binding, tips and the coin helpers'
// behaviour in a scene without a top bar.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "content/ui/PanelBuilders.h"
#include "device/AudioManager.h"
#include "device/NativeTool.h"
#include "platform/backend/headless/HeadlessDevices.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/modules/StandardModules.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "sdk/AdsUtils.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/TestSounds.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelTips.h"
#include "ui/PanelTopBar.h"
#include "ui/UIUtils.h"

namespace {

struct ShortCase {
  int number;
  const char* shown;
};

TEST(NumForShortTest, EveryExampleAndEdge) {
  const ShortCase cases[] = {
      {9999, "9999"},  // below 10,000: plain
      {1100, "1100"},  // a thousand and more is still plain below 10,000
      {0, "0"},
      {-5, "-5"},
      {-20000, "-20000"},  // negatives are always plain
      {INT_MIN, "-2147483648"},
      {10000, "10K"},
      {10050, "10K"},  // a fraction under 0.1 is dropped
      {10100, "10.1K"},
      {12600, "12.6K"},
      {12250, "12.3K"},  // a tie rounds up
      {19960, "20.0K"},  // rounds up into the next whole number, keeping its decimal
      {99999, "100.0K"},
      {999999, "1000.0K"},  // still K: the unit is picked before rounding
      {1000000, "1M"},
      {1099999, "1M"},
      {1500000, "1.5M"},
      {2350000, "2.4M"},     // the float's reading (2.35), not its binary 2.3499999
      {3100000, "3M"},       // 3.1 is 3.0999999 in single precision: under 0.1 left over
      {999999999, "1000M"},  // 999.999999 is 1000 as a float
      {1000000000, "1B"},
      {1250000000, "1.3B"},
      {INT_MAX, "2.1B"},
  };
  for (const ShortCase& c : cases) EXPECT_EQ(UIUtils::NumForShort(c.number), c.shown) << c.number;
}

class UIUtilsTest : public mf::test::UiTest {};

TEST_F(UIUtilsTest, BindBtnRunsTheActionThenTheClickSoundWhateverSoundIsAsked) {
  mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>("mBtnTest", mCanvas);
  go->AddComponent<mf::Image>();
  auto* button = go->AddComponent<mf::Button>();
  const auto& sounds = mf::test::Recorders().audio->Requests();
  size_t requestsAtAction = 999;
  UIUtils::BindBtn(
      button, [&] { requestsAtAction = sounds.size(); }, AudioClipType::NewCard);
  EXPECT_EQ(button->ListenerCount(), 2u);
  const size_t before = sounds.size();
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(requestsAtAction, before) << "the action runs before the sound";
  ASSERT_EQ(sounds.size(), before + 1);
  EXPECT_EQ(sounds.back().kind, mf::AudioRecorder::Request::Kind::OneShot);
  EXPECT_EQ(sounds.back().clip, mf::test::TestClipName(AudioClipType::Click));
  EXPECT_FLOAT_EQ(sounds.back().volume, 1.0f);
}

// A component whose clicks a bound call counts.
class ClickCounter : public mf::Component {
 public:
  void Count() { ++clicks; }
  int clicks = 0;

 protected:
  uint32_t HookMask() const override { return 0; }
};

TEST_F(UIUtilsTest, BindBtnWithABoundCallDropsTheActionWithItsOwnerAndKeepsTheSound) {
  mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>("mBtnTest", mCanvas);
  go->AddComponent<mf::Image>();
  auto* button = go->AddComponent<mf::Button>();
  // The owner lives elsewhere than the button, so the button outlives it.
  auto* counter = mf::GameObject::Create("Counter")->AddComponent<ClickCounter>();
  UIUtils::BindBtn(button, mf::Bind(counter, &ClickCounter::Count));
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(button->ListenerCount(), 2u);

  mf::GameObject::Destroy(&counter->GetGameObject());
  Frames(1);
  EXPECT_EQ(button->ListenerCount(), 1u) << "the action went with its owner";
  const int before = mf::test::OneShotsOf(AudioClipType::Click);
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(mf::test::OneShotsOf(AudioClipType::Click), before + 1) << "the sound stays";

  // An owner already gone binds no action, only the sound.
  auto* other = mf::GameObject::CreateWith<mf::RectTransform>("mBtnOther", mCanvas)
                    ->AddComponent<mf::Button>();
  UIUtils::BindBtn(other, mf::Ref<mf::Object>(nullptr),
                   [] { ADD_FAILURE() << "no owner, no action"; });
  EXPECT_EQ(other->ListenerCount(), 1u);
  other->Click();
}

TEST_F(UIUtilsTest, CoinHelpersDoNothingWithoutATopBar) {
  const auto& shakes = mf::test::Recorders().haptics->Vibrations();
  const size_t before = shakes.size();
  UIUtils::FlyCoin({540, 480, 0}, 500);
  UIUtils::DropCoin(200);
  UIUtils::RefreshCoin();
  Seconds(2);
  // A refresh would have vibrated.
  EXPECT_EQ(shakes.size(), before);
  EXPECT_EQ(mUi->GetUI<PanelTopBar>(), nullptr);
}

TEST(UIUtilsNoSceneTest, HelpersDoNothingWithoutAPanelManager) {
  mf::Engine engine(3);
  mf::InstallStandardModules(engine);
  const mf::HeadlessDevices& devices = mf::HeadlessDevices::Install(engine);
  ASSERT_EQ(UIManager::Instance(), nullptr);
  UIUtils::FlyCoin({540, 480, 0}, 500);
  UIUtils::DropCoin(200);
  UIUtils::RefreshCoin();
  UIUtils::ShowTips("nobody sees this");
  UIUtils::ShowNoAdsTip();
  engine.Tick(1.0 / 60);
  EXPECT_TRUE(devices.haptics->Vibrations().empty());
}

TEST_F(UIUtilsTest, ARewardWithNoAdShowsTheNoAdsTip) {
  content::ui::BuildPanelTips(mCanvas);
  bool rewarded = false;
  // No advertisement can be shown here (no SDK implementation is attached): the failure comes
  // at once and the tip the panel manager installed answers it.
  AdsUtils::PlayReward("Get_Human", [&] { rewarded = true; });
  auto* tips = mUi->GetUI<PanelTips>();
  ASSERT_NE(tips, nullptr);
  EXPECT_FALSE(rewarded);
  EXPECT_TRUE(tips->IsOpened());
  EXPECT_EQ(tips->ShownText(), LanguageConfig::GetText("NoAdsTip"));
  EXPECT_NE(tips->ShownText(), "NoAdsTip") << "the asset has the text";
}

}  // namespace
