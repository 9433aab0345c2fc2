// The remote-configuration stand-in: every way a fetch can end, the held (slow) fetch, the
// override writes, the hand-over from its worker to the main thread, and its stop.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/services/remote/RemoteConfigService.h"
#include "platform/storage/AtomicFile.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

const DateTime kRequest = DateTime::FromParts(2026, 5, 17, 9, 30, 0);
// How long a test waits for the worker before it calls the service stuck: far beyond any
// answer's time, so a loaded machine never fails a test (nothing here measures time).
constexpr double kPatience = 50.0;

std::string ReadText(const std::filesystem::path& pFile) {
  std::string text, error;
  EXPECT_EQ(ReadWholeFile(pFile, text, &error), ReadStatus::Ok) << error;
  return text;
}

void WriteText(const std::filesystem::path& pFile, const std::string& pText) {
  std::ofstream(pFile, std::ios::binary) << pText;
}

// A service of its own (no engine), its overrides in a scratch folder, 20 as the default of
// AutoMergeOpenLv. The test's thread plays the main thread.
class RemoteConfigServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFile = mDir.Path() / RemoteConfigService::kOverridesFileName;
    Configure([](RemoteConfigSettings&) {});
    mService.SetDefaultsAsync({{"AutoMergeOpenLv", "20"}, {"UserGroup", "Default"}}, nullptr);
    ASSERT_TRUE(mService.WaitUntilSettled(kPatience));
  }
  template <class F>
  void Configure(F pChange) {
    RemoteConfigSettings settings;
    settings.overridesFile = mFile;
    pChange(settings);
    mService.SetSettings(settings);
  }
  // One fetch, waited for; whether it activated, or nullopt when its completion never ran.
  std::optional<bool> Fetch() {
    std::optional<bool> activated;
    mService.FetchAndActivateAsync(kRequest, [&](bool pActivated) { activated = pActivated; });
    EXPECT_TRUE(mService.WaitUntilSettled(kPatience));
    return activated;
  }

  test::TempDir mDir;
  std::filesystem::path mFile;
  RemoteConfigService mService;
};

struct FetchCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: no file
  RemoteFetchAnswer answer;
  RemoteFetchStatus status;
  RemoteFailureReason reason;
  bool activated;
  const char* autoMergeOpenLv;  // as read after the fetch
  RemoteValueSource source;
  const char* warning;  // a piece of the one warning expected, or "" for none
};

TEST_F(RemoteConfigServiceTest, EveryFetchOutcomeSetsItsStatusAndWhatIsRead) {
  using S = RemoteFetchStatus;
  using R = RemoteFailureReason;
  using V = RemoteValueSource;
  const std::string good = R"({"AutoMergeOpenLv": 30, "UserGroup": "B"})";
  const FetchCase cases[] = {
      {"missing file", std::nullopt, RemoteFetchAnswer::Serve, S::Failure, R::Error, false, "20",
       V::Default, ""},
      {"not JSON", "{\"AutoMergeOpenLv\": 3", RemoteFetchAnswer::Serve, S::Failure, R::Error, false,
       "20", V::Default, "does not parse"},
      {"not an object", "[30]", RemoteFetchAnswer::Serve, S::Failure, R::Error, false, "20",
       V::Default, "does not parse"},
      {"a member of no kind", R"({"AutoMergeOpenLv": [30]})", RemoteFetchAnswer::Serve, S::Failure,
       R::Error, false, "20", V::Default, "is an array"},
      {"good file", good, RemoteFetchAnswer::Serve, S::Success, R::None, true, "30", V::Remote, ""},
      {"throttled", good, RemoteFetchAnswer::Throttle, S::Failure, R::Throttled, false, "20",
       V::Default, ""},
      {"pending", good, RemoteFetchAnswer::Pending, S::Pending, R::None, false, "20", V::Default,
       ""},
  };
  for (const FetchCase& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteConfigService service;
    RemoteConfigSettings settings;
    settings.overridesFile = mFile;
    settings.fetchAnswer = c.answer;
    service.SetSettings(settings);
    std::filesystem::remove(mFile);
    if (c.file) WriteText(mFile, *c.file);
    service.SetDefaultsAsync({{"AutoMergeOpenLv", "20"}}, nullptr);
    EXPECT_EQ(service.Info().lastFetchStatus, S::NoFetchYet);

    test::LogCapture log;
    std::optional<bool> activated;
    service.FetchAndActivateAsync(kRequest, [&](bool pActivated) { activated = pActivated; });
    ASSERT_TRUE(service.WaitUntilSettled(kPatience));
    ASSERT_TRUE(activated.has_value()) << "every answered fetch completes";
    EXPECT_EQ(*activated, c.activated);
    const RemoteFetchInfo info = service.Info();
    EXPECT_EQ(info.lastFetchStatus, c.status);
    EXPECT_EQ(info.lastFetchFailureReason, c.reason);
    EXPECT_EQ(info.fetchTime, c.activated ? kRequest : DateTime());
    if (c.reason == R::Throttled) {
      EXPECT_EQ(info.throttledEndTime, kRequest.AddSeconds(3600));
    }
    const RemoteConfigValue value = service.GetValue("AutoMergeOpenLv");
    EXPECT_EQ(value.text, c.autoMergeOpenLv);
    EXPECT_EQ(value.source, c.source);
    const auto warnings = log.At(LogLevel::Warning);
    if (*c.warning == '\0') {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    } else {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find("remote.json"), std::string::npos) << "names the file";
    }
  }
}

