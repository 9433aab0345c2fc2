// The SDK layer's analytics, read back from each service's own record: which events reach
// which service through the entry points the game and the SDK layer call, the new-user
// milestones, the ad revenue sum, the launch days behind the first-day state, and that no
// credential reaches a file or a log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "platform/services/analytics/GameAnalyticsHost.h"
#include "platform/services/remote/RemoteConfigService.h"
#include "sdk/QirvoAdInfo.h"
#include "sdk/QirvoAdManager.h"
#include "sdk/QirvoAnalyticsManager.h"
#include "sdk/QirvoSDKManager.h"
#include "sdk/QirvoStageCommonEvent.h"
#include "sdk/QirvoUtils.h"
#include "sdk/QirvoUtilsInner.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/SdkBuildSettings.h"
#include "sdk/ZQAndroidAnalytics.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestSupport.h"

// The main service's readiness comes with the remote configuration's start; the tests stand in
// for it.
class RemoteServiceToolProbe {
 public:
  static void SetReady(bool pReady) { RemoteServiceToolSingleton::Instance()->mIsReady = pReady; }
};

namespace {

using Qirvo::QirvoLogType;
using Texts = std::vector<std::string>;

// An event as one text: "name{key=value,key=value}", numbers with six decimals.
std::string Describe(const mf::AnalyticsEvent& pEvent) {
  std::string out = pEvent.name + "{";
  for (size_t i = 0; i < pEvent.params.size(); ++i) {
    const mf::AnalyticsParam& p = pEvent.params[i];
    out += (i ? "," : "") + p.key + "=";
    if (const std::string* text = std::get_if<std::string>(&p.value)) {
      out += *text;
    } else {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.6f", std::get<double>(p.value));
      out += buf;
    }
  }
  return out + "}";
}

class AnalyticsTest : public mf::test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Launch(mf::DateTime::FromParts(2026, 2, 6, 10, 0, 0));
  }

  // One launch of the game on pNow: a fresh run on the same data, analytics initialised as the
  // facade does it without an ad service.
  void Launch(mf::DateTime pNow, bool pFresh = false) {
    if (pFresh) Restart();
    mf::Clock::Set(pNow);
    ZebSDKManager::Instance()->InitSDK(nullptr);
    // The remote configuration's start answers on its worker thread and makes the main service
    // ready; let it finish here, then stand the readiness back, so every test starts from a
    // settled, not-ready service and its log holds none of the worker's lines.
    mf::RemoteConfigService::Current().RunMainThreadPass();
    RemoteServiceToolProbe::SetReady(false);
    mFiles = mf::AnalyticsFiles::Find(*mEngine);
    ASSERT_NE(mFiles, nullptr);
    Mark();
  }
  // Starts counting what the services receive from here.
  void Mark() {
    mFrom = {mFiles->regional->ReceivedTotal(), mFiles->main->ReceivedTotal(),
             mFiles->gameStats->ReceivedTotal(), mFiles->attribution->ReceivedTotal()};
  }
  // What pSink received since the mark.
  static Texts Since(const mf::AnalyticsFileSink& pSink, uint64_t pFrom) {
    Texts out;
    const uint64_t fresh = pSink.ReceivedTotal() - pFrom;
    for (const mf::AnalyticsEvent& e : pSink.LastEvents(static_cast<size_t>(fresh)))
      out.push_back(Describe(e));
    return out;
  }
  Texts Regional() const { return Since(*mFiles->regional, mFrom[0]); }
  Texts Main() const { return Since(*mFiles->main, mFrom[1]); }
  Texts Game() const { return Since(*mFiles->gameStats, mFrom[2]); }
  Texts Attribution() const { return Since(*mFiles->attribution, mFrom[3]); }
  bool FirstDay() const { return QirvoUtilsInner::Instance()->isFirstDayLogin; }

  mf::AnalyticsFiles* mFiles = nullptr;
  std::array<uint64_t, 4> mFrom{};
};

