// The settings sheet and its switches: every opening sets both switches from the saved
// settings (which saves and applies them again), a switch flipped while open saves and applies
// its setting, and the subscriptions end with the closing.
#include <gtest/gtest.h>

#include <memory>

#include "content/ui/PanelBuilders.h"
#include "core/SettingData.h"
#include "device/AudioManager.h"
#include "device/VibrateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "sdk/IZebSDK.h"
#include "sdk/SdkBuildSettings.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/TestSounds.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/PanelSettings.h"
#include "ui/UIToggleSwap.h"

namespace {

// Counts the pages the sheet asks the SDK layer for; nothing else is used here.
class PageCounter : public Qirvo::IZebSDK {
 public:
  // The counts live in the test body, because the SDK manager takes the object over as a
  // unique_ptr and the test keeps no handle on it. Both ints must stay in scope for as long as a
  // page can still be asked for.
  int* privacy;
  int* terms;
  PageCounter(int* pPrivacy, int* pTerms) : privacy(pPrivacy), terms(pTerms) {}
  // Runs the callback at once and without a null check, so it has to be handed a callable
  // function.
  void InitSDK(const std::function<void()>& f) override { f(); }
  void SetGameFocusListener(const std::function<void(bool)>&) override {}
  Qirvo::AppChannel GetChannel() override { return Qirvo::AppChannel::None; }
  // Each request fails immediately: the reward callback is ignored and the failure one is called
  // unchecked.
  void PlayRewardAd(const std::string&, const std::function<void(bool)>&,
                    const std::function<void()>& pFailed) override {
    pFailed();
  }
  bool IsReadyRewardAd() override { return false; }
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, const std::string&, const std::string&) override {}
  void LogEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                const std::string&) override {}
  void LogEvent(const std::string&, const std::map<std::string, std::string>&) override {}
  void NotifyGameStart(int) override {}
  void NotifyGameStart(const std::string&) override {}
  bool NotifyGameEnd(int, bool) override { return true; }
  bool NotifyGameEnd(const std::string&, bool) override { return true; }
  void LogRewardAdBtnShow(const std::string&) override {}
  void LogTrackingEvent(Qirvo::TrackingEventType) override {}
  // The three config look-ups hand back the caller's own default, so nothing is configured from
  // outside during the test.
  std::string GetConfigStr(const std::string&, const std::string& d) override { return d; }
  int GetConfigInt(const std::string&, int d) override { return d; }
  bool GetConfigBool(const std::string&, bool d) override { return d; }
  void Review() override {}
  void OpenPrivacyURL() override { ++*privacy; }
  void OpenUserTermURL() override { ++*terms; }
  void OpenMoreGame() override {}
  void OpenUrlByBrowser(const std::string&) override {}
  void Shake(int, float) override {}
};

class PanelSettingsTest : public mf::test::UiTest {
 protected:
  // The sheet has to be built before GetUI can find it. A fatal failure in SetUp makes gtest skip
  // the test body, so the tests use the pointer without checking it again.
  void SetUp() override {
    UiTest::SetUp();
    content::ui::BuildPanelSettings(mCanvas);
    settings = mUi->GetUI<PanelSettings>();
    ASSERT_NE(settings, nullptr);
  }
  // Also checks that opening yields the built panel itself and not another instance. A failed
  // ASSERT here only leaves this helper; the calling test carries on.
  void Open() { ASSERT_EQ(mUi->OpenUI<PanelSettings>(), settings); }
  UIToggleSwap& Sound() const { return *settings->mTglSound; }
  UIToggleSwap& Vibrate() const { return *settings->mTglVibrate; }
  // Anchored height of the sheet's frame: -160 when slid out and 100 when fully in, as the slide
  // test below measures.
  float FrameY() const { return settings->mRctBg->AnchoredPosition().y; }

  PanelSettings* settings = nullptr;
};

