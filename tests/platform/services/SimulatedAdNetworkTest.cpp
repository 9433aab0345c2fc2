// The simulated ad network: each way it can answer raises the events a real network does, in
// its order and after its delays; a displayed ad always ends in one hidden event; a unit's
// identifier never reaches the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

constexpr const char* kUnit = "0123456789abcdef";
using Events = std::vector<std::string>;

class SimulatedAdNetworkTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    SimulatedAdNetwork& n = Net();
    n.OnRewardedAdLoaded.Add([this](const std::string&) { events.push_back("loaded"); });
    n.OnRewardedAdLoadFailed.Add(
        [this](const std::string&, const std::string&) { events.push_back("loadFailed"); });
    n.OnRewardedAdDisplayed.Add([this](const std::string&, const AdImpression& pInfo) {
      events.push_back("displayed");
      revenue = pInfo.revenue;
    });
    n.OnRewardedAdFailedToDisplay.Add(
        [this](const std::string&, const AdImpression&) { events.push_back("failedToDisplay"); });
    n.OnRewardedAdReceivedReward.Add(
        [this](const std::string&, const AdImpression&) { events.push_back("reward"); });
    n.OnRewardedAdHidden.Add(
        [this](const std::string&, const AdImpression&) { events.push_back("hidden"); });
  }
  SimulatedAdNetwork& Net() { return SimulatedAdNetwork::Of(engine()); }

  Events events;
  double revenue = 0;
};

TEST_F(SimulatedAdNetworkTest, EachAnswerRaisesTheEventsOfItsKindInOrder) {
  struct Case {
    AdFill fill;
    Events events;
  };
  const Case cases[] = {
      {AdFill::Fill, {"loaded", "displayed", "reward", "hidden"}},
      {AdFill::Cancel, {"loaded", "displayed", "hidden"}},
      {AdFill::DisplayFail, {"loaded", "failedToDisplay"}},
      {AdFill::NoFill, {"loadFailed", "failedToDisplay"}},
      {AdFill::Offline, {"loadFailed", "failedToDisplay"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.fill));
    TearDown();
    events.clear();
    SetUp();
    Net().SetFill(c.fill);
    EXPECT_EQ(Application::InternetReachability() == NetworkReachability::NotReachable,
              c.fill == AdFill::Offline);
    Net().LoadRewardedAd(kUnit);
    EXPECT_TRUE(events.empty()) << "nothing is answered inside the call";
    Frames(60);
    Net().ShowRewardedAd(kUnit);
    EXPECT_EQ(events.size(), 1u) << "the show is answered at the next pass";
    Frames(8 * 60);
    EXPECT_EQ(events, c.events);
    EXPECT_FALSE(Net().ShowingAd().has_value());
  }
}

TEST_F(SimulatedAdNetworkTest, ALoadAnswersAfterItsDelayAndAShowConsumesTheAd) {
  Net().LoadRewardedAd(kUnit);
  Net().LoadRewardedAd(kUnit);
  Frames(29);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(Net().IsRewardedAdReady(kUnit));
  Frames(1);
  EXPECT_EQ(events, Events{"loaded"}) << "two requests for a loading unit load one ad";
  EXPECT_TRUE(Net().IsRewardedAdReady(kUnit));
  EXPECT_FALSE(Net().IsRewardedAdReady("another unit"));
  Net().ShowRewardedAd(kUnit);
  Frames(1);
  EXPECT_FALSE(Net().IsRewardedAdReady(kUnit));
  EXPECT_DOUBLE_EQ(revenue, Net().Settings().revenue);
  // The reward comes once the ad has played its five seconds, the hiding with it.
  Frames(299);
  EXPECT_EQ(events, (Events{"loaded", "displayed"}));
  Frames(1);
  EXPECT_EQ(events, (Events{"loaded", "displayed", "reward", "hidden"}));
}

TEST_F(SimulatedAdNetworkTest, ASecondShowWhileOneIsUpFailsAndTheFirstStillEnds) {
  Net().LoadRewardedAd(kUnit);
  Frames(60);
  Net().ShowRewardedAd(kUnit);
  Net().ShowRewardedAd(kUnit);
  Frames(8 * 60);
  EXPECT_EQ(events, (Events{"loaded", "displayed", "failedToDisplay", "reward", "hidden"}));
}

TEST_F(SimulatedAdNetworkTest, APlayerCloseHidesTheAdWithItsRewardOnlyOnceEarned) {
  AdNetworkSettings settings = Net().Settings();
  settings.playerCloses = true;
  Net().SetSettings(settings);
  Net().LoadRewardedAd(kUnit);
  Frames(60);
  Net().ShowRewardedAd(kUnit);
  Frames(20 * 60);
  EXPECT_EQ(events, (Events{"loaded", "displayed", "reward"})) << "it waits for the player";
  ASSERT_TRUE(Net().ShowingAd().has_value());
  EXPECT_TRUE(Net().ShowingAd()->rewarded);
  Net().Close();
  Frames(1);
  EXPECT_EQ(events.back(), "hidden");

  events.clear();
  Net().LoadRewardedAd(kUnit);
  Frames(60);
  Net().ShowRewardedAd(kUnit);
  Frames(60);
  Net().Close();
  Frames(1);
  EXPECT_EQ(events, (Events{"loaded", "displayed", "hidden"}));
  Net().Close();  // nothing showing: nothing happens
  Frames(10);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(SimulatedAdNetworkTest, TheUnitAndTheKeyNeverReachTheLog) {
  test::LogCapture log;
  const std::string key = "k3y-that-must-stay-private_0123456789";
  Net().Initialize(key);
  for (AdFill fill : {AdFill::Fill, AdFill::NoFill, AdFill::DisplayFail, AdFill::Cancel}) {
    Net().SetFill(fill);
    Net().LoadRewardedAd(kUnit);
    Frames(60);
    Net().ShowRewardedAd(kUnit);
    Frames(8 * 60);
  }
  ASSERT_FALSE(log.At(LogLevel::Info).empty());
  for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    for (const std::string& line : log.At(level)) {
      EXPECT_EQ(line.find(kUnit), std::string::npos) << line;
      EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
}

TEST_F(SimulatedAdNetworkTest, TheDriverWordsNameEveryAnswer) {
  for (AdFill fill :
       {AdFill::Fill, AdFill::NoFill, AdFill::Cancel, AdFill::DisplayFail, AdFill::Offline})
    EXPECT_EQ(AdFillFromName(ToString(fill)), fill);
  EXPECT_FALSE(AdFillFromName("Fill").has_value());
  EXPECT_FALSE(AdFillFromName("").has_value());
}

}  // namespace
}  // namespace mf
