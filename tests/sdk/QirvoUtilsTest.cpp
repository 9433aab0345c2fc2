// The SDK layer's utilities: namespaced preferences (the same for both twins), dates from the
// clock, the new-user window, the browser's address check in front of the engine's address
// opener (the fixture's recorder), and the once-only analytics points through their hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/device/Devices.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "sdk/QirvoUtils.h"
#include "sdk/SdkBuildSettings.h"
#include "sdk/ZebUtils.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/GameFixture.h"

namespace {

using Qirvo::QirvoLogType;
using Texts = std::vector<std::string>;

class QirvoUtilsTest : public mf::test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    mf::Clock::Set(mf::DateTime::FromParts(2026, 1, 2, 23, 30, 0));
  }
  // Installs every hook, each recording what reached it.
  void InstallHooks() {
    QirvoUtilsServices& s = QirvoUtils::Services();
    s.DelLogEvent = [this](QirvoLogType pType, const std::string& pName) {
      mEvents.push_back(std::to_string(static_cast<int>(pType)) + ":" + pName);
    };
    s.DelInitAttributionInner = [this] { ++mConnects; };
    s.DelIsFirstDayLogin = [this] { return mFirstDay; };
    s.DelSendNewUserEvent = [this](const std::string& pName) { mEvents.push_back(pName); };
  }

  // The addresses that reached the engine's address opener.
  static Texts Opened() {
    const auto& opened = mf::test::Recorders().addresses->Opened();
    return Texts(opened.begin(), opened.end());
  }

  Texts mEvents;
  int mConnects = 0;
  // Counting is open unless a test closes it.
  bool mFirstDay = true;
};

// Each value is written through one twin and, after the restart, read through the other, so both
// must build the same key. VideoShowCount has to land in Qirvo_VideoShowCount and leave its bare
// name unused. A key that was not stored gives back the caller's default, 42 or d.
TEST_F(QirvoUtilsTest, PreferencesLiveUnderThePrefixForBothTwinsAndSurviveARestart) {
  QirvoUtils::SavePrefIntByKeyValue("VideoShowCount", 3);
  ZebUtils::SavePrefStringByKeyValue("FirstLoginTime", "2026-01-01 10:00:00");
  EXPECT_EQ(mPrefs->GetInt("Qirvo_VideoShowCount"), 3);
  EXPECT_EQ(mPrefs->GetString("Qirvo_FirstLoginTime"), "2026-01-01 10:00:00");
  EXPECT_FALSE(mPrefs->HasKey("VideoShowCount"));
  EXPECT_EQ(QirvoUtils::PrefKey("abc"), "Qirvo_abc");
  Restart();
  EXPECT_EQ(ZebUtils::GetPrefIntByKey("VideoShowCount", 0), 3);
  EXPECT_EQ(QirvoUtils::GetPrefStringByKey("FirstLoginTime", ""), "2026-01-01 10:00:00");
  EXPECT_EQ(QirvoUtils::GetPrefIntByKey("Missing", 42), 42);
  EXPECT_EQ(ZebUtils::GetPrefStringByKey("Missing", "d"), "d");
}

// The check reads and marks in one call. An absent or zero flag answers true, any other value in
// the table answers false, and 1 is left behind either way: a stored 3 or -1 is overwritten with
// 1. Asking therefore uses up the first time, even if the caller then does nothing with the
// answer.
TEST_F(QirvoUtilsTest, IfFirstCheckIsTrueOnlyWhileTheFlagIsZero) {
  struct Case {
    bool stored;
    int before;
    bool expected;
  };
  for (const Case& c : {Case{false, 0, true}, Case{true, 0, true}, Case{true, 1, false},
                        Case{true, 3, false}, Case{true, -1, false}}) {
    SCOPED_TRACE(c.before);
    // The previous row left a 1 behind. Without the delete, the row with nothing stored would read
    // that instead of an absent key.
    mPrefs->DeleteKey("Qirvo_Flag");
    if (c.stored) mPrefs->SetInt("Qirvo_Flag", c.before);
    EXPECT_EQ(QirvoUtils::IfFirstCheckPrefs("Flag"), c.expected);
    EXPECT_EQ(mPrefs->GetInt("Qirvo_Flag"), 1);
    // The call above has already written 1, so this is false even in the rows where the first
    // answer was true.
    EXPECT_FALSE(ZebUtils::IfFirstCheckPrefs("Flag")) << "the twin sees the same flag";
  }
}