// Every event the game and the SDK layer send, through the entry point its sender calls, and
// the services it reaches. The cases run in order on one install's first day, so the once-only
// milestones are sent here once each.
TEST_F(AnalyticsTest, EveryEventReachesItsServicesAndNoOther) {
  RemoteServiceToolProbe::SetReady(true);
  ZebSDKManager* sdk = ZebSDKManager::Instance();
  QirvoSDKManager* qirvo = QirvoSDKManager::Instance();
  const QirvoAdInfo paid{0.02, "LocalNet", kRewardVideoUnitId};
  const std::string revenue =
      "{ad_platform=LocalMediation,ad_source=LocalNet,ad_unit_name=RewardedVideo,currency=USD,"
      "value=0.020000,ad_type=rv}";
  struct Case {
    const char* what;
    std::function<void()> send;
    Texts regional = {}, main = {}, game = {}, attribution = {};
  };
  const std::vector<Case> cases = {
      {"Level_Enter",
       [&] { sdk->LogEvent("Level_Enter", "stage_level", "4"); },
       {"Level_Enter{stage_level=4}"}},
      {"Guide", [&] { sdk->LogEvent("Guide", "Guide_Step", "1_2"); }, {"Guide{Guide_Step=1_2}"}},
      {"Speedboost_Activate",
       [&] { sdk->LogEvent("Speedboost_Activate", "stage_level", "4"); },
       {"Speedboost_Activate{stage_level=4}"}},
      {"Click_Handbook", [&] { sdk->LogEvent("Click_Handbook"); }, {"Click_Handbook{}"}},
      {"level start", [&] { sdk->NotifyGameStart(4); }, {"stage_start{stage_level=4}"}},
      {"level won",
       [&] { sdk->NotifyGameEnd(4, true); },
       {"stage_time{stage_level=4,time_long=0}", "stage_success{stage_level=4}"}},
      {"level lost",
       [&] { sdk->NotifyGameEnd(std::string("5"), false); },
       {"stage_time{stage_level=5,time_long=0}", "stage_failure{stage_level=5}"}},
      {"ad button shown",
       [&] { sdk->LogRewardAdBtnShow("Get_Coin"); },
       {"ad_button_show{ad_position=Get_Coin}"}},
      {"ad request",
       [&] {
         qirvo->LogEventRegional("ad_button_click", "ad_position", "Get_Human");
         qirvo->LogEventRegional("isready_rv_success", "ad_position", "Get_Human");
         qirvo->LogEventRegional("isready_rv_failure", "ad_position", "Get_Monster");
       },
       {"ad_button_click{ad_position=Get_Human}", "isready_rv_success{ad_position=Get_Human}",
        "isready_rv_failure{ad_position=Get_Monster}"}},
      {"ad display",
       [&] {
         qirvo->LogEventRegional("rv_ad_show", "ad_position", "Get_AutoMerge");
         qirvo->LogEventRegional("ivrv_ad_show");
         qirvo->LogEventRegional("rv_ad_show_fail", "ad_position", "Get_Coin");
       },
       {"rv_ad_show{ad_position=Get_AutoMerge}", "ivrv_ad_show{}",
        "rv_ad_show_fail{ad_position=Get_Coin}"}},
      {"configuration dump",
       [&] { qirvo->LogEventRegional("NewUserAdsCount_12"); },
       {"NewUserAdsCount_12{}"}},
      {"ad count reached",
       [&] {
         QirvoUtils::SavePrefIntByKeyValue("VideoShowCount", 9);
         QirvoAdManager::Instance()->IncreateVideoAndIntersitialShowCount(true);
       },
       {},
       {},
       {},
       {"new_user_ads_count{}"}},
      {"won-level count reached",
       [&] { QirvoUtils::CheckPassLvAndAdEvent(15, false); },
       {"new_user_pass_level{}"},
       {"new_user_pass_level{}"},
       {},
       {"new_user_pass_level{}"}},
      {"won levels with the ad check",
       [&] { QirvoUtils::CheckPassLvAndAdEvent(16, true); },
       {"Passlevel&Count_Video{}"},
       {"Passlevel&Count_Video{}"},
       {},
       {"Passlevel&Count_Video{}"}},
      {"tracking events",
       [&] {
         sdk->LogTrackingEvent(Qirvo::TrackingEventType::GuildStart);
         sdk->LogTrackingEvent(Qirvo::TrackingEventType::GuildEnd);
         sdk->LogTrackingEvent(Qirvo::TrackingEventType::FirstOperateGame);
       },
       {},
       {},
       {},
       {"GuildStart{}", "GuildEnd{}", "FirstOperateGame{}"}},
      {"attribution by flag", [&] { qirvo->LogEventAttribution("Boss"); }, {}, {}, {}, {"Boss{}"}},
      {"both flags with a label",
       [&] {
         QirvoAnalyticsManager::Instance()->LogEvent(
             QirvoLogType::GameStats | QirvoLogType::Attribution, "Boss", "2");
       },
       {},
       {},
       {"event:Boss_2{}"},
       {"Boss2{}"}},
      {"a paid display over a cent",
       [&] { RemoteServiceToolSingleton::Instance()->RecordAdRevenue(&paid, "rv"); },
       {},
       {"Single_Ads_Revenue" + revenue, "Total_Ads_Revenue" + revenue}},
      {"main-analytics forms",
       [&] {
         RemoteServiceTool* remote = RemoteServiceToolSingleton::Instance();
         remote->LogEvent("one");
         remote->LogEvent("two", "k", "v");
         remote->LogEvent("map", {{"a", "1"}, {"b", "2"}});
       },
       {},
       {"one{}", "two{k=v}", "map{a=1,b=2}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mark();
    c.send();
    EXPECT_EQ(Regional(), c.regional);
    EXPECT_EQ(Main(), c.main);
    EXPECT_EQ(Game(), c.game);
    EXPECT_EQ(Attribution(), c.attribution);
  }
}

TEST_F(AnalyticsTest, RegionalFormsDropEmptyPartsAsTheirRulesSay) {
  QirvoAnalyticsManager* a = QirvoAnalyticsManager::Instance();
  mf::test::LogCapture log;
  a->LogEventRegional("e", "k", "");
  a->LogEventRegional("e", "", "v");
  a->LogEventRegional("", "k", "v");
  a->LogEventRegional("e", "k1", "v1", "k2", "");
  a->LogEventRegional("e", "k1", "v1", "", "v2");
  a->LogEventRegionalAdShow("");
  EXPECT_EQ(Regional(), Texts{});
  EXPECT_TRUE(log.At(mf::LogLevel::Error).empty());
  // The map form: no name is an error and nothing; no pairs is the bare event.
  a->LogEventRegional("", std::map<std::string, std::string>{{"k", "v"}});
  EXPECT_EQ(log.At(mf::LogLevel::Error).size(), 1u);
  a->LogEventRegional("bare", std::map<std::string, std::string>{});
  a->LogEventRegional("two", "k1", "v1", "k2", "v2");
  EXPECT_EQ(Regional(), (Texts{"bare{}", "two{k1=v1,k2=v2}"}));
  EXPECT_EQ(log.At(mf::LogLevel::Info).back(),
            "[QirvoAnalyticsManager] two (Key = k1, Value = v1 ) ,  (Key = k2, Value = v2 ) , ");
  // The game-analytics and attribution form: an empty name is logged and goes nowhere.
  a->LogEvent(QirvoLogType::Attribution, "", "x");
  EXPECT_EQ(Attribution(), Texts{});
  EXPECT_EQ(log.At(mf::LogLevel::Info).back(),
            "[QirvoAnalyticsManager] LogEvent, logType : Attribution , eventName  label:x");
  // Text from outside keeps its event on one log line.
  a->LogEventRegional("line\nbreak");
  EXPECT_EQ(log.At(mf::LogLevel::Info).back(), "[QirvoAnalyticsManager] line\\x0Abreak");
}

TEST_F(AnalyticsTest, InitialisationStartsEachServiceOnceWithItsSettings) {
  EXPECT_EQ(mFiles->regional->StartCount(), 1);
  EXPECT_EQ(mFiles->regional->CredentialCount(), 1u);
  EXPECT_EQ(mFiles->regional->Setting("channel"), "GooglePlay");
  EXPECT_EQ(mFiles->regional->Setting("log"), "off");
  EXPECT_EQ(mFiles->gameStats->StartCount(), 1);
  EXPECT_EQ(mFiles->gameStats->CredentialCount(), 2u);
  EXPECT_EQ(mFiles->gameStats->Setting("build"), "0.0.0");
  EXPECT_EQ(mFiles->attribution->StartCount(), 1);
  // The once-per-install connect adds one start, once.
  QirvoUtils::InitAttributionFirst();
  QirvoUtils::InitAttributionFirst();
  EXPECT_EQ(mFiles->attribution->StartCount(), 2);
  Launch(mf::DateTime::FromParts(2026, 2, 6, 11, 0, 0), true);
  QirvoUtils::InitAttributionFirst();
  EXPECT_EQ(mFiles->attribution->StartCount(), 1) << "a new run, the install's connect was done";
}

TEST_F(AnalyticsTest, StageTimeIsTheGameClockRoundedUp) {
  QirvoStageCommonEvent* stage = QirvoStageCommonEvent::Instance();
  mf::test::LogCapture log;
  ZebSDKManager::Instance()->NotifyGameStart(3);
  Frames(90);  // 1.5 s of game clock
  ZebSDKManager::Instance()->NotifyGameEnd(3, true);
  EXPECT_EQ(Regional(),
            (Texts{"stage_start{stage_level=3}", "stage_time{stage_level=3,time_long=2}",
                   "stage_success{stage_level=3}"}));
  const Texts info = log.At(mf::LogLevel::Info);
  EXPECT_NE(std::find(info.begin(), info.end(), "获取一关的时间间隔"), info.end());
  // SetBeginStageTime restarts the clock and sends nothing.
  Frames(30);
  Mark();
  stage->SetBeginStageTime();
  EXPECT_EQ(stage->GetStageDeltaTime(), 0);
  EXPECT_EQ(Regional(), Texts{});
}

TEST_F(AnalyticsTest, TheTenthRewardedDisplayOfTheFirstDaysSendsTheAdCountOnce) {
  ASSERT_TRUE(FirstDay());
  QirvoAdManager* ads = QirvoAdManager::Instance();
  mf::test::LogCapture log;
  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ads->IncreateVideoAndIntersitialShowCount(true), i >= 10);
    EXPECT_EQ(mPrefs->GetInt("Qirvo_VideoShowCount"), i);
    EXPECT_EQ(Attribution(), i >= 10 ? Texts{"new_user_ads_count{}"} : Texts{});
  }
  EXPECT_EQ(log.At(mf::LogLevel::Info)[0],
            "激励视频+插屏次数：1, rv onlineCount : " +
                std::to_string(RemoteServiceToolSingleton::Instance()->GetInt("NewUserRVCount")) +
                " , ads onlineCount : 10");
  // Counting closed: nothing counted, nothing sent.
  QirvoUtilsInner::Instance()->isFirstDayLogin = false;
  EXPECT_FALSE(ads->IncreateVideoAndIntersitialShowCount(true));
  EXPECT_EQ(mPrefs->GetInt("Qirvo_VideoShowCount"), 12);
}

