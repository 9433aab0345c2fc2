// The ad card over the real game: it comes with the ad, takes every touch while it is up, and
// its close button hands the screen back at once, with the reward only once it was earned.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/ads/AdCard.h"
#include "core/GameManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/Pointer.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/AdsUtils.h"
#include "tests/support/GameFixture.h"

namespace {

class AdCardTest : public mf::test::GameTest {
 protected:
  void StartGame(bool pPlayerCloses) {
    mf::AdNetworkSettings settings = Network().Settings();
    settings.playerCloses = pPlayerCloses;
    Network().SetSettings(settings);
    mf::SceneManager::LoadScene(content::kStartupSceneName);
    Frames(60);
    ASSERT_EQ(mf::SceneManager::ActiveSceneName(), GameManager::kGameSceneName);
    for (mf::GameObject* root : mf::World::Current().Roots())
      if (auto* card = root->GetComponent<content::AdCard>()) mCard = card;
    ASSERT_TRUE(mCard);
  }
  mf::SimulatedAdNetwork& Network() { return mf::SimulatedAdNetwork::Of(*mEngine); }
  // A finger's tap at the middle of pButton, through the pointer's routing.
  void Tap(mf::Button* pButton) {
    auto* rect = dynamic_cast<mf::RectTransform*>(&pButton->GetTransform());
    const mf::Rect r = rect->CanvasRect();
    const mf::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    mf::Pointer::Report(at, true);
    Frames(1);
    mf::Pointer::Report(at, false);
    Frames(1);
  }

  content::AdCard* mCard = nullptr;
};

TEST_F(AdCardTest, TheCardComesWithTheAdAndGoesWithIt) {
  StartGame(false);
  EXPECT_FALSE(mCard->IsShown());
  int rewards = 0;
  AdsUtils::PlayReward("Get_Human", [&] { ++rewards; });
  Frames(1);
  EXPECT_TRUE(mCard->IsShown());
  EXPECT_EQ(mCard->Countdown()->GetText(), "Reward in 5 s");
  // Two seconds played (the ad starts at the pass after its display; the card reads it in the
  // frame after that): three to go, rounded up.
  Frames(2 * 60 + 1);
  EXPECT_EQ(mCard->Countdown()->GetText(), "Reward in 3 s");
  Frames(4 * 60);
  EXPECT_FALSE(mCard->IsShown());
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdCardTest, ItsCloseButtonHandsTheScreenBackWithTheRewardOnlyOnceEarned) {
  StartGame(true);
  int rewards = 0, tips = 0;
  AdsUtils::SetNoAdsHandler([&] { ++tips; });
  AdsUtils::PlayReward("Get_Human", [&] { ++rewards; });
  Frames(60);
  ASSERT_TRUE(mCard->IsShown());
  Tap(mCard->CloseButton());
  EXPECT_FALSE(mCard->IsShown()) << "closed early: the screen is back at once";
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(tips, 1);

  Frames(60);  // the next ad loads
  AdsUtils::PlayReward("Get_Human", [&] { ++rewards; });
  Frames(10 * 60);
  ASSERT_TRUE(mCard->IsShown()) << "a player's ad waits for its close";
  EXPECT_EQ(mCard->Countdown()->GetText(), "Reward earned");
  Tap(mCard->CloseButton());
  EXPECT_FALSE(mCard->IsShown());
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(tips, 1);
}

}  // namespace
