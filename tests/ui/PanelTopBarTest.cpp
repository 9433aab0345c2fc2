// The coin counter: refreshes, the change label, the coin flight with its count-up, and the
// feedback animations, through the built top bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/PanelBuilders.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/PanelTopBar.h"
#include "ui/ResShower.h"
#include "ui/UIUtils.h"

namespace {

class PanelTopBarTest : public mf::test::UiTest {
 protected:
  // Build first, then look up. A null bar fails SetUp fatally, and gtest then skips the test body.
  void SetUp() override {
    UiTest::SetUp();
    content::ui::BuildPanelTopBar(mCanvas);
    bar = mUi->GetUI<PanelTopBar>();
    ASSERT_NE(bar, nullptr);
  }
  // Opens the bar on pCoins saved coins and records every number the counter refreshes to.
  void Open(int pCoins) {
    // The coins are saved before the opening because that is when the counter reads them.
    PlayerData::Instance()->SetCoin(pCoins);
    ASSERT_EQ(mUi->OpenUI<PanelTopBar>(), bar);
    shower = bar->mShower.Get();
    ASSERT_NE(shower, nullptr);
    // Hooked up after the opening, whose own refresh is therefore missing from shown; the list
    // holds later refreshes only.
    bar->DelCoinRefresh = [this] { shown.push_back(shower->CurrentNum()); };
  }
  // Flying coins are children of the icon and are recognised by name. One that has landed can
  // still be listed while it waits to be destroyed, so those marked for destruction are left out.
  std::vector<mf::GameObject*> FlyingCoins() const {
    std::vector<mf::GameObject*> out;
    for (mf::Transform* t : shower->mRctCurrencyIcon->Children())
      if (t->GetGameObject().Name() == "mTplCurrency" && !t->GetGameObject().IsDestroyPending())
        out.push_back(&t->GetGameObject());
    return out;
  }
  mf::RectTransform* Label() const { return RectOf(shower->mTxtCurrencyChange.Get()); }
  std::string Number() const { return shower->mTxtCurrency->GetText(); }

