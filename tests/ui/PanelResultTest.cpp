// The result panel: the base reward and its count-up, the delayed continue button, the needle's
// sweep and its zones, the ad bonus (paid, failed) and the way out to the next level, through
// the built panel under the real top bar.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/PanelBuilders.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "device/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/TestSounds.h"
#include "tests/ui/PanelTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/PanelResult.h"
#include "ui/PanelTopBar.h"
#include "ui/ResShower.h"
#include "ui/UIUtils.h"

namespace {

class PanelResultTest : public mf::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    content::ui::RegisterUiContent();
    content::ui::BuildPanelResult(mCanvas);
    content::ui::BuildPanelTopBar(mCanvas);
    // The reload is counted, not built: the whole game scene is not needed here.
    mf::SceneManager::Register(GameManager::kGameSceneName, [this] { ++loads; });
    data = PlayerData::Instance();
  }

  // Opens the top bar and the panel as the level flow does, on pCoins saved coins at pLevel.
  PanelResult* Open(int pLevel, int pCoins, bool pWin, int pHurt) {
    data->SetCurrentLevel(pLevel);
    data->SetCoin(pCoins);
    bar = mUi->OpenUI<PanelTopBar>();
    panel = mUi->OpenUI<PanelResult>();
    if (!panel || !bar) return nullptr;
    panel->InitResult(pWin, pHurt);
    return panel;
  }
  // Rewarded requests go to a recorder that answers as told.
  std::shared_ptr<mf::test::SdkRecord> RecordSdk() {
    auto record = std::make_shared<mf::test::SdkRecord>();
    ZebSDKManager::Instance()->AttachImplementation(
        std::make_unique<mf::test::RecordingSdk>(record));
    return record;
  }

  int FlyingCoins() const {
    int n = 0;
    for (mf::Transform* t : bar->mShower->mRctCurrencyIcon->Children())
      n += t->GetGameObject().Name() == "mTplCurrency" && !t->GetGameObject().IsDestroyPending();
    return n;
  }
  // The amount the top bar's change label popped ("" before any flight).
  std::string Flown() const { return bar->mShower->mTxtCurrencyChange->GetText(); }
  int Sounds(AudioClipType pType) const { return mf::test::OneShotsOf(pType); }
  static bool Shown(const mf::Ref<mf::Button>& pButton) {
    return pButton && pButton->GetGameObject().ActiveInHierarchy();
  }
  float NeedleX() const { return panel->mRctNeedle->LocalPosition().x; }
  void SetNeedleX(float pX) {
    mf::Vec3 p = panel->mRctNeedle->LocalPosition();
    p.x = pX;
    panel->mRctNeedle->SetLocalPosition(p);
  }

  PlayerData* data = nullptr;
  PanelTopBar* bar = nullptr;
  PanelResult* panel = nullptr;
  int loads = 0;
};

TEST(PanelResultRewardTest, BaseRewardGrowsEveryTwentyLevelsAndHalvesOnALoss) {
  struct Case {
    bool win;
    int level;
    int hurt;
    int coins;
  };
  const Case cases[] = {
      {true, 21, 37, 555}, {false, 21, 37, 277},  // 0.5 x 1.5 x 370 = 277.5, truncated
      {false, 1, 0, 0},    {true, 1, 1, 10},
      {true, 20, 1, 10},   {true, 40, 1, 15},
      {true, 41, 1, 20},   {false, 40, 3, 22},
      {true, 101, 7, 245}, {true, 1, INT_MAX, INT_MAX},  // held at the end of int, not wrapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.win << " L" << c.level << " H" << c.hurt);
    EXPECT_EQ(PanelResult::CountBaseCoin(c.win, c.level, c.hurt), c.coins);
  }
}

TEST(PanelResultRewardTest, AreaTakesItsFromAndLeavesItsTo) {
  const mf::Vec2 area{70, 190};
  EXPECT_TRUE(PanelResult::IsInArea(70, area));
  EXPECT_TRUE(PanelResult::IsInArea(189.99f, area));
  EXPECT_FALSE(PanelResult::IsInArea(190, area));
  EXPECT_FALSE(PanelResult::IsInArea(69.99f, area));
  EXPECT_FALSE(PanelResult::IsInArea(0, {0, 0})) << "an empty area holds nothing";
}

