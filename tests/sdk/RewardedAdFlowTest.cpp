// Rewarded ads through the whole layer, from the facade down to the simulated network and back:
// whatever the network does, a request ends in exactly one of its two actions; loads retry
// within their budget and respect the reachability; the screen and the audio go to the ad and
// come back; and the events go out as the ad manager sends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/engine/Application.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "sdk/QirvoAdManager.h"
#include "sdk/QirvoSDKAdapter.h"
#include "sdk/ZQAndroidAdManager.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using mf::AdFill;
using Names = std::vector<std::string>;

constexpr int kSecond = 60;

class RewardedAdFlowTest : public mf::test::GameTest {
 protected:
  mf::SimulatedAdNetwork& Network() { return mf::SimulatedAdNetwork::Of(*mEngine); }

  // The start-up's initialisation, with the network answering as pFill says from the start.
  void InitLayer(AdFill pFill = AdFill::Fill) {
    Network().SetFill(pFill);
    ZebSDKManager::Instance()->InitSDK(nullptr);
  }

  // Names of the regional events sent since pFrom of them had been.
  Names RegionalSince(size_t pFrom) {
    Names names;
    const auto& received = mf::AnalyticsFiles::Find(*mEngine)->regional->Received();
    for (size_t i = pFrom; i < received.size(); ++i) names.push_back(received[i].name);
    return names;
  }
  size_t RegionalCount() { return mf::AnalyticsFiles::Find(*mEngine)->regional->Received().size(); }

  struct Answers {
    int rewards = 0;
    int failures = 0;
  };
  void Request(Answers& pAnswers, const std::string& pPosition = "Get_Human") {
    ZebSDKManager::Instance()->PlayRewardAd(
        pPosition, [&pAnswers](bool) { ++pAnswers.rewards; }, [&pAnswers] { ++pAnswers.failures; });
  }
};

