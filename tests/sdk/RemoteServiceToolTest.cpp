// The remote parameters as the game sees them on its main thread: where each read comes from
// once the service has answered (or not), the log lines and events of every fetch outcome, the
// configuration dump, and an override taking effect as a fetch would.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/PlayerData.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "platform/services/remote/RemoteConfigService.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/ZebParams.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/GameFixture.h"
#include "tests/ui/PanelTestSupport.h"

namespace {

using mf::RemoteConfigService;
using mf::RemoteConfigSettings;
using mf::test::GameTest;
using Lines = std::vector<std::string>;

const mf::DateTime kStart = mf::DateTime::FromParts(2026, 5, 17, 9, 30, 0);

bool HasLine(const Lines& pLines, const std::string& pText) {
  for (const std::string& line : pLines)
    if (line.find(pText) != std::string::npos) return true;
  return false;
}

class RemoteServiceToolTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Prepare();
  }
  // The clock, a recording SDK and the events heard, on the current run.
  void Prepare() {
    mRaised.clear();
    mf::Clock::Set(kStart);
    mRecord = std::make_shared<mf::test::SdkRecord>();
    ZebSDKManager::Instance()->AttachImplementation(
        std::make_unique<mf::test::RecordingSdk>(mRecord));
    mTool = RemoteServiceToolSingleton::Instance();
    mTool->OnInitializeDone.Add([this] { mRaised.push_back("OnInitializeDone"); });
    mTool->OnRemoteConfigSucceed.Add([this] { mRaised.push_back("OnRemoteConfigSucceed"); });
    mTool->OnRemoteConfigFail.Add([this] { mRaised.push_back("OnRemoteConfigFail"); });
  }
  RemoteConfigService& Service() { return RemoteConfigService::Of(*mEngine); }
  template <class F>
  void Configure(F pChange) {
    RemoteConfigSettings settings = Service().Settings();
    pChange(settings);
    Service().SetSettings(settings);
  }
  void WriteOverrides(const std::string& pText) {
    std::ofstream(DataDir() / RemoteConfigService::kOverridesFileName, std::ios::binary) << pText;
  }
  // The start as the facade makes it, then one frame: the service's answers are in by its end.
  void Start() {
    mTool->Initialize();
    Frame();
  }
  // One frame, after the worker has answered what was asked: the frame pass gives up after 5 s,
  // a loaded machine must not make that a failure (nothing here measures time).
  void Frame() {
    Service().WaitUntilSettled(50.0);
    Frames(1);
  }

  std::shared_ptr<mf::test::SdkRecord> mRecord;
  RemoteServiceTool* mTool = nullptr;
  Lines mRaised;
};

struct Outcome {
  const char* name;
  mf::RemoteDependencyStatus dependencies;
  std::optional<std::string> file;
  mf::RemoteFetchAnswer answer;
  bool ready;
  bool remoteReady;  // the defaults are accepted exactly when the service is ready
  int autoMergeOpenLv;
  const char* line;  // a log line of the outcome (info, or the error of the dependencies)
  Lines raised;
  bool warns = false;  // a warning that the file does not parse
};