TEST_F(PanelSettingsTest, SoundStoredOffShowsTheSwitchOffAndKeepsTheSoundOff) {
  // The two settings get opposite values, so a mix-up between the switches would show in the
  // expectations.
  SettingData::Instance()->SetIsSoundOn(false);
  SettingData::Instance()->SetIsVibrateOn(true);
  // Both managers disagree with the record: the opening applies the record to them.
  AudioManager::Instance()->SetSoundOn(true);
  VibrateManager::Instance()->SetVibrateOn(false);
  Open();
  EXPECT_FALSE(Sound().IsOn());
  // The two signs are exclusive: the off sign is active exactly when the on sign is not.
  EXPECT_FALSE(Sound().mSignOn->ActiveSelf());
  EXPECT_TRUE(Sound().mSignOff->ActiveSelf());
  EXPECT_TRUE(Vibrate().IsOn());
  EXPECT_TRUE(Vibrate().mSignOn->ActiveSelf());
  EXPECT_FALSE(AudioManager::Instance()->IsSoundOn());
  EXPECT_TRUE(VibrateManager::Instance()->mIsVibrateOn);
  EXPECT_EQ(mUi->Stack(), std::vector<BasePanel*>{settings}) << "it freezes the board";
  EXPECT_FALSE(settings->mBtnPolicy->GetGameObject().ActiveSelf()) << "the terms never show";
}

TEST_F(PanelSettingsTest, FlippingASwitchSavesAndAppliesItsSetting) {
  Open();
  Frames(18);
  ASSERT_TRUE(Sound().IsOn());
  const auto& sounds = mf::test::Recorders().audio->Requests();
  const size_t before = sounds.size();
  Tap(&Sound());
  EXPECT_FALSE(Sound().IsOn());
  EXPECT_FALSE(SettingData::Instance()->IsSoundOn());
  EXPECT_FALSE(AudioManager::Instance()->IsSoundOn());
  // The switch has no sound of its own here; the binding's click follows the flip, and the
  // sound is off by then.
  EXPECT_EQ(sounds.size(), before) << "the sound is off: the click is not heard";
  Tap(&Vibrate());
  EXPECT_FALSE(SettingData::Instance()->IsVibrateOn());
  EXPECT_FALSE(VibrateManager::Instance()->mIsVibrateOn);
  // Saved: a new run reads both back.
  Restart();
  EXPECT_FALSE(SettingData::Instance()->IsSoundOn());
  EXPECT_FALSE(SettingData::Instance()->IsVibrateOn());
}

TEST_F(PanelSettingsTest, TheSheetSlidesInAndOutAndClosingEndsTheSubscriptions) {
  Open();
  // Right after opening, the sheet is still at the start of its slide: background transparent and
  // frame at its lower position.
  EXPECT_FLOAT_EQ(settings->mCvsBg->Alpha(), 0);
  EXPECT_FLOAT_EQ(FrameY(), -160);
  // Opened again while open: still one subscription for each switch.
  Open();
  // With two subscriptions one flip would run the handler twice, so the second Open must not add
  // another to the one already there.
  EXPECT_EQ(Sound().OnSwitch.Count(), 1u);
  EXPECT_EQ(Vibrate().OnSwitch.Count(), 1u);
  Frames(18);
  EXPECT_FLOAT_EQ(FrameY(), 100);
  EXPECT_FLOAT_EQ(settings->mCvsBg->Alpha(), 1);

  // A tap on the dimmed background (above the sheet) closes, as the close button does.
  TapAt({540, 1800});
  // Closing is not instant: the panel counts as opened until the slide-out has run its 18 frames,
  // and only then leaves the stack.
  EXPECT_TRUE(settings->IsOpened());
  Frames(18);
  EXPECT_FALSE(settings->IsOpened());
  EXPECT_FLOAT_EQ(FrameY(), -160);
  EXPECT_FLOAT_EQ(settings->mCvsBg->Alpha(), 0);
  EXPECT_TRUE(mUi->Stack().empty());
  // The count drops to 0, not merely back by one, since the sheet's handler was the only
  // subscriber.
  EXPECT_EQ(Sound().OnSwitch.Count(), 0u);
  EXPECT_EQ(Vibrate().OnSwitch.Count(), 0u);
  // A switch set while the sheet is closed reaches no setting.
  Sound().SetIsOn(false);
  // The sound was on when the sheet closed. If the handler were still subscribed, the switch would
  // have written off into the settings here.
  EXPECT_TRUE(SettingData::Instance()->IsSoundOn());

  // A second round shows that a closed sheet can be opened again, and takes the other way out,
  // through the close button.
  Open();
  Frames(18);
  settings->mBtnClose->Click();
  Frames(18);
  EXPECT_FALSE(settings->IsOpened());
}