TEST_F(RemoteConfigServiceTest, AFailedFetchKeepsTheValuesAnEarlierOneActivated) {
  WriteText(mFile, R"({"AutoMergeOpenLv": 30})");
  ASSERT_EQ(Fetch(), true);
  for (const char* broken : {"{", ""}) {
    SCOPED_TRACE(broken);
    if (*broken == '\0')
      std::filesystem::remove(mFile);
    else
      WriteText(mFile, broken);
    EXPECT_EQ(Fetch(), false);
    EXPECT_EQ(mService.Info().lastFetchStatus, RemoteFetchStatus::Failure);
    EXPECT_EQ(mService.GetValue("AutoMergeOpenLv").text, "30");
    EXPECT_EQ(mService.Info().fetchTime, kRequest) << "the last successful fetch's time";
  }
  // A key the defaults do not have and no fetch brought: empty, neither remote nor default.
  const RemoteConfigValue none = mService.GetValue("NoSuchKey");
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.source, RemoteValueSource::Static);
}

TEST_F(RemoteConfigServiceTest, AHeldFetchIsPendingUntilLetGoThenAnsweredAsTheSettingsSayThen) {
  WriteText(mFile, R"({"AutoMergeOpenLv": 31})");
  Configure([](RemoteConfigSettings& s) { s.holdFetches = true; });
  std::optional<bool> activated;
  mService.FetchAndActivateAsync(kRequest, [&](bool pActivated) { activated = pActivated; });
  ASSERT_TRUE(mService.WaitUntilSettled(kPatience))
      << "a held fetch does not keep the frame waiting";
  EXPECT_FALSE(activated.has_value());
  EXPECT_EQ(mService.HeldFetchCount(), 1u);
  EXPECT_EQ(mService.Info().lastFetchStatus, RemoteFetchStatus::Pending);
  EXPECT_EQ(mService.GetValue("AutoMergeOpenLv").text, "20");

  // Let go, it reads the file as it is then: the answer of the moment, not of the request.
  WriteText(mFile, R"({"AutoMergeOpenLv": 32})");
  EXPECT_EQ(mService.ReleaseHeldFetches(), 1u);
  ASSERT_TRUE(mService.WaitUntilSettled(kPatience));
  EXPECT_EQ(activated, true);
  EXPECT_EQ(mService.HeldFetchCount(), 0u);
  EXPECT_EQ(mService.GetValue("AutoMergeOpenLv").text, "32");
  EXPECT_EQ(mService.ReleaseHeldFetches(), 0u);
}