TEST_F(AnalyticsTest, TheWonLevelMilestoneGoesOnceAndOnlyWhileCountingIsOpen) {
  RemoteServiceToolProbe::SetReady(true);
  QirvoUtils::CheckPassLvAndAdEvent(14, false);
  EXPECT_EQ(Attribution(), Texts{});
  QirvoUtils::CheckPassLvAndAdEvent(15, false);
  QirvoUtils::CheckPassLvAndAdEvent(16, false);
  const Texts once{"new_user_pass_level{}"};
  EXPECT_EQ(Attribution(), once);
  EXPECT_EQ(Regional(), once);
  EXPECT_EQ(Main(), once);
  // On another install, with counting closed, the level alone sends nothing and sets no flag.
  mPrefs->DeleteKey("Qirvo_PassLv_Log");
  QirvoUtilsInner::Instance()->isFirstDayLogin = false;
  Mark();
  QirvoUtils::CheckPassLvAndAdEvent(20, false);
  EXPECT_EQ(Attribution(), Texts{});
  EXPECT_FALSE(mPrefs->HasKey("Qirvo_PassLv_Log"));
}

TEST_F(AnalyticsTest, TheConversionValueIsMarkedOnceForANewUserOnly) {
  QirvoAdManager* ads = QirvoAdManager::Instance();
  ads->CheckIn24UploadToConversionValue();
  EXPECT_EQ(mPrefs->GetInt("Qirvo_Has24UploadToConversionValue"), 1);
  // A day and more after the first launch: not a new user, nothing marked.
  mPrefs->DeleteKey("Qirvo_Has24UploadToConversionValue");
  mf::Clock::Set(mf::DateTime::FromParts(2026, 2, 7, 10, 0, 1));
  mf::test::LogCapture log;
  ads->CheckIn24UploadToConversionValue();
  EXPECT_FALSE(mPrefs->HasKey("Qirvo_Has24UploadToConversionValue"));
  const Texts info = log.At(mf::LogLevel::Info);
  EXPECT_EQ(info.at(0), "CheckIn24UploadToConversionValue");
  EXPECT_EQ(std::find(info.begin(), info.end(), "UpdateConversionValue 000011"), info.end());
  EXPECT_EQ(Main(), Texts{});
  EXPECT_EQ(Attribution(), Texts{});
}

