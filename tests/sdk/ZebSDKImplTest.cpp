// The SDK implementation behind the facade: the start-up order, the login and won-level
// counters and the review prompt they decide, the stage events, and its own configuration reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "sdk/QirvoAnalyticsManager.h"
#include "sdk/ZebSDKImpl.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using Qirvo::ZebSDKImpl;

class ZebSDKImplTest : public mf::test::GameTest {
 protected:
  std::vector<std::string> RegionalNames() {
    std::vector<std::string> names;
    for (const auto& e : mf::AnalyticsFiles::Find(*mEngine)->regional->Received())
      names.push_back(e.name);
    return names;
  }
};

TEST_F(ZebSDKImplTest, InitRunsAnalyticsAndAdsBeforeTheCallbackAndCountsTheLoginAfterIt) {
  mf::test::LogCapture log;
  int loginSeenByCallback = -1;
  bool adsStartedBeforeCallback = false;
  ZebSDKManager::Instance()->InitSDK([&] {
    loginSeenByCallback = mPrefs->GetInt("mLoginCount", 0);
    adsStartedBeforeCallback = mf::SimulatedAdNetwork::Of(*mEngine).IsInitialized();
  });
  EXPECT_EQ(loginSeenByCallback, 0);
  EXPECT_TRUE(adsStartedBeforeCallback);
  EXPECT_EQ(mPrefs->GetInt("mLoginCount", 0), 1);
  const auto lines = log.At(mf::LogLevel::Info);
  auto at = [&](const std::string& pLine) {
    return std::find(lines.begin(), lines.end(), pLine) - lines.begin();
  };
  EXPECT_LT(at("[QirvoAnalyticsManager] Init"), at("[QirvoSDKAdapter] init android"));
  EXPECT_LT(at("[QirvoSDKAdapter] init android"), at("[QirvoAdManager] 初始化激励视频"));
  EXPECT_LT(at("[QirvoAdManager] 初始化激励视频"), static_cast<long>(lines.size()));

  Restart();
  ZebSDKManager::Instance()->InitSDK(nullptr);
  EXPECT_EQ(mPrefs->GetInt("mLoginCount", 0), 2) << "one more each launch";
}

TEST_F(ZebSDKImplTest, TheReviewPromptComesOnceRightAfterTheSecondWin) {
  struct Case {
    const char* name;
    int loginCount;
    const char* line;
  };
  for (const Case& c : {Case{"first launch", 1, "pop first review"},
                        Case{"a later launch", 3, "pop other review"}}) {
    SCOPED_TRACE(c.name);
    Restart();
    ZebSDKImpl sdk;
    // Each case is an install of its own (the data directory outlives a restart).
    sdk.SetLoginCount(c.loginCount);
    sdk.SetPassCount(0);
    sdk.SetHasPoppedReview(false);
    mf::test::LogCapture log;
    auto& review = *mf::test::Recorders().review;
    EXPECT_TRUE(sdk.NotifyGameEnd(1, true));
    EXPECT_TRUE(sdk.NotifyGameEnd(2, false)) << "a loss is not a won level";
    EXPECT_EQ(sdk.mPassCount(), 1);
    EXPECT_EQ(review.Shown(), 0);
    EXPECT_FALSE(sdk.NotifyGameEnd(2, true)) << "this call raised the prompt";
    EXPECT_EQ(review.Shown(), 1);
    EXPECT_TRUE(sdk.mHasPoppedReview());
    const auto lines = log.At(mf::LogLevel::Info);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
    // Never again, whatever the count does.
    for (int level = 3; level < 6; ++level) EXPECT_TRUE(sdk.NotifyGameEnd(level, true));
    sdk.SetPassCount(1);
    EXPECT_TRUE(sdk.NotifyGameEnd(9, true));
    EXPECT_EQ(review.Shown(), 1);
  }
  // Stored as the preferences say: 1 for true, no prefix.
  EXPECT_EQ(mPrefs->GetInt("mHasPoppedReview", 0), 1);
  EXPECT_EQ(mPrefs->GetInt("mPassCount", 0), 2);
}

TEST_F(ZebSDKImplTest, NoPromptWhenTheSecondWinComesWithAnotherLoginCount) {
  ZebSDKImpl sdk;
  // A counter that never saw a launch (0) fits neither rule.
  sdk.SetLoginCount(0);
  EXPECT_TRUE(sdk.NotifyGameEnd(1, true));
  EXPECT_TRUE(sdk.NotifyGameEnd(2, true));
  EXPECT_FALSE(sdk.mHasPoppedReview());
  EXPECT_EQ(mf::test::Recorders().review->Shown(), 0);
}

TEST_F(ZebSDKImplTest, GameStartAndEndSendTheStageEventsWithTheLevelAsText) {
  ZebSDKManager::Instance()->InitSDK(nullptr);
  ZebSDKManager& facade = *ZebSDKManager::Instance();
  facade.NotifyGameStart(7);
  facade.NotifyGameEnd(7, true);
  facade.NotifyGameStart(std::string("8"));
  facade.NotifyGameEnd(std::string("8"), false);
  std::vector<std::string> stage;
  for (const auto& e : mf::AnalyticsFiles::Find(*mEngine)->regional->Received())
    if (e.name.rfind("stage_", 0) == 0) stage.push_back(e.name + ":" + *e.Text("stage_level"));
  EXPECT_EQ(stage, (std::vector<std::string>{"stage_start:7", "stage_time:7", "stage_success:7",
                                             "stage_start:8", "stage_time:8", "stage_failure:8"}));
}

TEST_F(ZebSDKImplTest, ItsOwnConfigReadsFallBackToTheDefaultWhenTheTextIsNoNumber) {
  ZebSDKManager::Instance()->InitSDK(nullptr);
  ZebSDKImpl sdk;
  EXPECT_EQ(sdk.GetConfigInt("UserGroup", 7), 7) << "\"Default\" is no number";
  EXPECT_EQ(sdk.GetConfigInt("NoSuchKey", 5), 5);
  EXPECT_EQ(sdk.GetConfigInt("AutoMergeOpenLv", 5), 20);
  EXPECT_EQ(sdk.GetConfigStr("UserGroup", "x"), "Default");
  EXPECT_EQ(sdk.GetConfigStr("NoSuchKey", "x"), "x");
  EXPECT_TRUE(sdk.GetConfigBool("IsShowAuthView", false));
  EXPECT_TRUE(sdk.GetConfigBool("NoSuchKey", true));
  EXPECT_EQ(sdk.GetChannel(), Qirvo::AppChannel::None);
}

TEST_F(ZebSDKImplTest, TrackingEventsAndAdButtonShowsReachTheirServices) {
  ZebSDKManager::Instance()->InitSDK(nullptr);
  ZebSDKManager& facade = *ZebSDKManager::Instance();
  facade.LogTrackingEvent(Qirvo::TrackingEventType::GuildEnd);
  facade.LogRewardAdBtnShow("Get_Coin");
  const auto& attribution = mf::AnalyticsFiles::Find(*mEngine)->attribution->Received();
  ASSERT_FALSE(attribution.empty());
  EXPECT_EQ(attribution.back().name, "GuildEnd");
  const auto& regional = mf::AnalyticsFiles::Find(*mEngine)->regional->Received();
  ASSERT_FALSE(regional.empty());
  EXPECT_EQ(regional.back().name, "ad_button_show");
  EXPECT_EQ(*regional.back().Text("ad_position"), "Get_Coin");
}

}  // namespace