// Covers both ways of saving a date, from the clock and from a given string, and reading each
// back. An absent key and unreadable text both read as 1990-01-01, so a caller cannot tell them
// apart by the value alone; the unreadable one also leaves an error line.
TEST_F(QirvoUtilsTest, DatesComeFromTheClockAndReadBack) {
  QirvoUtils::SaveCurrTime2Prefs("When");
  EXPECT_EQ(mPrefs->GetString("Qirvo_When"), "2026-01-02 23:30:00");
  EXPECT_EQ(QirvoUtils::GetDateTimeFromPrefs("When"),
            mf::DateTime::FromParts(2026, 1, 2, 23, 30, 0));
  EXPECT_EQ(QirvoUtils::GetTodayDataStr(), "2026-01-02");
  EXPECT_EQ(ZebUtils::GetTodayDataStr(), "2026-01-02");

  ZebUtils::SaveCurrTime2PrefsWithStringDate("Given", "2025-12-31 08:15:00");
  EXPECT_EQ(mPrefs->GetString("Qirvo_Given"), "2025-12-31 08:15:00") << "stored unchanged";
  EXPECT_EQ(ZebUtils::GetDateTimeFromPrefs("Given"),
            mf::DateTime::FromParts(2025, 12, 31, 8, 15, 0));

  EXPECT_EQ(QirvoUtils::GetDateTimeFromPrefs("Nothing"), mf::DateTime::FromParts(1990, 1, 1));
  // Capturing starts after the absent key was read, so the single error counted below belongs to
  // the junk text alone.
  mf::test::LogCapture log;
  // Saving does not reject the text. The fallback date appears on reading, and the error names the
  // full prefixed key.
  QirvoUtils::SaveCurrTime2PrefsWithStringDate("Junk", "not a date");
  EXPECT_EQ(QirvoUtils::GetDateTimeFromPrefs("Junk"), mf::DateTime::FromParts(1990, 1, 1));
  ASSERT_EQ(log.At(mf::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.At(mf::LogLevel::Error)[0].find("Qirvo_Junk"), std::string::npos);
}

// The window is open at its far end: 86399 seconds after the first login the user is still new, at
// 86400 no longer. An absent key and a stored empty string are separate rows, and both count as
// new.
TEST_F(QirvoUtilsTest, ANewUserIsOneWithinADayOfTheFirstLogin) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    bool expected;
    const char* line;
  };
  const mf::DateTime now = mf::Clock::Now();
  // With the clock at 2026-01-02 23:30:00 this is 2026-01-01 23:30:01, and the next one is a
  // second earlier, exactly on the limit. The strings need names of their own because the table
  // keeps only their c_str() pointers, which must stay valid through the loop.
  const std::string justUnder = now.AddSeconds(-(1440 * 60 - 1)).ToString();
  const std::string exactlyADay = now.AddSeconds(-1440 * 60).ToString();
  const std::string inTheFuture = now.AddSeconds(3600).ToString();
  const Case cases[] = {
      {nullptr, true, "存的值为空，为新用户"},
      {"", true, "存的值为空，为新用户"},
      {justUnder.c_str(), true, "是新用户"},
      {exactlyADay.c_str(), false, "不是新用户了"},
      {"2020-05-05 00:00:00", false, "不是新用户了"},
      // A clock set back: less than a day has passed.
      {inTheFuture.c_str(), true, "是新用户"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    mPrefs->DeleteKey("Qirvo_FirstLoginTime");
    if (c.stored) mPrefs->SetString("Qirvo_FirstLoginTime", c.stored);
    mf::test::LogCapture log;
    EXPECT_EQ(QirvoUtils::isNewUser(), c.expected);
    // Compared before the twin is asked, since its call may add a line of its own to the same
    // capture. Matching the whole list also demands exactly one info line.
    EXPECT_EQ(log.At(mf::LogLevel::Info), Texts{c.line});
    EXPECT_EQ(ZebUtils::isNewUser(), c.expected);
  }
}