TEST_F(PanelResultTest, AWinPaysAtOnceCountsUpAndOffersTheBonus) {
  auto record = RecordSdk();
  ASSERT_NE(Open(21, 1000, true, 37), nullptr);
  EXPECT_TRUE(panel->mGobWin->ActiveSelf());
  EXPECT_FALSE(panel->mGobLose->ActiveSelf());
  EXPECT_EQ(panel->BaseCoin(), 555);
  EXPECT_EQ(data->CurrentLevel(), 21) << "the panel leaves the level to the level flow";
  EXPECT_EQ(data->Coin(), 1555) << "the base is paid in InitResult";
  EXPECT_EQ(bar->mShower->CurrentNum(), 1000) << "the top bar waits for the flight";
  EXPECT_TRUE(panel->IsRolling());
  EXPECT_EQ(panel->mTxtAdCoin->GetText(), "555");
  EXPECT_EQ(record->adButtonShows, std::vector<std::string>{"Get_Coin"});
  const mf::AudioRecorder& audio = *mf::test::Recorders().audio;
  const mf::AudioRecorder::Request& wheel = audio.Requests().back();
  EXPECT_EQ(wheel.kind, mf::AudioRecorder::Request::Kind::Start);
  EXPECT_EQ(wheel.clip, mf::test::TestClipName(AudioClipType::PrizeWheel));
  EXPECT_FLOAT_EQ(wheel.volume, 0.6f);
  EXPECT_TRUE(wheel.loop);
  EXPECT_TRUE(audio.IsPlaying(wheel.voice));
  ASSERT_TRUE(panel->WheelAS()) << "the wheel's loop is a source of the manager's";
  EXPECT_TRUE(panel->WheelAS()->IsPlaying());

  // Linear over one second: about half way at half a second, the whole base at the end.
  Seconds(0.5);
  const std::string half = panel->mTxtCoin->GetText();
  ASSERT_EQ(half.substr(0, 1), "+");
  EXPECT_NEAR(std::stoi(half.substr(1)), 277, 12) << half;
  Seconds(0.6);
  EXPECT_EQ(panel->mTxtCoin->GetText(), "+555");
  // The bonus follows the needle: it reads the multiplier's amount from the first frame on.
  EXPECT_EQ(panel->mTxtAdCoin->GetText(),
            UIUtils::NumForShort(static_cast<int>(panel->Multiple() * 555)));
}

TEST_F(PanelResultTest, ALossAtLevelOneWithNoDamagePaysNothingButStillFliesThreeCoins) {
  ASSERT_NE(Open(1, 40, false, 0), nullptr);
  EXPECT_FALSE(panel->mGobWin->ActiveSelf());
  EXPECT_TRUE(panel->mGobLose->ActiveSelf());
  EXPECT_EQ(panel->BaseCoin(), 0);
  EXPECT_EQ(data->Coin(), 40);
  Seconds(1.6);
  EXPECT_EQ(panel->mTxtCoin->GetText(), "+0");
  ASSERT_TRUE(Shown(panel->mBtnContinue));
  ASSERT_TRUE(panel->mBtnContinue->Click());
  EXPECT_EQ(FlyingCoins(), 3);
  EXPECT_EQ(Flown(), "+0");
  EXPECT_EQ(data->Coin(), 40);
}

TEST_F(PanelResultTest, TheContinueButtonComesBackOnlyAfterOneAndAHalfSeconds) {
  ASSERT_NE(Open(5, 0, true, 3), nullptr);
  EXPECT_FALSE(Shown(panel->mBtnContinue)) << "hidden at once";
  EXPECT_TRUE(Shown(panel->mBtnAdCoin));
  Seconds(1.4);
  EXPECT_FALSE(Shown(panel->mBtnContinue));
  Seconds(0.15);
  EXPECT_TRUE(Shown(panel->mBtnContinue));
}