TEST_F(RemoteServiceToolTest, EveryStartOutcomeSetsTheFlagsLogsAndRaisesAsItShould) {
  using D = mf::RemoteDependencyStatus;
  using A = mf::RemoteFetchAnswer;
  const std::string thirty = R"({"AutoMergeOpenLv": 30})";
  const Outcome outcomes[] = {
      {"dependencies missing",
       D::UnavailableMissing,
       thirty,
       A::Serve,
       false,
       false,
       20,
       "Could not resolve all dependencies: UnavailableMissing",
       {}},
      {"no overrides file",
       D::Available,
       std::nullopt,
       A::Serve,
       true,
       true,
       20,
       "Fetch failed for unknown reason",
       {"OnInitializeDone", "OnRemoteConfigFail"}},
      {"a file that does not parse",
       D::Available,
       "{\"AutoMergeOpenLv\": ",
       A::Serve,
       true,
       true,
       20,
       "Fetch failed for unknown reason",
       {"OnInitializeDone", "OnRemoteConfigFail"},
       true},
      {"a good file",
       D::Available,
       thirty,
       A::Serve,
       true,
       true,
       30,
       "Remote data loaded and ready (last fetch time 2026-05-17 09:30:00).",
       {"OnInitializeDone", "OnRemoteConfigSucceed"}},
      {"throttled",
       D::Available,
       thirty,
       A::Throttle,
       true,
       true,
       20,
       "Fetch throttled until 2026-05-17 10:30:00",
       {"OnInitializeDone", "OnRemoteConfigFail"}},
      {"pending",
       D::Available,
       thirty,
       A::Pending,
       true,
       true,
       20,
       "Latest Fetch call still pending.",
       {"OnInitializeDone", "OnRemoteConfigFail"}},
  };
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(o.name);
    Restart();
    Prepare();
    std::filesystem::remove(DataDir() / RemoteConfigService::kOverridesFileName);
    if (o.file) WriteOverrides(*o.file);
    Configure([&](RemoteConfigSettings& s) {
      s.dependencies = o.dependencies;
      s.fetchAnswer = o.answer;
    });
    mf::test::LogCapture log;
    Start();
    EXPECT_EQ(mTool->IsReady(), o.ready);
    EXPECT_EQ(mTool->IsDefaultConfigReady(), o.ready);
    EXPECT_EQ(mTool->IsRemoteConfigReady(), o.remoteReady);
    EXPECT_EQ(mTool->mIsConfigDone(), o.ready && o.remoteReady);
    EXPECT_EQ(ZebSDKManager::Instance()->GetConfigInt("AutoMergeOpenLv", -1), o.autoMergeOpenLv);
    // SellWarningLevel has no override: the service's defaults answer it as the table would.
    EXPECT_EQ(ZebSDKManager::Instance()->GetConfigInt("SellWarningLevel", -1), 4);
    Lines lines = log.At(o.ready ? mf::LogLevel::Info : mf::LogLevel::Error);
    EXPECT_TRUE(HasLine(lines, o.line)) << o.line;
    EXPECT_EQ(mRaised, o.raised);
    const bool succeeded = o.raised.size() == 2 && o.raised[1] == "OnRemoteConfigSucceed";
    EXPECT_EQ(mRecord->events.size(), succeeded ? 8u : 0u) << "the dump only after a success";
    if (!o.ready) {
      EXPECT_EQ(Service().Info().lastFetchStatus, mf::RemoteFetchStatus::NoFetchYet)
          << "no fetch is made without the dependencies";
    }
    EXPECT_EQ(HasLine(log.At(mf::LogLevel::Warning), "does not parse"), o.warns);
  }
}

TEST_F(RemoteServiceToolTest, ASuccessfulFetchDumpsEveryKeyGameTableFirstThenRaisesSucceed) {
  WriteOverrides(R"({"AutoMergeOpenLv": 30, "UserGroup": "B"})");
  mf::test::LogCapture log;
  Start();
  const Lines expected = {"UserGroup_B",          "AutoMergeOpenLv_30", "AutoMergeAddCount_20",
                          "SellWarningLevel_4",   "NewUserRVCount_6",   "NewUserAdsCount_10",
                          "NewUserPassXLevel_15", "IsShowAuthView_1"};
  EXPECT_EQ(mRecord->events, expected);
  const Lines info = log.At(mf::LogLevel::Info);
  for (const std::string& name : expected) EXPECT_TRUE(HasLine(info, name)) << name;
  EXPECT_EQ(mRaised, (Lines{"OnInitializeDone", "OnRemoteConfigSucceed"}));
}

TEST_F(RemoteServiceToolTest, WhileTheFirstFetchIsHeldReadsStayOnTheTableThenSwitchAtOnce) {
  WriteOverrides(R"({"AutoMergeOpenLv": 30})");
  Configure([](RemoteConfigSettings& s) { s.holdFetches = true; });
  // Right after the start, and while the fetch is in flight, the merged table answers.
  mTool->Initialize();
  EXPECT_EQ(mTool->GetInt("AutoMergeOpenLv"), 20);
  Frame();
  Frames(2);
  EXPECT_TRUE(mTool->IsReady());
  EXPECT_TRUE(mTool->IsDefaultConfigReady());
  EXPECT_FALSE(mTool->IsRemoteConfigReady());
  EXPECT_FALSE(mTool->mIsConfigDone());
  EXPECT_EQ(mTool->GetInt("AutoMergeOpenLv"), 20);
  PlayerData* player = PlayerData::Instance();
  player->SetCurrentLevel(25);
  EXPECT_TRUE(player->IsAutoMergeEnabled());

  ASSERT_EQ(Service().ReleaseHeldFetches(), 1u);
  Frame();
  EXPECT_TRUE(mTool->mIsConfigDone());
  EXPECT_EQ(mTool->GetInt("AutoMergeOpenLv"), 30);
  EXPECT_FALSE(player->IsAutoMergeEnabled()) << "level 25 is no longer above the opening level";
  player->SetCurrentLevel(31);
  EXPECT_TRUE(player->IsAutoMergeEnabled());
}