// Equal means a difference strictly below 1e-6, whichever argument is larger: 0 and 9e-7 are
// equal, 0 and 1e-6 are not. NaN equals nothing, not even itself.
TEST_F(QirvoUtilsTest, NumbersAreEqualWithinAMillionth) {
  struct Case {
    double a, b;
    bool expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c :
       {Case{1.0, 1.0, true}, Case{1.0, 1.0000005, true}, Case{1.0000005, 1.0, true},
        Case{0.0, 2e-6, false}, Case{2e-6, 0.0, false}, Case{0.0, 1e-6, false},
        Case{0.0, 9e-7, true}, Case{nan, nan, false}, Case{nan, 1.0, false}}) {
    SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
    EXPECT_EQ(QirvoUtils::equalDouble(c.a, c.b), c.expected);
    EXPECT_EQ(ZebUtils::equalDouble(c.a, c.b), c.expected);
    // The same table has to hold after rounding to float. 1.0000005 becomes about 1.00000048,
    // still within the limit of 1.
    EXPECT_EQ(QirvoUtils::FloatEqual(static_cast<float>(c.a), static_cast<float>(c.b)), c.expected);
    EXPECT_EQ(ZebUtils::FloatEqual(static_cast<float>(c.a), static_cast<float>(c.b)), c.expected);
  }
  // Floats compare in float: 100000 and the next float up differ by about 0.008.
  EXPECT_FALSE(QirvoUtils::FloatEqual(100000.0f, std::nextafter(100000.0f, 1e9f)));
}

TEST_F(QirvoUtilsTest, OnlyHttpAndHttpsAddressesReachTheBrowser) {
  InstallHooks();
  const Texts opened = {"http://a.example", "https://a.example/path?q=1&r=%20#top",
                        "HTTPS://A.EXAMPLE/", "http://10.0.0.1:8080/x"};
  const Texts refused = {"",
                         "a.example",
                         "ftp://a.example",
                         "file:///etc/passwd",
                         "javascript:alert(1)",
                         "mailto:someone@a.example",
                         "http://",
                         "https:///path",
                         "http://?q",
                         " http://a.example",
                         "http://a.example/ x",
                         "http://a.example/\nrm -rf",
                         "http://a.example/\t",
                         "http://a.example/caf\xc3\xa9",
                         "httpx://a.example"};
  for (const std::string& url : opened) {
    EXPECT_TRUE(QirvoUtils::IsBrowsableUrl(url)) << url;
    QirvoUtils::OpenBrowserUrl(url);
  }
  EXPECT_EQ(Opened(), opened);
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(QirvoUtils::IsBrowsableUrl(url));
    mf::test::LogCapture log;
    ZebUtils::OpenBrowserUrl(url);
    QirvoUtils::OpenUrl(url);
    const Texts warnings = log.At(mf::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("only http and https addresses are opened"), std::string::npos);
    // The line is one line, whatever the address holds.
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
  }
  EXPECT_EQ(Opened(), opened) << "nothing refused reaches the opener";
}