TEST_F(PanelResultTest, TheNeedleReversesExactlyAtTheEndsAndNeverLeavesTheBar) {
  ASSERT_NE(Open(5, 0, true, 3), nullptr);
  const mf::Vec2 ends = panel->mRollArea;
  // 10 units a frame: from 5 short of the right end it lands past it and is pinned there.
  panel->mRollSpeed = 600;
  SetNeedleX(ends.y - 5);
  Frames(1);
  EXPECT_FLOAT_EQ(panel->NextPos().x, ends.y + 5) << "the unclamped step";
  EXPECT_FLOAT_EQ(NeedleX(), ends.y);
  EXPECT_EQ(panel->RollDir(), -1);
  Frames(1);
  EXPECT_FLOAT_EQ(NeedleX(), ends.y - 10);
  // Landing exactly on the left end reverses too.
  SetNeedleX(ends.x + 10);
  Frames(1);
  EXPECT_FLOAT_EQ(NeedleX(), ends.x);
  EXPECT_EQ(panel->RollDir(), 1);
  Frames(1);
  EXPECT_FLOAT_EQ(NeedleX(), ends.x + 10);
  // A long sweep stays inside the travel.
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    ASSERT_GE(NeedleX(), ends.x);
    ASSERT_LE(NeedleX(), ends.y);
  }
}

TEST_F(PanelResultTest, TheZonesOfTheBuiltBarAreInsideTheTravelAndSymmetric) {
  ASSERT_NE(Open(21, 0, true, 37), nullptr);
  const float reach = std::min(-panel->mRollArea.x, panel->mRollArea.y);
  for (mf::Vec2 zone : {panel->m3XArea, panel->m2XArea, panel->m1_5XArea}) {
    EXPECT_LT(zone.x, zone.y);
    EXPECT_LE(zone.y, reach) << "every zone can be reached on both sides";
  }
  struct Case {
    float d;
    float multiple;
  };
  // Every zone's own ends: its from is inside, its to belongs to the next one out.
  const Case cases[] = {{0, 3},
                        {panel->m3XArea.y - 0.5f, 3},
                        {panel->m3XArea.y, 2},
                        {panel->m2XArea.y - 0.5f, 2},
                        {panel->m2XArea.y, 1.5f},
                        {panel->m1_5XArea.x, 1.5f},
                        {panel->m1_5XArea.y, 1},
                        {reach, 1}};
  for (const Case& c : cases) {
    for (float sign : {-1.0f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << "x = " << sign * c.d);
      SetNeedleX(sign * c.d);
      panel->SetMultiple();
      EXPECT_FLOAT_EQ(panel->Multiple(), c.multiple);
      EXPECT_EQ(panel->mTxtAdCoin->GetText(),
                UIUtils::NumForShort(static_cast<int>(c.multiple * 555)));
    }
  }
}

TEST_F(PanelResultTest, TheAdInTheOneAndAHalfZonePaysTheRestAndFliesTheWhole) {
  ZebSDKManager::Instance()->IsNoAllAD = true;
  ASSERT_NE(Open(21, 1000, true, 37), nullptr);
  Frames(1);
  panel->mRollSpeed = 0;  // hold the needle where the test puts it
  SetNeedleX(-(panel->m1_5XArea.x + panel->m1_5XArea.y) / 2);
  Frames(1);
  ASSERT_FLOAT_EQ(panel->Multiple(), 1.5f);
  EXPECT_EQ(panel->mTxtAdCoin->GetText(), "832");
  const int coinSounds = Sounds(AudioClipType::GetCoin);
  Tap(panel->mBtnAdCoin.Get());
  EXPECT_EQ(data->Coin(), 1000 + 555 + 277);
  EXPECT_FALSE(panel->IsRolling());
  EXPECT_EQ(Flown(), "+832") << "the flight shows the whole amount";
  EXPECT_EQ(FlyingCoins(), 16) << "832 div 50";
  EXPECT_EQ(Sounds(AudioClipType::GetCoin), coinSounds + 1);
  EXPECT_FALSE(Shown(panel->mBtnAdCoin));
  EXPECT_FALSE(Shown(panel->mBtnContinue));
  // Paid inside the continue button's delay: it does not come back over the departure.
  Seconds(1.45);
  EXPECT_FALSE(Shown(panel->mBtnContinue));
  EXPECT_EQ(loads, 0);
  Seconds(0.1);
  EXPECT_EQ(loads, 1) << "the next level loads 1.5 s after the reward";
}

