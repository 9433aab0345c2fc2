// The SDK facade: every operation reaches the implementation unchanged and hands back its
// result; the no-advertisements switch, the remote-parameter reads and the initialisation are
// the facade's own; with no implementation a rewarded request fails into the no-ads tip.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/AdsUtils.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/SdkBuildSettings.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/GameFixture.h"

namespace {

using Qirvo::AppChannel;
using Qirvo::TrackingEventType;
using Calls = std::vector<std::string>;

// Records each call as text and answers with what the test set.
class FakeSdk : public Qirvo::IZebSDK {
 public:
  // Each override adds exactly one entry, in call order. Comparing the whole vector therefore also
  // catches an operation forwarded twice or an extra call beside it.
  Calls calls;
  AppChannel channel = AppChannel::GooglePlay;
  bool ready = true;
  // The opposite of what the facade answers with no implementation attached, so a result that did
  // not come from the fake shows up.
  bool gameEndResult = false;
  // The callbacks are stored, not run, so a test decides when and how often each fires. They stay
  // empty until the matching call reaches the fake, and calling an empty std::function throws.
  // Tests hand over lambdas that refer to their own locals, so they must fire before the test body
  // ends.
  std::function<void(bool)> rewardCallback;
  std::function<void()> failedCallback;
  std::function<void(bool)> focusAction;