TEST_F(RewardedAdFlowTest, EveryNetworkAnswerEndsInExactlyOneOfTheTwoActions) {
  struct Case {
    const char* name;
    AdFill fill;
    bool rewarded;
    Names events;
  };
  const Case cases[] = {
      {"fill",
       AdFill::Fill,
       true,
       {"ad_button_click", "isready_rv_success", "rv_ad_show", "ivrv_ad_show"}},
      {"cancel",
       AdFill::Cancel,
       false,
       {"ad_button_click", "isready_rv_success", "rv_ad_show", "ivrv_ad_show"}},
      {"display failure",
       AdFill::DisplayFail,
       false,
       {"ad_button_click", "isready_rv_success", "rv_ad_show_fail"}},
      {"no fill", AdFill::NoFill, false, {"ad_button_click", "isready_rv_failure"}},
      {"offline", AdFill::Offline, false, {"ad_button_click", "isready_rv_failure"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    InitLayer(c.fill);
    Frames(kSecond);
    const size_t before = RegionalCount();
    Answers answers;
    Request(answers);
    // Long enough for any ad to play out and the next load to answer.
    Frames(10 * kSecond);
    EXPECT_EQ(answers.rewards + answers.failures, 1);
    EXPECT_EQ(answers.rewards, c.rewarded ? 1 : 0);
    EXPECT_EQ(RegionalSince(before), c.events);
    EXPECT_FALSE(Network().ShowingAd().has_value()) << "the screen is back";
    EXPECT_FALSE(mf::AudioListener::IsPaused(*mEngine)) << "the sound is back";
    EXPECT_EQ(ZQAndroidAdManager::Instance()->isReward, "False");
  }
}

// The desktop's player closes the card: before the countdown's end it is a cancel, after it the
// reward; an ad nobody closes waits (and holds the screen) rather than deciding for them.
TEST_F(RewardedAdFlowTest, APlayerClosingTheCardDecidesByWhetherTheAdHadEnded) {
  struct Case {
    const char* name;
    int closeAtFrames;
    bool rewarded;
  };
  for (const Case& c : {Case{"closed at once", 1, false}, Case{"closed half way", 150, false},
                        Case{"closed after the end", 400, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    mf::AdNetworkSettings settings = Network().Settings();
    settings.playerCloses = true;
    Network().SetSettings(settings);
    InitLayer();
    Frames(kSecond);
    Answers answers;
    Request(answers);
    Frames(c.closeAtFrames);
    ASSERT_TRUE(Network().ShowingAd().has_value());
    EXPECT_EQ(answers.rewards + answers.failures, 0) << "nothing decided while it is up";
    Network().Close();
    Frames(1);
    EXPECT_FALSE(Network().ShowingAd().has_value());
    EXPECT_EQ(answers.rewards, c.rewarded ? 1 : 0);
    EXPECT_EQ(answers.failures, c.rewarded ? 0 : 1);
  }
}

TEST_F(RewardedAdFlowTest, FourFailedLoadsThenSilenceWithTheBudgetBackAtThree) {
  mf::test::LogCapture log;
  InitLayer(AdFill::NoFill);
  Frames(20 * kSecond);
  EXPECT_EQ(Network().LoadRequests(), 4);
  EXPECT_EQ(QirvoAdManager::Instance()->RemainingRetries(), QirvoAdManager::RETRY_TIMES_COUNT);
  Names reloads;
  for (const std::string& line : log.At(mf::LogLevel::Info))
    if (line.rfind("Qirvo: ReLoadVideo, times : ", 0) == 0) reloads.push_back(line);
  EXPECT_EQ(reloads, (Names{"Qirvo: ReLoadVideo, times : 3", "Qirvo: ReLoadVideo, times : 2",
                            "Qirvo: ReLoadVideo, times : 1", "Qirvo: ReLoadVideo, times : 0"}));
  // The next trigger (a readiness query that finds none) starts a fresh round.
  EXPECT_FALSE(QirvoAdManager::Instance()->IsReadyVideo());
  Frames(20 * kSecond);
  EXPECT_EQ(Network().LoadRequests(), 8);
  // A load that succeeds refills the budget after a partly spent round.
  Network().SetFill(AdFill::Fill);
  EXPECT_FALSE(QirvoAdManager::Instance()->IsReadyVideo());
  Frames(kSecond);
  EXPECT_TRUE(QirvoAdManager::Instance()->IsReadyVideo());
  EXPECT_EQ(QirvoAdManager::Instance()->RemainingRetries(), QirvoAdManager::RETRY_TIMES_COUNT);
}

TEST_F(RewardedAdFlowTest, OfflineSkipsEveryLoadAndARequestFailsAtOnce) {
  mf::test::LogCapture log;
  InitLayer(AdFill::Offline);
  EXPECT_EQ(mf::Application::InternetReachability(), mf::NetworkReachability::NotReachable);
  Frames(5 * kSecond);
  EXPECT_EQ(Network().LoadRequests(), 0);
  Answers answers;
  Request(answers);
  EXPECT_EQ(answers.failures, 1) << "before any frame";
  EXPECT_EQ(answers.rewards, 0);
  EXPECT_EQ(Network().LoadRequests(), 0);
  const Names lines = log.At(mf::LogLevel::Info);
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "Qirvo: Don't load video for NetworkReachability.NotReachable"),
            2)
      << "the preload and the request's own load";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Qirvo: Don't show Video for hasAdReady is NO"),
            lines.end());

  // Losing the network while a load is out: its failure is not retried.
  Restart();
  mf::test::LogCapture log2;
  InitLayer(AdFill::NoFill);
  Network().SetFill(AdFill::Offline);
  Frames(kSecond);
  EXPECT_EQ(Network().LoadRequests(), 1);
  const Names lines2 = log2.At(mf::LogLevel::Info);
  EXPECT_NE(std::find(lines2.begin(), lines2.end(),
                      "Qirvo: Don't Reload video for NetworkReachability.NotReachable"),
            lines2.end());
}

TEST_F(RewardedAdFlowTest, WithoutAFocusListenerTheSoundPausesWhileTheAdIsUp) {
  InitLayer();
  Frames(kSecond);
  Answers answers;
  Request(answers);
  Frames(1);
  ASSERT_TRUE(Network().ShowingAd().has_value());
  EXPECT_TRUE(mf::AudioListener::IsPaused(*mEngine));
  Frames(6 * kSecond);
  EXPECT_FALSE(mf::AudioListener::IsPaused(*mEngine));
  EXPECT_EQ(answers.rewards, 1);

  // Sound already paused when the ad comes stays paused after it.
  mf::AudioListener::SetPause(*mEngine, true);
  Frames(kSecond);
  Request(answers);
  Frames(7 * kSecond);
  EXPECT_EQ(answers.rewards, 2);
  EXPECT_TRUE(mf::AudioListener::IsPaused(*mEngine));
}

TEST_F(RewardedAdFlowTest, AFocusListenerIsToldInsteadOfTheSoundBeingPaused) {
  InitLayer();
  std::vector<bool> told;
  ZebSDKManager::Instance()->SetGameFocusListener([&](bool pFocus) { told.push_back(pFocus); });
  Frames(kSecond);
  Answers answers;
  Request(answers);
  Frames(1);
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_FALSE(mf::AudioListener::IsPaused(*mEngine));
  Frames(6 * kSecond);
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_EQ(answers.rewards, 1);
}

TEST_F(RewardedAdFlowTest, ASecondInitOnlyReappliesTheLogSwitch) {
  InitLayer();
  const int loads = Network().LoadRequests();
  QirvoAdManager::Instance()->Init();
  EXPECT_EQ(Network().InitializeCount(), 1);
  EXPECT_EQ(Network().LoadRequests(), loads);
  EXPECT_TRUE(QirvoAdManager::Instance()->IsInitialized());
}

TEST_F(RewardedAdFlowTest, NoAllAdRewardsAtOnceAndShowsNothing) {
  InitLayer();
  Frames(kSecond);
  ZebSDKManager::Instance()->IsNoAllAD = true;
  const size_t before = RegionalCount();
  Answers answers;
  Request(answers);
  EXPECT_EQ(answers.rewards, 1);
  Frames(kSecond);
  EXPECT_EQ(answers.rewards, 1);
  EXPECT_EQ(answers.failures, 0);
  EXPECT_EQ(Network().ShowRequests(), 0);
  EXPECT_TRUE(RegionalSince(before).empty());
}

// The adapter keeps only the latest show callback: two requests before the first ad closes
// leave the first unanswered, and the second hears every status of the ad that played, yet
// still ends in exactly one action.
TEST_F(RewardedAdFlowTest, OnlyTheLatestRequestHearsTheAdAndItIsAnsweredOnce) {
  InitLayer();
  Frames(kSecond);
  std::vector<QirvoVideoStatus> first, second;
  Qirvo::QirvoSDKAdapter* adapter = Qirvo::QirvoSDKAdapter::Instance();
  adapter->ShowVideo([&](QirvoVideoStatus s) { first.push_back(s); });
  adapter->ShowVideo([&](QirvoVideoStatus s) { second.push_back(s); });
  Frames(7 * kSecond);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second,
            (std::vector<QirvoVideoStatus>{QirvoVideoStatus::SHOW, QirvoVideoStatus::FAIL,
                                           QirvoVideoStatus::CLOSE, QirvoVideoStatus::SUCCESS}));

  // Through the adapter alone nothing reloads after the close: the ad manager does that.
  QirvoAdManager::Instance()->LoadVideo();
  Frames(kSecond);
  Answers a, b;
  Request(a);
  Request(b);
  Frames(7 * kSecond);
  EXPECT_EQ(a.rewards + a.failures, 0);
  EXPECT_EQ(b.rewards + b.failures, 1);
}

}  // namespace