TEST_F(RemoteConfigServiceTest, AnOverrideKeepsTheFilesOtherMembersAndIsFetchedAtOnce) {
  // No file yet: the override makes one.
  std::vector<std::string> written;
  std::optional<bool> activated;
  auto write = [&](const std::string& pKey, const std::string& pValue) {
    activated.reset();
    mService.WriteOverrideAsync(
        pKey, pValue, kRequest, [&](const std::string& pError) { written.push_back(pError); },
        [&](bool pActivated) { activated = pActivated; });
    ASSERT_TRUE(mService.WaitUntilSettled(kPatience));
  };
  write("AutoMergeOpenLv", "30");
  EXPECT_EQ(written, std::vector<std::string>{""});
  EXPECT_EQ(activated, true);
  EXPECT_EQ(mService.GetValue("AutoMergeOpenLv").text, "30");
  write("UserGroup", "B");
  EXPECT_EQ(mService.GetValue("AutoMergeOpenLv").text, "30") << "the first override stays";
  EXPECT_EQ(mService.GetValue("UserGroup").text, "B");
  std::map<std::string, std::string> values;
  ASSERT_EQ(RemoteConfigService::ParseOverrides(ReadText(mFile), values), "");
  EXPECT_EQ(values,
            (std::map<std::string, std::string>{{"AutoMergeOpenLv", "30"}, {"UserGroup", "B"}}));
  for (const auto& entry : std::filesystem::directory_iterator(mDir.Path()))
    EXPECT_FALSE(IsTemporaryFileName(entry.path().filename().string())) << "no scratch file left";
}

TEST_F(RemoteConfigServiceTest, AnOverrideOntoAFileThatDoesNotParseLeavesItAndFetchesNothing) {
  const std::string broken = "{\"AutoMergeOpenLv\": 30,";
  WriteText(mFile, broken);
  std::string error = "not called";
  bool fetched = false;
  test::LogCapture log;
  mService.WriteOverrideAsync(
      "AutoMergeOpenLv", "40", kRequest, [&](const std::string& pError) { error = pError; },
      [&](bool) { fetched = true; });
  ASSERT_TRUE(mService.WaitUntilSettled(kPatience));
  EXPECT_NE(error.find("does not parse"), std::string::npos) << error;
  EXPECT_FALSE(fetched);
  EXPECT_EQ(ReadText(mFile), broken) << "a hand-written file is not replaced";
  EXPECT_EQ(mService.Info().lastFetchStatus, RemoteFetchStatus::NoFetchYet);
}

TEST_F(RemoteConfigServiceTest, CompletionsRunOnTheWorkerAndPostedWorkOnTheCallersThread) {
  const std::thread::id main = std::this_thread::get_id();
  std::thread::id completion;
  std::vector<std::thread::id> delivered;
  // Plain data written by the worker, read here after the hand-over: the service's lock orders
  // the two (the thread sanitizer checks it in its build).
  int seenByWorker = 0;
  mService.CheckAndFixDependenciesAsync([&](RemoteDependencyStatus pStatus) {
    completion = std::this_thread::get_id();
    seenByWorker = pStatus == RemoteDependencyStatus::Available ? 1 : 2;
    mService.PostToMainThread([&] { delivered.push_back(std::this_thread::get_id()); });
  });
  ASSERT_TRUE(mService.WaitUntilSettled(kPatience));
  EXPECT_TRUE(delivered.empty()) << "posted work waits for the main thread's delivery";
  EXPECT_EQ(mService.DeliverToMainThread(), 1u);
  EXPECT_EQ(seenByWorker, 1);
  EXPECT_NE(completion, main);
  EXPECT_EQ(delivered, std::vector<std::thread::id>{main});
  EXPECT_EQ(mService.DeliverToMainThread(), 0u) << "delivered once";
}