  void InitSDK(const std::function<void()>& _initCallback) override {
    calls.push_back("InitSDK");
    // Unlike the other callbacks this one runs at once, as an implementation that finishes its
    // initialisation immediately would do. A null callback is skipped.
    if (_initCallback) _initCallback();
  }
  void SetGameFocusListener(const std::function<void(bool)>& _gameFocusAction) override {
    calls.push_back("SetGameFocusListener");
    focusAction = _gameFocusAction;
  }
  AppChannel GetChannel() override {
    calls.push_back("GetChannel");
    return channel;
  }
  void PlayRewardAd(const std::string& _adPos, const std::function<void(bool)>& _rewardCallback,
                    const std::function<void()>& _playFailedCallback) override {
    calls.push_back("PlayRewardAd(" + _adPos + ")");
    rewardCallback = _rewardCallback;
    failedCallback = _playFailedCallback;
  }
  bool IsReadyRewardAd() override {
    calls.push_back("IsReadyRewardAd");
    return ready;
  }
  void LogEvent(const std::string& _eventSort) override {
    calls.push_back("LogEvent(" + _eventSort + ")");
  }
  void LogEvent(const std::string& _eventSort, const std::string& _key,
                const std::string& _value) override {
    calls.push_back("LogEvent(" + _eventSort + "," + _key + "," + _value + ")");
  }
  void LogEvent(const std::string& _eventSort, const std::string& _key01,
                const std::string& _value01, const std::string& _key02,
                const std::string& _value02) override {
    calls.push_back("LogEvent(" + _eventSort + "," + _key01 + "," + _value01 + "," + _key02 + "," +
                    _value02 + ")");
  }
  void LogEvent(const std::string& _eventSort,
                const std::map<std::string, std::string>& _eventDic) override {
    std::string pairs;
    // std::map walks its keys in sorted order, so the text does not depend on how the caller
    // listed the pairs. The keys a and b with values 1 and nothing give a=1;b=; inside the braces,
    // which also set this overload apart from the ones with separate arguments.
    for (const auto& [k, v] : _eventDic) pairs += k + "=" + v + ";";
    calls.push_back("LogEvent(" + _eventSort + ",{" + pairs + "})");
  }
  void NotifyGameStart(int _level) override {
    // The words int and text tell the two overloads apart; without them level 7 as a number and as
    // a string would leave the same record.
    calls.push_back("NotifyGameStart(int " + std::to_string(_level) + ")");
  }
  void NotifyGameStart(const std::string& _level) override {
    calls.push_back("NotifyGameStart(text " + _level + ")");
  }
  bool NotifyGameEnd(int _level, bool _win) override {
    calls.push_back("NotifyGameEnd(int " + std::to_string(_level) + "," + (_win ? "win" : "lose") +
                    ")");
    return gameEndResult;
  }
  bool NotifyGameEnd(const std::string& _level, bool _win) override {
    calls.push_back("NotifyGameEnd(text " + _level + "," + (_win ? "win" : "lose") + ")");
    return gameEndResult;
  }
  void LogRewardAdBtnShow(const std::string& _pos) override {
    calls.push_back("LogRewardAdBtnShow(" + _pos + ")");
  }
  void LogTrackingEvent(TrackingEventType _eventType) override {
    calls.push_back(std::string("LogTrackingEvent(") + Qirvo::ToString(_eventType) + ")");
  }
  std::string GetConfigStr(const std::string& _key, const std::string&) override {
    calls.push_back("GetConfigStr(" + _key + ")");
    // Neither this text nor the -1 below is a value the tests expect from a config read. A read
    // that wrongly reached the fake would show in the answer as well as in the calls.
    return "from the implementation";
  }
  int GetConfigInt(const std::string& _key, int) override {
    calls.push_back("GetConfigInt(" + _key + ")");
    return -1;
  }
  bool GetConfigBool(const std::string& _key, bool) override {
    calls.push_back("GetConfigBool(" + _key + ")");
    return true;
  }
  void Review() override { calls.push_back("Review"); }
  void OpenPrivacyURL() override { calls.push_back("OpenPrivacyURL"); }
  void OpenUserTermURL() override { calls.push_back("OpenUserTermURL"); }
  void OpenMoreGame() override { calls.push_back("OpenMoreGame"); }
  void OpenUrlByBrowser(const std::string& _url) override {
    calls.push_back("OpenUrlByBrowser(" + _url + ")");
  }
  void Shake(int _shakeType, float _intensity) override {
    // std::to_string writes a float with six decimals, so an intensity of 0.5 is recorded as
    // 0.500000.
    calls.push_back("Shake(" + std::to_string(_shakeType) + "," + std::to_string(_intensity) + ")");
  }
};

class ZebSDKManagerTest : public mf::test::GameTest {
 protected:
  // Attaches a fresh fake; the facade owns it, the test watches it through the pointer.
  FakeSdk& Attach() {
    auto fake = std::make_unique<FakeSdk>();
    // Must be taken before the move, which leaves the unique_ptr null. The object itself stays
    // where it is, so the reference holds for as long as the facade keeps this implementation.
    FakeSdk& ref = *fake;
    ZebSDKManager::Instance()->AttachImplementation(std::move(fake));
    return ref;
  }
};

TEST_F(ZebSDKManagerTest, EveryForwardedOperationReachesTheImplementationUnchanged) {
  FakeSdk& fake = Attach();
  ZebSDKManager& sdk = *ZebSDKManager::Instance();
  struct Row {
    // Building the table runs nothing. Each row's call is made later in the loop, against the
    // facade captured by reference.
    std::function<void()> call;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {[&] { sdk.SetGameFocusListener([](bool) {}); }, "SetGameFocusListener"},
      {[&] { sdk.GetChannel(); }, "GetChannel"},
      {[&] {
         sdk.PlayRewardAd(
             "Get_Human", [](bool) {}, [] {});
       },
       "PlayRewardAd(Get_Human)"},
      {[&] { sdk.IsReadyRewardAd(); }, "IsReadyRewardAd"},
      {[&] { sdk.LogEvent("Click_Handbook"); }, "LogEvent(Click_Handbook)"},
      {[&] { sdk.LogEvent("Level_Enter", "stage_level", "3"); },
       "LogEvent(Level_Enter,stage_level,3)"},
      {[&] { sdk.LogEvent("e", "k1", "v1", "k2", "v2"); }, "LogEvent(e,k1,v1,k2,v2)"},
      {[&] {
         sdk.LogEvent("e", {{"a", "1"}, {"b", ""}});
       },
       "LogEvent(e,{a=1;b=;})"},
      // Empty names and values go through as they are: dropping them is the analytics' rule.
      {[&] { sdk.LogEvent("", "", ""); }, "LogEvent(,,)"},
      {[&] { sdk.NotifyGameStart(7); }, "NotifyGameStart(int 7)"},
      {[&] { sdk.NotifyGameStart(std::string("7")); }, "NotifyGameStart(text 7)"},
      {[&] { sdk.NotifyGameEnd(7, true); }, "NotifyGameEnd(int 7,win)"},
      {[&] { sdk.NotifyGameEnd(std::string("8"), false); }, "NotifyGameEnd(text 8,lose)"},
      {[&] { sdk.LogRewardAdBtnShow("Get_Coin"); }, "LogRewardAdBtnShow(Get_Coin)"},
      {[&] { sdk.LogTrackingEvent(TrackingEventType::FirstOperateGame); },
       "LogTrackingEvent(FirstOperateGame)"},
      {[&] { sdk.Review(); }, "Review"},
      {[&] { sdk.OpenPrivacyURL(); }, "OpenPrivacyURL"},
      {[&] { sdk.OpenUserTermURL(); }, "OpenUserTermURL"},
      {[&] { sdk.OpenMoreGame(); }, "OpenMoreGame"},
      {[&] { sdk.OpenUrlByBrowser("https://a.example/x?y=1"); },
       "OpenUrlByBrowser(https://a.example/x?y=1)"},
      {[&] { sdk.Shake(2, 0.5f); }, "Shake(2,0.500000)"},
  };
  for (const Row& row : rows) {
    // Cleared for every row, so the comparison below sees the entries of one operation only.
    fake.calls.clear();
    row.call();
    EXPECT_EQ(fake.calls, Calls{row.expected});
  }
}

TEST_F(ZebSDKManagerTest, ResultsAndCallbacksComeFromTheImplementation) {
  FakeSdk& fake = Attach();
  ZebSDKManager& sdk = *ZebSDKManager::Instance();
  // Neither the fake's preset channel nor the None given without an implementation, so this answer
  // can only have come from the value just set.
  fake.channel = AppChannel::HW007;
  EXPECT_EQ(sdk.GetChannel(), AppChannel::HW007);
  // The flag is turned off and on again to show that the facade asks each time and does not keep
  // an earlier answer.
  fake.ready = false;
  EXPECT_FALSE(sdk.IsReadyRewardAd());
  fake.ready = true;
  EXPECT_TRUE(sdk.IsReadyRewardAd());
  // The review prompt was raised: NotifyGameEnd says false, in both forms.
  fake.gameEndResult = false;
  EXPECT_FALSE(sdk.NotifyGameEnd(3, true));
  EXPECT_FALSE(sdk.NotifyGameEnd(std::string("3"), true));
  fake.gameEndResult = true;
  // A lost level with a true result, after won levels with false ones: the answer follows the
  // implementation and not the win flag.
  EXPECT_TRUE(sdk.NotifyGameEnd(3, false));

  // The callbacks handed over are the caller's own.
  std::vector<std::string> seen;
  sdk.SetGameFocusListener([&](bool pFocus) { seen.push_back(pFocus ? "focus" : "blur"); });
  sdk.PlayRewardAd(
      "Get_Monster", [&](bool pResult) { seen.push_back(pResult ? "reward" : "no reward"); },
      [&] { seen.push_back("failed"); });
  // Each callback is fired by hand with a known argument. False must arrive as blur and true as
  // reward, so the values pass through unchanged.
  fake.focusAction(false);
  fake.rewardCallback(true);
  fake.failedCallback();
  EXPECT_EQ(seen, (std::vector<std::string>{"blur", "reward", "failed"}));
}

// With the switch on, the facade answers by itself, although an implementation is attached. The
// fake's empty call list proves it, both for direct requests and for those made through AdsUtils.
TEST_F(ZebSDKManagerTest, NoAllAdGrantsTheRewardAtOnceWithoutTheImplementation) {
  FakeSdk& fake = Attach();
  ZebSDKManager& sdk = *ZebSDKManager::Instance();
  sdk.IsNoAllAD = true;
  std::vector<std::string> seen;
  sdk.PlayRewardAd(
      "Get_AutoMerge", [&](bool pResult) { seen.push_back(pResult ? "reward" : "no reward"); },
      [&] { seen.push_back("failed"); });
  EXPECT_EQ(seen, std::vector<std::string>{"reward"}) << "granted before PlayRewardAd returns";
  EXPECT_TRUE(fake.calls.empty());
  // A null reward action is skipped, still without reaching the implementation.
  sdk.PlayRewardAd("Get_Human", nullptr, [&] { seen.push_back("failed"); });
  // Still 1: with no reward action to run, the failure action is not called in its place.
  EXPECT_EQ(seen.size(), 1u);
  // Through the game's wrapper too.
  int granted = 0;
  AdsUtils::PlayReward("Get_Coin", [&] { ++granted; });
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(fake.calls.empty());
  // Switched back, requests go to the ad layer again.
  sdk.IsNoAllAD = false;
  AdsUtils::PlayReward("Get_Coin", [&] { ++granted; });
  // The earlier requests left no trace in the fake, so this one entry is the first request made
  // after the switch went off. The grant count stays at 1 because the fake holds the callback
  // without running it.
  EXPECT_EQ(fake.calls, Calls{"PlayRewardAd(Get_Coin)"});
  EXPECT_EQ(granted, 1) << "nothing is granted until the ad layer says so";
}

TEST_F(ZebSDKManagerTest, TheFacadeIsCreatedWithTheSdkImplementationAttached) {
  EXPECT_TRUE(ZebSDKManager::Instance()->HasImplementation());
}

TEST_F(ZebSDKManagerTest, WithNoImplementationARewardedRequestFailsIntoTheNoAdsTip) {
  ZebSDKManager& sdk = *ZebSDKManager::Instance();
  sdk.AttachImplementation(nullptr);
  ASSERT_FALSE(sdk.HasImplementation());
  std::vector<std::string> seen;
  sdk.PlayRewardAd(
      "Get_Human", [&](bool) { seen.push_back("reward"); }, [&] { seen.push_back("failed"); });
  EXPECT_EQ(seen, std::vector<std::string>{"failed"});

  int tips = 0, granted = 0;
  AdsUtils::SetNoAdsHandler([&] { ++tips; });
  AdsUtils::PlayReward("Get_Monster", [&] { ++granted; });
  EXPECT_EQ(tips, 1);
  EXPECT_EQ(granted, 0);
  // Without a handler installed, the failure is quiet (and still grants nothing).
  AdsUtils::SetNoAdsHandler(nullptr);
  AdsUtils::PlayReward("Get_Monster", [&] { ++granted; });
  EXPECT_EQ(granted, 0);

  // The rest of the layer's answers with nothing to talk to.
  EXPECT_EQ(sdk.GetChannel(), AppChannel::None);
  EXPECT_FALSE(sdk.IsReadyRewardAd());
  EXPECT_TRUE(sdk.NotifyGameEnd(1, true));
  EXPECT_TRUE(sdk.NotifyGameEnd(std::string("1"), false));
}

TEST_F(ZebSDKManagerTest, WithNoImplementationTheNativeCallsAreMadeByTheFacade) {
  ZebSDKManager& sdk = *ZebSDKManager::Instance();
  sdk.AttachImplementation(nullptr);
  ASSERT_FALSE(sdk.HasImplementation());
  mf::HeadlessDevices& devices = mf::test::Recorders();
  sdk.OpenPrivacyURL();
  sdk.OpenUserTermURL();
  sdk.OpenUrlByBrowser("https://a.example/x?y=1");
  sdk.OpenUrlByBrowser("file:///etc/passwd");
  sdk.OpenMoreGame();
  sdk.Shake(2, 1.0f);
  const auto& opened = devices.addresses->Opened();
  EXPECT_EQ(
      std::vector<std::string>(opened.begin(), opened.end()),
      (std::vector<std::string>{kPrivacyPolicyUrl, kPrivacyPolicyUrl, "https://a.example/x?y=1"}))
      << "both policy links open the privacy page; only http and https addresses open";
  EXPECT_TRUE(devices.haptics->Vibrations().empty()) << "the layer's shake does nothing";
  EXPECT_EQ(devices.review->Shown(), 0);
  sdk.Review();
  EXPECT_EQ(devices.review->Shown(), 1);
  // Attached, the implementation makes them instead.
  FakeSdk& fake = Attach();
  sdk.OpenPrivacyURL();
  sdk.Review();
  EXPECT_EQ(fake.calls, (Calls{"OpenPrivacyURL", "Review"}));
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_EQ(devices.review->Shown(), 1);
}

TEST_F(ZebSDKManagerTest, AdsUtilsRewardRunsOnEveryRewardAnswerAndTheTipOnFailure) {
  FakeSdk& fake = Attach();
  int tips = 0, granted = 0;
  AdsUtils::SetNoAdsHandler([&] { ++tips; });
  AdsUtils::PlayReward("Get_Human", [&] { ++granted; });
  // The ad layer calls the reward action only for an earned reward, whatever flag it passes.
  fake.rewardCallback(false);
  fake.rewardCallback(true);
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(tips, 0);
  // The failure path shows the tip and leaves the grants at 2.
  fake.failedCallback();
  EXPECT_EQ(tips, 1);
  EXPECT_EQ(granted, 2);
}

TEST_F(ZebSDKManagerTest, ConfigReadsIgnoreTheDefaultAndNeverReachTheImplementation) {
  FakeSdk& fake = Attach();
  ZebSDKManager& sdk = *ZebSDKManager::Instance();
  // The defaults passed, 99 here and 0 in the next read, differ from the expected 20, so a read
  // that fell back to its default would fail.
  EXPECT_EQ(sdk.GetConfigInt("AutoMergeOpenLv", 99), 20);
  EXPECT_EQ(sdk.GetConfigInt("AutoMergeAddCount", 0), 20);
  EXPECT_EQ(sdk.GetConfigStr("UserGroup", "other"), "Default");
  EXPECT_TRUE(sdk.GetConfigBool("IsShowAuthView", false));
  EXPECT_FALSE(sdk.GetConfigBool("NewUserAdsCount", true)) << "10 is not 1";
  // An implementation is attached and would have answered, yet none of the five reads asked it.
  EXPECT_TRUE(fake.calls.empty());
}

TEST_F(ZebSDKManagerTest, InitSdkRunsTheCallbackBeforeReturningThenCountsTheLogin) {
  mPrefs->SetInt("mLoginCount", 4);
  // A value no login count takes, so a callback that never ran cannot pass for one that read the
  // store.
  int seenCount = -1;
  bool returned = false;
  // Traces the order through the stored count: it starts at 4, the callback still reads 4, and
  // after the return it is 5. A callback deferred until later would leave seenCount at -1.
  ZebSDKManager::Instance()->InitSDK([&] {
    EXPECT_FALSE(returned);
    seenCount = mPrefs->GetInt("mLoginCount");
  });
  returned = true;
  EXPECT_EQ(seenCount, 4) << "the callback runs before the login is counted";
  EXPECT_EQ(mPrefs->GetInt("mLoginCount"), 5);
  EXPECT_FALSE(mPrefs->HasKey("Qirvo_mLoginCount")) << "the login counter has no prefix";
  EXPECT_TRUE(RemoteServiceToolSingleton::Instance()->IsInitialized());
}

// The login counter stops at the largest int instead of wrapping round to a negative count.
TEST_F(ZebSDKManagerTest, TheLoginCountStaysAtTheLargestInt) {
  for (int before : {2147483646, 2147483647}) {
    mPrefs->SetInt("mLoginCount", before);
    ZebSDKManager::Instance()->InitSDK(nullptr);
    EXPECT_EQ(mPrefs->GetInt("mLoginCount"), 2147483647) << "from " << before;
  }
}

TEST_F(ZebSDKManagerTest, InitSdkWithAnImplementationLeavesTheInitialisationToIt) {
  FakeSdk& fake = Attach();
  bool called = false;
  ZebSDKManager::Instance()->InitSDK([&] { called = true; });
  // The facade passes the initialisation on as a single call and makes no other call to the
  // implementation along the way.
  EXPECT_EQ(fake.calls, Calls{"InitSDK"});
  // The fake runs the callback it is given, so this shows that the facade handed over the caller's
  // own.
  EXPECT_TRUE(called);
  // Counting the login is the implementation's part of the work; the fake does not.
  EXPECT_FALSE(mPrefs->HasKey("mLoginCount"));
  // The fake does not touch the remote parameters, so the facade must have initialised them
  // itself, just as it does with no implementation.
  EXPECT_TRUE(RemoteServiceToolSingleton::Instance()->IsInitialized());
}

}  // namespace