  PanelTopBar* bar = nullptr;
  ResShower* shower = nullptr;
  std::vector<int> shown;
};

TEST_F(PanelTopBarTest, OpeningShowsTheSavedCoinsAndStaysOutOfTheFocusStack) {
  const size_t shakes = mf::test::Recorders().haptics->Vibrations().size();
  Open(12600);
  EXPECT_EQ(Number(), "12.6K");
  EXPECT_EQ(shower->CurrentNum(), 12600);
  EXPECT_TRUE(mUi->Stack().empty()) << "the top bar must not freeze the board";
  // Every refresh asks for a light vibration: (Light + 1) x 1 x 10 ms.
  ASSERT_EQ(mf::test::Recorders().haptics->Vibrations().size(), shakes + 1);
  EXPECT_EQ(mf::test::Recorders().haptics->Vibrations().back(), 10);
  UIUtils::RefreshCoin();
  EXPECT_EQ(shown, std::vector<int>{12600});
  EXPECT_EQ(mf::test::Recorders().haptics->Vibrations().size(), shakes + 2);
}

TEST_F(PanelTopBarTest, TheBackgroundHugsTheNumber) {
  Open(5);
  const float narrow = shower->mRctBg->RectSize().x;
  // The background is the text's preferred width plus a fixed 124, recomputed at each refresh; the
  // height stays as built.
  EXPECT_FLOAT_EQ(narrow, shower->mTxtCurrency->PreferredWidth() + 124);
  const float height = shower->mRctBg->RectSize().y;
  shower->RefreshCoin(8888);
  EXPECT_FLOAT_EQ(shower->mRctBg->RectSize().x, shower->mTxtCurrency->PreferredWidth() + 124);
  EXPECT_GT(shower->mRctBg->RectSize().x, narrow);
  EXPECT_FLOAT_EQ(shower->mRctBg->RectSize().y, height);
}

TEST_F(PanelTopBarTest, ZeroCoinsStillFlyThreeAndCountOneByOneToTheSavedTotal) {
  Open(500);
  const size_t shakes = mf::test::Recorders().haptics->Vibrations().size();
  UIUtils::FlyCoin({540, 480, 0}, 0);
  auto coins = FlyingCoins();
  ASSERT_EQ(coins.size(), 3u);
  // Each starts at the screen point, in the icon's own space.
  const mf::Vec3 icon = shower->mRctCurrencyIcon->Position();
  for (mf::GameObject* c : coins) {
    const mf::Vec2 p = RectOf(&c->GetTransform())->AnchoredPosition();
    EXPECT_NEAR(p.x, 540 - icon.x, 0.01);
    EXPECT_NEAR(p.y, 480 - icon.y, 0.01);
    EXPECT_TRUE(c->ActiveSelf());
  }
  EXPECT_EQ(shower->mTxtCurrencyChange->GetText(), "+0");
  const mf::Color c = shower->mTxtCurrencyChange->GetColor();
  EXPECT_EQ((mf::Color{c.r, c.g, c.b, 1}), shower->mReduceColor) << "zero is no gain";
  EXPECT_FLOAT_EQ(c.a, 0);

  Seconds(0.95);
  EXPECT_TRUE(shown.empty()) << "nothing counts before a second";
  EXPECT_EQ(FlyingCoins().size(), 3u);
  Seconds(0.25);
  EXPECT_EQ(shown, (std::vector<int>{501, 502, 500}));
  EXPECT_EQ(Number(), "500");
  EXPECT_EQ(mf::test::Recorders().haptics->Vibrations().size(), shakes + 3)
      << "one vibration a step";
  EXPECT_TRUE(FlyingCoins().empty()) << "every coin is gone once it has landed";
}

TEST_F(PanelTopBarTest, AThousandCoinsFlyTwentyAndCountInFifties) {
  Open(4000);
  // The shown number stays at 4000 because the flight, not the saving, moves the counter.
  PlayerData::Instance()->SetCoin(5000);  // the reward is saved before it flies
  UIUtils::FlyCoin({540, 960, 0}, 1000);
  EXPECT_EQ(FlyingCoins().size(), 20u);
  EXPECT_EQ(Number(), "4000") << "the counter shows the old number until the coins arrive";
  EXPECT_EQ(shower->mTxtCurrencyChange->GetText(), "+1000");
  // The twentieth coin lands at 1.0 + 19 x 0.02 = 1.38 s, well inside the wait.
  Seconds(2);
  std::vector<int> expected;
  // Each of the 20 coins is worth 1000 / 20 = 50: 19 steps from 4050 to 4950, then the saved
  // total.
  for (int i = 1; i < 20; ++i) expected.push_back(4000 + 50 * i);
  expected.push_back(5000);
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(FlyingCoins().empty());
}

// One coin per 50, at least 3 and at most 20: a big reward flies no more coins than a thousand,
// and counts up in bigger steps.
TEST_F(PanelTopBarTest, OneCoinFliesPerFiftyFromThreeUpToTwenty) {
  struct Case {
    int add;
    size_t coins;
  };
  const Case cases[] = {{149, 3},   {150, 3},   {200, 4},   {999, 19},  {1000, 20},
                        {1049, 20}, {1050, 20}, {1500, 20}, {5000, 20}, {1000000, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.add);
    Open(0);
    PlayerData::Instance()->SetCoin(c.add);
    shown.clear();
    UIUtils::FlyCoin({540, 480, 0}, c.add);
    EXPECT_EQ(FlyingCoins().size(), c.coins);
    Seconds(2);
    ASSERT_EQ(shown.size(), c.coins) << "one step a coin";
    EXPECT_EQ(shown.front(), c.add / static_cast<int>(c.coins));
    EXPECT_EQ(shown.back(), c.add);
    EXPECT_TRUE(FlyingCoins().empty());
  }
}

TEST_F(PanelTopBarTest, TheLastStepShowsTheSavedTotalWhateverTheStepsAddUpTo) {
  Open(1000);
  // 120 coins were paid, and 5 more arrived from elsewhere before the flight.
  PlayerData::Instance()->SetCoin(1125);
  UIUtils::FlyCoin({540, 480, 0}, 120);
  EXPECT_EQ(FlyingCoins().size(), 3u);
  Seconds(1.5);
  // Steps of 120 / 3 = 40 give 1040 and 1080. A third step would make 1120, but the last landing
  // reads the saved 1125 instead.
  EXPECT_EQ(shown, (std::vector<int>{1040, 1080, 1125}));
}

TEST_F(PanelTopBarTest, TwoFlightsShareOneFinalCount) {
  Open(1000);
  PlayerData::Instance()->SetCoin(1150);
  UIUtils::FlyCoin({540, 480, 0}, 150);
  // One frame (about 0.017 s) is shorter than the 0.02 s between landings, so the second flight's
  // coins arrive in between the first one's.
  Frames(1);
  PlayerData::Instance()->SetCoin(1300);
  UIUtils::FlyCoin({540, 480, 0}, 150);
  Seconds(1.5);
  // Both count on the one shown number, steps interleaved, and both end on the latest total.
  EXPECT_EQ(shown, (std::vector<int>{1050, 1100, 1150, 1200, 1300, 1300}));
}

TEST_F(PanelTopBarTest, ACoinJumpsThenFliesToTheIconOnTime) {
  Open(0);
  PlayerData::Instance()->SetCoin(150);
  UIUtils::FlyCoin({300, 700, 0}, 150);
  auto coins = FlyingCoins();
  ASSERT_EQ(coins.size(), 3u);
  // Destroyed coins cannot be checked through plain pointers. A Ref turns false once its object is
  // gone, which is what the landing checks rely on.
  mf::Ref<mf::GameObject> first(coins[0]), last(coins[2]);
  const mf::Vec2 start = RectOf(&coins[2]->GetTransform())->AnchoredPosition();
  // At 31 frames the jumps are over and the last coin (0.04 s behind the first) has not set off.
  Frames(31);
  const mf::Vec2 landed = RectOf(&last->GetTransform())->AnchoredPosition();
  // The jump has a spread: up to 150 to either side and between 80 and 120 downwards, so ranges
  // are checked instead of one position.
  EXPECT_GE(landed.x - start.x, -150.0f);
  EXPECT_LE(landed.x - start.x, 150.0f);
  EXPECT_GE(landed.y - start.y, -120.0f);
  EXPECT_LE(landed.y - start.y, -80.0f);
  // Coin i lands at 1.0 + i x 0.02 s, and goes at the end of that frame.
  Frames(60 - 31);
  // Frame 60 is 1.0 s, the first coin's landing. The last is due at 1.04 s, frame 62.4, so it is
  // still there now and gone by frame 63.
  EXPECT_FALSE(first);
  EXPECT_TRUE(last);
  Frames(3);
  EXPECT_FALSE(last);
}

TEST_F(PanelTopBarTest, ADropShowsTheLossAndTheNewTotalAtOnce) {
  Open(800);
  PlayerData::Instance()->SetCoin(600);  // a purchase of 200
  // The amount is passed as a positive number and shown as a loss. No coins fly: the counter
  // refreshes once, straight to the saved total.
  UIUtils::DropCoin(200);
  EXPECT_EQ(shower->mTxtCurrencyChange->GetText(), "-200");
  const mf::Color c = shower->mTxtCurrencyChange->GetColor();
  EXPECT_EQ((mf::Color{c.r, c.g, c.b, 1}), shower->mReduceColor);
  EXPECT_EQ(Number(), "600");
  EXPECT_EQ(shown, std::vector<int>{600});
}

TEST_F(PanelTopBarTest, TheChangeLabelDropsHoldsAndReturnsAndANewOneRestarts) {
  Open(0);
  mf::RectTransform* label = Label();
  const mf::Vec2 rest = label->AnchoredPosition();
  EXPECT_FLOAT_EQ(rest.y, 0);
  shower->PopCoinChange(50);
  EXPECT_EQ(shower->mTxtCurrencyChange->GetText(), "+50");
  const mf::Color c = shower->mTxtCurrencyChange->GetColor();
  EXPECT_EQ((mf::Color{c.r, c.g, c.b, 1}), shower->mAddColor);
  struct Point {
    int frame;  // since the pop
    float y, alpha;
  };
  // Down by 100 within 18 frames, held to frame 66, then back up and faded out within another 18,
  // ending at 84.
  const Point points[] = {{18, -100, 1}, {40, -100, 1}, {66, -100, 1}, {84, 0, 0}};
  int at = 0;
  for (const Point& p : points) {
    Frames(p.frame - at);
    at = p.frame;
    EXPECT_NEAR(label->AnchoredPosition().y, p.y, 0.01) << "frame " << p.frame;
    EXPECT_NEAR(shower->mTxtCurrencyChange->Alpha(), p.alpha, 0.01) << "frame " << p.frame;
    EXPECT_FLOAT_EQ(label->AnchoredPosition().x, rest.x);
  }

  // The second pop comes 30 frames in, while the first label is held low, so a restart that kept
  // the old position would show.
  shower->PopCoinChange(-7);
  Frames(30);
  shower->PopCoinChange(9);
  // The new label starts over from its resting place, invisible.
  EXPECT_NEAR(label->AnchoredPosition().y, rest.y, 0.01);
  EXPECT_FLOAT_EQ(shower->mTxtCurrencyChange->Alpha(), 0);
  // The first one would have come back by its 84th frame; the restarted one is still down.
  Frames(60);
  // The restarted label is at its own frame 60, still in the hold that ends at 66; the 24 frames
  // below bring it to 84, its end.
  EXPECT_NEAR(label->AnchoredPosition().y, -100, 0.01);
  EXPECT_NEAR(shower->mTxtCurrencyChange->Alpha(), 1, 0.01);
  Frames(24);
  EXPECT_NEAR(label->AnchoredPosition().y, 0, 0.01);
}

TEST_F(PanelTopBarTest, TheBattlePowerReadOutIsForDebuggingOnly) {
  GameConfig::Instance()->IsDebug = false;
  Open(0);
  EXPECT_FALSE(bar->mGobBP->ActiveSelf());
  GameConfig::Instance()->IsDebug = true;
  // The flag is read on opening, so changing it shows nothing until the bar is opened again, which
  // works while it is already open.
  mUi->OpenUI<PanelTopBar>();
  EXPECT_TRUE(bar->mGobBP->ActiveSelf());
  // ShowBP can hide the read-out even with the debug flag on.
  bar->ShowBP(false);
  EXPECT_FALSE(bar->mGobBP->ActiveSelf());
  bar->SetPlayerBP(1234567);
  bar->SetEnemyBP(-3);
  // These numbers are written in full, unlike the coin counter, which shortens 12600 to 12.6K.
  EXPECT_EQ(bar->mTxtPlayerBP->GetText(), "Player:1234567");
  EXPECT_EQ(bar->mTxtEnemyBP->GetText(), "Enemy:-3");
}

TEST_F(PanelTopBarTest, NotEnoughCoinsShakesTheNumberRedAndPutsItBack) {
  Open(100);
  mf::RectTransform* number = RectOf(shower->mTxtCurrency.Get());
  shower->ShowNotEnoughCoin();
  const mf::Color red = shower->mTxtCurrency->GetColor();
  EXPECT_EQ(red, shower->mReduceColor);
  bool moved = false;
  // A shake swings through its resting height, so a single sample might catch it at 0. Sampling
  // every frame and keeping any movement avoids that.
  for (int i = 0; i < 25; ++i) {
    Frames(1);
    moved = moved || number->AnchoredPosition().y != 0;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(shower->mTxtCurrency->GetColor(), shower->mReduceColor) << "red while it shakes";
  Frames(10);
  EXPECT_EQ(shower->mTxtCurrency->GetColor(), mf::Color::White());
  // After 35 frames in all, the number must be back at its resting place, x 32, and white again.
  EXPECT_EQ(number->AnchoredPosition(), (mf::Vec2{32, 0}));

  mf::RectTransform* icon = shower->mRctCurrencyIcon.Get();
  // An odd starting scale shows that the punch resets to 1 first. If it worked from the current
  // scale, repeated punches could build on each other.
  icon->SetLocalScale({3, 3, 3});
  shower->PunchIcon(icon);
  EXPECT_EQ(icon->LocalScale(), mf::Vec3::One()) << "the punch starts from scale 1";
  Frames(6);
  EXPECT_NE(icon->LocalScale(), mf::Vec3::One());
  Frames(14);
  EXPECT_EQ(icon->LocalScale(), mf::Vec3::One());
}

}  // namespace