TEST_F(AnalyticsTest, RevenueIsSummedUntilACentAndTheTotalCarriesTheLastAd) {
  RemoteServiceToolProbe::SetReady(true);
  RemoteServiceTool* remote = RemoteServiceToolSingleton::Instance();
  const QirvoAdInfo ad{0.004, "LocalNet", kRewardVideoUnitId};
  const std::string params =
      "{ad_platform=LocalMediation,ad_source=LocalNet,ad_unit_name=RewardedVideo,currency=USD,"
      "value=0.004000,ad_type=rv}";
  remote->RecordAdRevenue(&ad, "rv");
  remote->RecordAdRevenue(&ad, "rv");
  EXPECT_EQ(Main(), (Texts{"Single_Ads_Revenue" + params, "Single_Ads_Revenue" + params}));
  EXPECT_NEAR(mPrefs->GetFloat("ad_revenue"), 0.008f, 1e-7f);
  remote->RecordAdRevenue(&ad, "rv");
  EXPECT_EQ(Main(), (Texts{"Single_Ads_Revenue" + params, "Single_Ads_Revenue" + params,
                           "Single_Ads_Revenue" + params, "Total_Ads_Revenue" + params}));
  EXPECT_EQ(mPrefs->GetFloat("ad_revenue", -1.0f), 0.0f);
  // The value is a double, kept whole.
  EXPECT_EQ(*mFiles->main->LastEvents(1)[0].Number("value"), 0.004);

  // Nothing for no revenue, a negative one, or no record; the sum stays.
  remote->RecordAdRevenue(&ad, "rv");
  Mark();
  for (double r : {0.0, -0.5, std::nan("")}) {
    const QirvoAdInfo none{r, "LocalNet", kRewardVideoUnitId};
    remote->RecordAdRevenue(&none, "rv");
  }
  remote->RecordAdRevenue(nullptr, "rv");
  EXPECT_FALSE(remote->LogAdRevenueEvent("Single_Ads_Revenue", nullptr, "rv"));
  EXPECT_EQ(Main(), Texts{});
  EXPECT_NEAR(mPrefs->GetFloat("ad_revenue"), 0.004f, 1e-7f);
}