TEST_F(PanelSettingsTest, PrivacyGoesThroughTheSdkLayer) {
  int privacy = 0, terms = 0;
  // Attached before the opening, so the counter receives whatever the sheet asks for from then on.
  ZebSDKManager::Instance()->AttachImplementation(std::make_unique<PageCounter>(&privacy, &terms));
  Open();
  Frames(18);
  Tap(settings->mBtnPrivacy.Get());
  EXPECT_EQ(privacy, 1);
  // The handler is called directly because the policy button is kept inactive, as the first test
  // checks, so there is nothing on screen to tap.
  settings->OnClickPolicy();
  EXPECT_EQ(terms, 1);
}

TEST_F(PanelSettingsTest, PrivacyOpensThePrivacyPageInTheBrowser) {
  // The game as it ships: the SDK implementation makes the call.
  ASSERT_TRUE(ZebSDKManager::Instance()->HasImplementation());
  Open();
  Frames(18);
  Tap(settings->mBtnPrivacy.Get());
  const auto& opened = mf::test::Recorders().addresses->Opened();
  EXPECT_EQ(std::vector<std::string>(opened.begin(), opened.end()),
            std::vector<std::string>{kPrivacyPolicyUrl});
}

// --- The switch on its own.

class UIToggleSwapTest : public mf::test::UiTest {
 protected:
  // Builds a bare switch with no sign objects assigned, which is what lets the first test cover
  // missing signs. The listener added here is the event's first subscriber and records each raised
  // value in order.
  void SetUp() override {
    UiTest::SetUp();
    mf::GameObject* go = mf::GameObject::CreateWith<mf::RectTransform>("mTglTest", mCanvas);
    go->AddComponent<mf::Image>();
    button = go->AddComponent<mf::Button>();
    toggle = go->AddComponent<UIToggleSwap>();
    toggle->OnSwitch.Add([this](bool pOn) { raised.push_back(pOn); });
  }
  mf::Button* button = nullptr;
  UIToggleSwap* toggle = nullptr;
  std::vector<bool> raised;
};

// Three calls must give three entries, although the second repeats the value already set. The
// sheet depends on this: opening it sets the switches, and the event is what saves and applies
// even an unchanged value.
TEST_F(UIToggleSwapTest, SettingTheSameValueStillRaisesAndMissingSignsAreSkipped) {
  toggle->SetIsOn(false);
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  EXPECT_EQ(raised, (std::vector<bool>{false, false, true}));
}

TEST_F(UIToggleSwapTest, AClickFlipsThenPlaysItsOwnSoundThenTheClick) {
  toggle->mClickSound = AudioClipType::GetCoin;
  const auto& sounds = mf::test::Recorders().audio->Requests();
  const size_t before = sounds.size();
  ASSERT_TRUE(button->Click());
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(raised, std::vector<bool>{true});
  ASSERT_EQ(sounds.size(), before + 2);
  EXPECT_EQ(sounds[before].clip, mf::test::TestClipName(AudioClipType::GetCoin));
  EXPECT_EQ(sounds[before + 1].clip, mf::test::TestClipName(AudioClipType::Click));
  button->Click();
  EXPECT_FALSE(toggle->IsOn());
}

TEST_F(UIToggleSwapTest, ASubscriberMayLeaveWhileTheEventRuns) {
  int second = 0;
  int id = 0;
  // The lambda holds id by reference because Add returns the value only after the lambda has been
  // made. It is set by the time the event first runs, and both locals outlive the raises below.
  id = toggle->OnSwitch.Add([&](bool) { toggle->OnSwitch.Remove(id); });
  toggle->OnSwitch.Add([&](bool) { ++second; });
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  // The first raise runs the fixture's listener, the one that removes itself, and the counter; the
  // second runs the two that are left. A removal that shifted the list under the loop could skip
  // the counter in the first raise and leave 1 here.
  EXPECT_EQ(second, 2);
  // Three were subscribed, counting the fixture's own listener, and one left.
  EXPECT_EQ(toggle->OnSwitch.Count(), 2u);
}

}  // namespace