TEST_F(PanelResultTest, AFailedAdAddsNothingAndLeavesBothButtonsUsable) {
  auto record = RecordSdk();
  record->answer = mf::test::SdkRecord::Answer::Fail;
  ASSERT_NE(Open(21, 1000, true, 37), nullptr);
  Seconds(1.6);
  ASSERT_TRUE(panel->mBtnAdCoin->Click());
  EXPECT_EQ(record->rewardRequests, std::vector<std::string>{"Get_Coin"});
  EXPECT_EQ(data->Coin(), 1555);
  EXPECT_FALSE(panel->IsRolling());
  const float frozen = NeedleX();
  const float multiple = panel->Multiple();
  Seconds(0.5);
  EXPECT_FLOAT_EQ(NeedleX(), frozen) << "the needle stays frozen";
  EXPECT_TRUE(panel->mBtnAdCoin->IsInteractableInHierarchy());
  EXPECT_TRUE(panel->mBtnContinue->IsInteractableInHierarchy());
  // Again, now paid: the frozen multiplier is what counts.
  record->answer = mf::test::SdkRecord::Answer::Reward;
  ASSERT_TRUE(panel->mBtnAdCoin->Click());
  EXPECT_EQ(record->rewardRequests.size(), 2u);
  EXPECT_EQ(data->Coin(), 1555 + static_cast<int>((multiple - 1) * 555));
}

TEST_F(PanelResultTest, ContinueFliesTheBaseAndReloadsAfterOneAndAHalfSeconds) {
  ASSERT_NE(Open(21, 1000, true, 37), nullptr);
  Seconds(1.6);
  const int coinSounds = Sounds(AudioClipType::GetCoin);
  ASSERT_EQ(mf::test::Recorders().audio->PlayingSources(), 1u) << "the wheel";
  Tap(panel->mBtnContinue.Get());
  EXPECT_EQ(mf::test::Recorders().audio->PlayingSources(), 0u) << "the wheel's sound stops";
  EXPECT_EQ(data->Coin(), 1555) << "continue pays nothing more";
  EXPECT_EQ(Flown(), "+555");
  EXPECT_EQ(FlyingCoins(), 11);
  EXPECT_EQ(Sounds(AudioClipType::GetCoin), coinSounds + 1);
  EXPECT_FALSE(Shown(panel->mBtnAdCoin));
  EXPECT_FALSE(Shown(panel->mBtnContinue));
  // Only the sound stops: the needle sweeps on until the scene goes.
  EXPECT_TRUE(panel->IsRolling());
  const float x = NeedleX();
  Frames(1);
  EXPECT_NE(NeedleX(), x);
  Seconds(1.4);
  EXPECT_EQ(loads, 0);
  Seconds(0.1);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(mf::SceneManager::ActiveSceneName(), GameManager::kGameSceneName);
}

TEST_F(PanelResultTest, TheWheelsLoopGoesWithThePanelAndASecondResultKeepsOneLoop) {
  ASSERT_NE(Open(3, 0, true, 5), nullptr);
  const mf::AudioRecorder& audio = *mf::test::Recorders().audio;
  ASSERT_EQ(audio.PlayingSources(), 1u);
  // Shown twice, it still has one needle and one loop.
  panel->InitResult(false, 5);
  EXPECT_EQ(audio.PlayingSources(), 1u);
  EXPECT_EQ(AudioManager::Instance()->Loops().size(), 1u);
  // A scene that goes under a sweeping needle takes the ticking with it: the loop lives on the
  // manager's object, which stays.
  mf::GameObject::Destroy(&panel->GetGameObject());
  Frames(1);
  EXPECT_EQ(audio.PlayingSources(), 0u);
  EXPECT_TRUE(AudioManager::Instance()->Loops().empty());
  Frames(1);
  EXPECT_EQ(AudioManager::Instance()->GetGameObject().GetComponents<mf::AudioSource>().size(), 2u)
      << "only the manager's two players are left";
}

}  // namespace