TEST_F(AnalyticsTest, BeforeTheMainServiceIsReadyItsEventsAreDroppedAndTheSumKept) {
  RemoteServiceTool* remote = RemoteServiceToolSingleton::Instance();
  const QirvoAdInfo ad{0.006, "LocalNet", kRewardVideoUnitId};
  remote->LogEvent("early");
  remote->RecordAdRevenue(&ad, "rv");
  remote->RecordAdRevenue(&ad, "rv");
  EXPECT_EQ(Main(), Texts{});
  // No total went out, so the sum was not started again: the first total after readiness
  // carries it.
  EXPECT_NEAR(mPrefs->GetFloat("ad_revenue"), 0.012f, 1e-7f);
  RemoteServiceToolProbe::SetReady(true);
  remote->RecordAdRevenue(&ad, "rv");
  ASSERT_EQ(Main().size(), 2u);
  EXPECT_EQ(Main()[1].substr(0, 18), "Total_Ads_Revenue{");
  EXPECT_EQ(mPrefs->GetFloat("ad_revenue", -1.0f), 0.0f);
}

// The launch days behind the first-day state, with the clock set for each launch.
TEST_F(AnalyticsTest, InstallDayThenNextDaySendsNextDayLoginOnceAndClosesCounting) {
  // SetUp launched on the install day, the 6th of February (day 37).
  EXPECT_TRUE(FirstDay());
  EXPECT_EQ(mPrefs->GetInt("Qirvo_QirvoLoginCount"), 1);
  EXPECT_EQ(mPrefs->GetInt("Qirvo_37"), 1);
  EXPECT_EQ(mPrefs->GetString("Qirvo_FirstLoginTime"), "2026-02-06 10:00:00");
  // Again the same day: nothing counted, still open.
  Launch(mf::DateTime::FromParts(2026, 2, 6, 22, 0, 0), true);
  EXPECT_TRUE(FirstDay());
  EXPECT_EQ(mPrefs->GetInt("Qirvo_QirvoLoginCount"), 1);
  EXPECT_EQ(mPrefs->GetString("Qirvo_FirstLoginTime"), "2026-02-06 10:00:00");

  mf::test::LogCapture log;
  Launch(mf::DateTime::FromParts(2026, 2, 7, 8, 0, 0), true);
  EXPECT_FALSE(FirstDay());
  EXPECT_EQ(mPrefs->GetInt("Qirvo_QirvoLoginCount"), 2);
  EXPECT_EQ(Attribution(), Texts{});  // sent during the launch, before the mark
  EXPECT_EQ(Describe(mFiles->attribution->LastEvents(1).at(0)), "next_day_login{}");
  EXPECT_EQ(mFiles->attribution->ReceivedTotal(), 1u);
  const Texts info = log.At(mf::LogLevel::Info);
  for (const char* line :
       {"todayKey : 38", "今天为首次登陆", "lastDay : 37",
        "次日启动：之前没有上报过，符合条件。可以上报", "本地保存登陆天数+1", "不 是第一天登录"})
    EXPECT_NE(std::find(info.begin(), info.end(), line), info.end()) << line;

  // Later launches change nothing and send nothing.
  log.Clear();
  Launch(mf::DateTime::FromParts(2026, 2, 8, 8, 0, 0), true);
  EXPECT_FALSE(FirstDay());
  EXPECT_EQ(mPrefs->GetInt("Qirvo_QirvoLoginCount"), 2);
  EXPECT_FALSE(mPrefs->HasKey("Qirvo_39"));
  EXPECT_EQ(mFiles->attribution->ReceivedTotal(), 0u);
  const Texts later = log.At(mf::LogLevel::Info);
  EXPECT_NE(std::find(later.begin(), later.end(), "已经符合条件上报过了，不进行后续判断"),
            later.end());
}