TEST_F(QirvoUtilsTest, ThePrivacyPagesOpenTheBuildsAddress) {
  InstallHooks();
  QirvoUtils::OpenPrivacyURL();
  QirvoUtils::OpenUserPolicy();
  EXPECT_EQ(Opened(), (Texts{kPrivacyPolicyUrl, kPrivacyPolicyUrl}));
  EXPECT_TRUE(QirvoUtils::IsBrowsableUrl(kPrivacyPolicyUrl));
}

TEST_F(QirvoUtilsTest, WithoutABrowserAnAddressIsLoggedNotOpened) {
  mf::Devices::Of(*mEngine).addresses.reset();
  mf::test::LogCapture log;
  QirvoUtils::OpenBrowserUrl("https://a.example");
  const Texts lines = log.At(mf::LogLevel::Info);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("https://a.example"), std::string::npos);
  EXPECT_TRUE(log.At(mf::LogLevel::Warning).empty());
  EXPECT_TRUE(Opened().empty());
}

TEST_F(QirvoUtilsTest, TheReviewPromptGoesToThePlatformAndMoreGamesShowNothing) {
  InstallHooks();
  mf::test::LogCapture log;
  QirvoUtils::OpenSystemReviewPop();
  QirvoUtils::OpenMoreGames();
  EXPECT_EQ(log.At(mf::LogLevel::Info), Texts{"游戏内跳出评价"});
  EXPECT_EQ(mf::test::Recorders().review->Shown(), 1);
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(mEvents.empty());
  // A run without the platform's prompt still logs it, and nothing else.
  mf::Devices::Of(*mEngine).review.reset();
  log.Clear();
  QirvoUtils::OpenSystemReviewPop();
  EXPECT_EQ(log.At(mf::LogLevel::Info), Texts{"游戏内跳出评价"});
  EXPECT_EQ(mf::test::Recorders().review->Shown(), 1);
}

// The event name doubles as the preference key of its flag, so a name already used is not sent
// again. Types can be combined: GameStats with Attribution goes out as one event of type 65, not
// as two events.
TEST_F(QirvoUtilsTest, AFirstEventGoesOutOncePerKey) {
  InstallHooks();
  QirvoUtils::LogFirstEvent(QirvoLogType::Attribution, "tutorial_done");
  QirvoUtils::LogFirstEvent(QirvoLogType::Attribution, "tutorial_done");
  QirvoUtils::LogFirstEvent(QirvoLogType::GameStats | QirvoLogType::Attribution, "first_win");
  EXPECT_EQ(mEvents, (Texts{"64:tutorial_done", "65:first_win"}));
  EXPECT_EQ(mPrefs->GetInt("Qirvo_tutorial_done"), 1);
  Restart();
  // Installed again so that the empty list below is due to the stored flag and not to an absent
  // hook. The list is cleared as well, because it belongs to the fixture and still holds the
  // events from before the restart.
  InstallHooks();
  mEvents.clear();
  QirvoUtils::LogFirstEvent(QirvoLogType::Attribution, "tutorial_done");
  EXPECT_TRUE(mEvents.empty()) << "once per install, not per run";
}

// Both twins go through one stored flag, so the second call finds it set and does not connect.
TEST_F(QirvoUtilsTest, TheAttributionConnectsOncePerInstallThroughEitherTwin) {
  InstallHooks();
  QirvoUtils::InitAttributionFirst();
  ZebUtils::InitAttributionFirst();
  EXPECT_EQ(mConnects, 1);
  EXPECT_EQ(mPrefs->GetInt("Qirvo_HasInitAttributionFirst"), 1);
}