TEST_F(RemoteConfigServiceTest, TheDependencyCheckAnswersWithItsSetting) {
  for (RemoteDependencyStatus status :
       {RemoteDependencyStatus::Available, RemoteDependencyStatus::UnavailableMissing}) {
    Configure([&](RemoteConfigSettings& s) { s.dependencies = status; });
    std::optional<RemoteDependencyStatus> seen;
    mService.CheckAndFixDependenciesAsync([&](RemoteDependencyStatus pStatus) { seen = pStatus; });
    ASSERT_TRUE(mService.WaitUntilSettled(kPatience));
    EXPECT_EQ(seen, status);
  }
  EXPECT_STREQ(ToString(RemoteDependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST_F(RemoteConfigServiceTest, AStopDropsWhatIsHeldQueuedOrUndeliveredAndJoinsTheWorker) {
  Configure([](RemoteConfigSettings& s) { s.holdFetches = true; });
  std::atomic<int> completions{0};
  int delivered = 0;
  mService.FetchAndActivateAsync(kRequest, [&](bool) { ++completions; });
  mService.PostToMainThread([&] { ++delivered; });
  ASSERT_TRUE(mService.WaitUntilSettled(kPatience));
  ASSERT_EQ(mService.HeldFetchCount(), 1u);
  EXPECT_TRUE(mService.IsWorkerRunning());

  mService.Shutdown();
  EXPECT_FALSE(mService.IsWorkerRunning());
  EXPECT_EQ(mService.ReleaseHeldFetches(), 0u);
  EXPECT_EQ(mService.DeliverToMainThread(), 0u);
  mService.FetchAndActivateAsync(kRequest, [&](bool) { ++completions; });
  mService.PostToMainThread([&] { ++delivered; });
  EXPECT_TRUE(mService.WaitUntilSettled(kPatience))
      << "a stopped service does not keep anyone waiting";
  EXPECT_EQ(mService.DeliverToMainThread(), 0u);
  EXPECT_FALSE(mService.IsWorkerRunning()) << "a request after the stop starts no thread";
  EXPECT_EQ(completions.load(), 0);
  EXPECT_EQ(delivered, 0);
  mService.Shutdown();  // twice is harmless
}

TEST(RemoteConfigValueTest, ReadsAsTheServiceKindDoes) {
  struct Case {
    const char* text;
    std::optional<int64_t> asLong;
    std::optional<bool> asBool;
  };
  const Case cases[] = {
      {"30", 30, std::nullopt},
      {"1", 1, true},
      {"0", 0, false},
      {"2", 2, std::nullopt},
      {"TRUE", std::nullopt, true},
      {"off", std::nullopt, false},
      {"", std::nullopt, std::nullopt},
      {"8589934593", 8589934593LL, std::nullopt},
      {"2.5", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RemoteConfigValue value{c.text, RemoteValueSource::Remote};
    EXPECT_EQ(value.AsLong(), c.asLong);
    EXPECT_EQ(value.AsBool(), c.asBool);
  }
  EXPECT_EQ((RemoteConfigValue{"2.5", RemoteValueSource::Remote}.AsDouble()), 2.5);
}

TEST(RemoteConfigOverridesTest, NumbersAndSwitchesReadAsTheirText) {
  std::map<std::string, std::string> values;
  ASSERT_EQ(RemoteConfigService::ParseOverrides(
                R"({"a": 30, "b": 2.5, "c": true, "d": "x", "e": -1})", values),
            "");
  EXPECT_EQ(values, (std::map<std::string, std::string>{
                        {"a", "30"}, {"b", "2.5"}, {"c", "true"}, {"d", "x"}, {"e", "-1"}}));
  EXPECT_NE(RemoteConfigService::ParseOverrides(R"({"a": null})", values), "");
  EXPECT_TRUE(values.empty()) << "nothing of a file that does not parse is kept";
}

// Installed on an engine, the service's answers arrive within the frame that asked, and the
// engine's end stops its thread.
using RemoteConfigEngineTest = test::EngineTest;

TEST_F(RemoteConfigEngineTest, TheFramePassDeliversTheAnswersOfTheFrameAndTheEngineJoinsIt) {
  RemoteConfigService& service = RemoteConfigService::Of(engine());
  std::shared_ptr<RemoteConfigService> shared = RemoteConfigService::SharedOf(engine());
  EXPECT_EQ(shared.get(), &service);
  int delivered = 0;
  service.CheckAndFixDependenciesAsync(
      [&](RemoteDependencyStatus) { service.PostToMainThread([&] { ++delivered; }); });
  EXPECT_EQ(delivered, 0) << "nothing runs on the main thread before the frame's pass";
  service.WaitUntilSettled(kPatience);
  EXPECT_EQ(delivered, 0);
  Frames(1);
  EXPECT_EQ(delivered, 1);
  EXPECT_TRUE(service.IsWorkerRunning());
  mEngine.reset();
  EXPECT_FALSE(shared->IsWorkerRunning()) << "no thread outlives the engine";
}

}  // namespace
}  // namespace mf