TEST_F(AnalyticsTest, LaunchDaysDecideTheFirstDayState) {
  struct Launches {
    const char* what;
    std::vector<mf::DateTime> days;  // after the install launch of SetUp (2026-02-06)
    bool openAtLast;
    int count;
    bool nextDayLogin;  // sent at the last launch
  };
  using D = mf::DateTime;
  const std::vector<Launches> cases = {
      {"two days after install", {D::FromParts(2026, 2, 8, 9, 0, 0)}, true, 2, false},
      {"then the day after that",
       {D::FromParts(2026, 2, 8, 9, 0, 0), D::FromParts(2026, 2, 9, 9, 0, 0)},
       false,
       2,
       false},
      {"next day after midnight", {D::FromParts(2026, 2, 7, 0, 0, 1)}, false, 2, true},
      {"a year later, the same day", {D::FromParts(2027, 2, 6, 9, 0, 0)}, true, 1, false},
  };
  for (const Launches& c : cases) {
    SCOPED_TRACE(c.what);
    mPrefs->DeleteAll();
    Launch(D::FromParts(2026, 2, 6, 10, 0, 0), true);
    for (const D& day : c.days) Launch(day, true);
    EXPECT_EQ(FirstDay(), c.openAtLast);
    EXPECT_EQ(mPrefs->GetInt("Qirvo_QirvoLoginCount"), c.count);
    EXPECT_EQ(mFiles->attribution->ReceivedTotal(), c.nextDayLogin ? 1u : 0u);
  }
}