// A helper must find its service before it marks the flag. Marking first would use up the
// install's only chance with nothing sent, and the second half of the test would then record no
// events and no connection.
TEST_F(QirvoUtilsTest, WithoutAServiceNothingCountsAsSent) {
  QirvoUtils::LogFirstEvent(QirvoLogType::Attribution, "tutorial_done");
  QirvoUtils::InitAttributionFirst();
  // 50 is far past the ad threshold of 10, so only the absent service can hold CheckAdCount back.
  mPrefs->SetInt("Qirvo_VideoShowCount", 50);
  QirvoUtils::CheckAdCount();
  EXPECT_FALSE(mPrefs->HasKey("Qirvo_tutorial_done"));
  EXPECT_FALSE(mPrefs->HasKey("Qirvo_HasInitAttributionFirst"));
  EXPECT_FALSE(mPrefs->HasKey("Qirvo_PassLv&AdCount_Log"));
  // Once the services are there, the first time still is the first time.
  InstallHooks();
  QirvoUtils::LogFirstEvent(QirvoLogType::Attribution, "tutorial_done");
  QirvoUtils::InitAttributionFirst();
  QirvoUtils::CheckAdCount();
  EXPECT_EQ(mEvents, (Texts{"64:tutorial_done", "Passlevel&Count_Video"}));
  EXPECT_EQ(mConnects, 1);
}

// Two milestones, level and ad count, each go out once, guarded by their own flag. Both wait for
// the first-day hook to answer true.
TEST_F(QirvoUtilsTest, NewUserMilestonesFollowTheDefaultsWhileCountingIsOpen) {
  InstallHooks();
  // Counting closed: nothing at all, not even the flags.
  mFirstDay = false;
  mPrefs->SetInt("Qirvo_VideoShowCount", 10);
  // Level 30 and 10 ads would satisfy both thresholds, so only the closed counting keeps the list
  // empty.
  QirvoUtils::CheckPassLvAndAdEvent(30, true);
  EXPECT_TRUE(mEvents.empty());
  EXPECT_FALSE(mPrefs->HasKey("Qirvo_PassLv_Log"));

  mFirstDay = true;
  // 9 ads and level 14 are each one short of their threshold, so neither event goes out though the
  // ad check is asked for.
  mPrefs->SetInt("Qirvo_VideoShowCount", 9);
  QirvoUtils::CheckPassLvAndAdEvent(14, true);  // NewUserPassXLevel is 15, NewUserAdsCount 10
  EXPECT_TRUE(mEvents.empty());
  // Level 15 meets the threshold exactly and sends the event; level 16 finds the flag set and
  // sends nothing.
  QirvoUtils::CheckPassLvAndAdEvent(15, false);
  QirvoUtils::CheckPassLvAndAdEvent(16, false);
  EXPECT_EQ(mEvents, Texts{"new_user_pass_level"});
  mPrefs->SetInt("Qirvo_VideoShowCount", 10);
  QirvoUtils::CheckPassLvAndAdEvent(17, false);
  EXPECT_EQ(mEvents.size(), 1u) << "the ad check only when asked for";
  QirvoUtils::CheckPassLvAndAdEvent(17, true);
  // Shares its flag with the ad check just above, so the event is not sent a second time.
  QirvoUtils::CheckAdCount();
  EXPECT_EQ(mEvents, (Texts{"new_user_pass_level", "Passlevel&Count_Video"}));
  EXPECT_EQ(mPrefs->GetInt("Qirvo_PassLv_Log"), 1);
  EXPECT_EQ(mPrefs->GetInt("Qirvo_PassLv&AdCount_Log"), 1);
}

// The language code decides, in either case and with or without a suffix: zh_TW counts as much as
// zh-Hans. An empty language is not Chinese.
TEST_F(QirvoUtilsTest, ChineseIsTheSystemLanguageNameContainingChinese) {
  struct Case {
    const char* language;
    bool expected;
  };
  for (const Case& c : {Case{"zh", true}, Case{"zh-Hans", true}, Case{"zh_TW", true},
                        Case{"ZH", true}, Case{"en", false}, Case{"ja", false}, Case{"", false}}) {
    SCOPED_TRACE(c.language);
    mf::Application::SetSystemLanguage(c.language);
    EXPECT_EQ(QirvoUtils::IsCN(), c.expected);
  }
}

}  // namespace