TEST_F(RemoteServiceToolTest, TypedReadsOfRemoteValues) {
  WriteOverrides(R"({"AutoMergeAddCount": 8589934597, "SellWarningLevel": 2,
                     "IsShowAuthView": 1, "NewUserRVCount": "many", "NewUserAdsCount": 2.5,
                     "UserGroup": "B"})");
  Start();
  ASSERT_TRUE(mTool->mIsConfigDone());
  ZebSDKManager* sdk = ZebSDKManager::Instance();
  EXPECT_EQ(mTool->GetInt("AutoMergeAddCount"), 5) << "a 64-bit value cut to its lower 32 bits";
  EXPECT_FALSE(sdk->GetConfigBool("SellWarningLevel", true)) << "2 is not true: only 1 is";
  EXPECT_TRUE(sdk->GetConfigBool("IsShowAuthView", false));
  EXPECT_EQ(sdk->GetConfigStr("UserGroup", ""), "B");
  EXPECT_DOUBLE_EQ(mTool->GetDouble("NewUserAdsCount"), 2.5);
  EXPECT_TRUE(mTool->GetBool("IsShowAuthView"));
  // A remote text where a number is wanted: an error line and the local default, not 0 or the
  // caller's value.
  mf::test::LogCapture log;
  EXPECT_EQ(sdk->GetConfigInt("NewUserRVCount", -1), 6);
  EXPECT_TRUE(HasLine(log.At(mf::LogLevel::Error), "NewUserRVCount"));
}

TEST_F(RemoteServiceToolTest, AnOverrideTakesEffectAsAFetchWouldAndIsRefusedBeforeTheStart) {
  std::optional<std::string> answer;
  auto write = [&](const std::string& pKey, const std::string& pValue) {
    answer.reset();
    mTool->WriteOverride(pKey, pValue, [&](const std::string& pError) { answer = pError; });
    Frame();
  };
  write("AutoMergeOpenLv", "30");
  ASSERT_TRUE(answer.has_value()) << "refused at once";
  EXPECT_NE(answer->find("not been started"), std::string::npos) << *answer;

  Start();  // no file yet: the first fetch fails
  ASSERT_EQ(mRaised, (Lines{"OnInitializeDone", "OnRemoteConfigFail"}));
  write("AutoMergeOpenLv", "30");
  EXPECT_EQ(answer, "");
  EXPECT_EQ(ZebSDKManager::Instance()->GetConfigInt("AutoMergeOpenLv", -1), 30);
  EXPECT_EQ(mRaised.back(), "OnRemoteConfigSucceed");
  EXPECT_EQ(mRecord->events.size(), 8u) << "the dump of the new values";
  EXPECT_EQ(mRecord->events[1], "AutoMergeOpenLv_30");

  // A broken file a tester left is theirs: nothing written, the values stay.
  WriteOverrides("{oops");
  write("AutoMergeOpenLv", "40");
  ASSERT_TRUE(answer.has_value());
  EXPECT_NE(answer->find("does not parse"), std::string::npos) << *answer;
  EXPECT_EQ(ZebSDKManager::Instance()->GetConfigInt("AutoMergeOpenLv", -1), 30);
}

TEST_F(RemoteServiceToolTest, TheAvailableDependenciesSwitchOnTheMainAnalyticsOnTheMainThread) {
  const std::thread::id main = std::this_thread::get_id();
  Lines asked;
  mTool->DelSetMainUserProperty = [&](const std::string& pName, const std::string& pValue) {
    EXPECT_EQ(std::this_thread::get_id(), main);
    asked.push_back(pName + "=" + pValue);
  };
  mTool->DelSetMainAnalyticsCollection = [&](bool pEnabled) {
    EXPECT_EQ(std::this_thread::get_id(), main);
    asked.push_back(pEnabled ? "collection on" : "collection off");
  };
  Start();
  EXPECT_EQ(asked, (Lines{"ALLOW_AD_PERSONALIZATION_SIGNALS=true", "collection on"}));
  EXPECT_EQ(Service().Settings().dependencies, mf::RemoteDependencyStatus::Available);
  EXPECT_EQ(Service().LogLevel(), mf::RemoteLogLevel::Debug) << "InitDone asks for debug logs";
}

// Without hooks of a test's own, the switches reach the run's main analytics service.
TEST_F(RemoteServiceToolTest, WithoutHooksTheMainAnalyticsServiceGetsThePropertyAndCollection) {
  mf::AnalyticsFiles* files = mf::AnalyticsFiles::Find(*mEngine);
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->main->Setting("ALLOW_AD_PERSONALIZATION_SIGNALS"), "");
  Start();
  EXPECT_EQ(files->main->Setting("ALLOW_AD_PERSONALIZATION_SIGNALS"), "true");
  EXPECT_EQ(files->main->Setting("collection"), "true");
}

TEST_F(RemoteServiceToolTest, ASecondInitializeStartsNothingMore) {
  Start();
  mf::test::LogCapture log;
  mTool->Initialize();
  Frame();
  EXPECT_EQ(mRaised, (Lines{"OnInitializeDone", "OnRemoteConfigFail"}));
  EXPECT_TRUE(HasLine(log.At(mf::LogLevel::Info), "started already"));
}

}  // namespace