TEST_F(AnalyticsTest, TheNewYearLooksBackAtTheLastDayOfTheOldOne) {
  mPrefs->DeleteAll();
  Launch(mf::DateTime::FromParts(2026, 12, 31, 20, 0, 0), true);
  EXPECT_EQ(mPrefs->GetInt("Qirvo_365"), 1);
  Launch(mf::DateTime::FromParts(2027, 1, 1, 9, 0, 0), true);
  EXPECT_FALSE(FirstDay());
  EXPECT_EQ(Describe(mFiles->attribution->LastEvents(1).at(0)), "next_day_login{}");
  EXPECT_EQ(QirvoUtilsInner::DayOfYear(mf::DateTime::FromParts(2028, 12, 31)), 366);
  EXPECT_EQ(QirvoUtilsInner::DayOfYear(mf::DateTime::FromParts(2026, 2, 6)), 37);
}

// Every file the run wrote and every log line it made, with every path that handles a
// credential or the ad unit taken: none holds one.
TEST_F(AnalyticsTest, NoCredentialReachesAFileOrTheLog) {
  mf::test::LogCapture log;
  Launch(mf::DateTime::FromParts(2026, 2, 7, 10, 0, 0), true);
  RemoteServiceToolProbe::SetReady(true);
  const QirvoAdInfo ad{0.02, "LocalNet", kRewardVideoUnitId};
  RemoteServiceToolSingleton::Instance()->RecordAdRevenue(&ad, "rv");
  QirvoUtils::InitAttributionFirst();
  QirvoAnalyticsManager::Instance()->InitGameStats();
  ZebSDKManager::Instance()->NotifyGameStart(1);
  ZebSDKManager::Instance()->NotifyGameEnd(1, true);
  mEngine.reset();  // every file closed

  std::string everything;
  for (const std::string& name : mf::test::ListTree(DataDir()))
    if (std::filesystem::is_regular_file(DataDir() / name))
      everything += mf::test::ReadBytes(DataDir() / name) + "\n";
  ASSERT_NE(everything.find("Total_Ads_Revenue"), std::string::npos) << "the run wrote its files";
  for (const auto level : {mf::LogLevel::Info, mf::LogLevel::Warning, mf::LogLevel::Error})
    for (const std::string& line : log.At(level)) everything += line + "\n";
  for (const char* secret : {kRewardVideoUnitId, kRegionalAnalyticsAppKey, kGameAnalyticsGameKey,
                             kGameAnalyticsSecretKey, kAttributionApiKey}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(everything.find(secret), std::string::npos);
  }
}

}  // namespace

namespace {

TEST_F(AnalyticsTest, TheGameAnalyticsServiceHasExactlyOneSceneObject) {
  auto hosts = [this] {
    int count = 0;
    for (mf::GameObject* root : mEngine->GetWorld().Roots())
      count += static_cast<int>(root->GetComponentsInChildren<mf::GameAnalyticsHost>(true).size());
    return count;
  };
  EXPECT_EQ(hosts(), 1);
  mf::test::LogCapture log;
  QirvoAnalyticsManager::Instance()->InitGameStats();
  EXPECT_EQ(hosts(), 1);
  EXPECT_EQ(log.At(mf::LogLevel::Warning).size(), 1u);
  EXPECT_EQ(mFiles->gameStats->StartCount(), 2);
  QirvoAnalyticsManager::Instance()->GetRemoteConfigOnline();
  EXPECT_EQ(log.At(mf::LogLevel::Info).at(0),
            "[QirvoAnalyticsManager] get remote config from online");
}

// The native analytics bridge: nothing on this platform answers, and a native side that fails
// is caught; either way the caller gets the empty answer and the game goes on.
TEST_F(AnalyticsTest, TheNativeBridgeAnswersEmptyWhenTheNativeSideCannot) {
  struct Native : ZQAndroidAnalytics::NativeAnalytics {
    bool fail = false;
    Texts calls;
    void Check() {
      if (fail) throw std::runtime_error("native failure");
    }
    void onEvent(const std::string& pId) override { Check(), calls.push_back(pId); }
    void onEvent(const std::string& pId, const std::string& pValue) override {
      Check(), calls.push_back(pId + "=" + pValue);
    }
    void onEvent(const std::string& pId, const std::map<std::string, std::string>&) override {
      Check(), calls.push_back(pId + "{map}");
    }
    void onEvent(const std::string& pId, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {
      Check(), calls.push_back(pId + "{2}");
    }
    int getInt(const std::string&, int) override { return Check(), 7; }
    std::string getString(const std::string&, const std::string&) override {
      return Check(), "text";
    }
    bool getBool(const std::string&, bool) override { return Check(), true; }
  };
  ZQAndroidAnalytics* bridge = ZQAndroidAnalyticsSingleton::Instance();
  auto ask = [bridge] {
    bridge->OnEvent("a");
    bridge->OnEvent("b", "v");
    bridge->OnEvent("c", std::map<std::string, std::string>{{"k", "v"}});
    bridge->OnEvent("d", "k1", "v1", "k2", "v2");
    return std::to_string(bridge->GetInt("i", 3)) + "|" + bridge->GetString("s", "x") + "|" +
           (bridge->GetBool("b", true) ? "true" : "false");
  };
  mf::test::LogCapture log;
  EXPECT_EQ(ask(), "0||false") << "no native object";
  EXPECT_EQ(log.At(mf::LogLevel::Error).size(), 7u);
  auto native = std::make_shared<Native>();
  bridge->SetNative(native);
  EXPECT_EQ(ask(), "7|text|true");
  EXPECT_EQ(native->calls, (Texts{"a", "b=v", "c{map}", "d{2}"}));
  native->fail = true;
  log.Clear();
  EXPECT_EQ(ask(), "0||false");
  EXPECT_EQ(log.At(mf::LogLevel::Error).size(), 7u);
  EXPECT_NE(log.At(mf::LogLevel::Error)[0].find("native failure"), std::string::npos);
}

}  // namespace
