// The reminder plan: made from the local clock each time the game loses the focus (after the
// old plan is cleared), only cleared when it comes back; seven reminders in their order, at
// their times, each text a message of its position's pool in the player's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/headless/NotificationRecorder.h"
#include "platform/device/Devices.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "sdk/LocalNotificationManager.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using Texts = std::vector<std::string>;
using Kind = mf::NotificationRecorder::Request::Kind;

// The messages of each pool, as the game's reminders must read: [flag][English, Chinese].
const Texts kMessages[3][2] = {
    {{"I keep getting beat by enemies. COME HELP!!", "Come and expand your territory",
      "I can't win this game without your help"},
     {"敌人越来越厉害了，我需要你的帮助!", "今日奖励已经准备好了，上线领取吧！",
      "家园在你的管理下能扩大多少版图呢？"}},
    {{"For our homeland, you must defeat the enemy！", "New challenge has been unlocked.",
      "You are a true warrior who defeated the enemy"},
     {"确认过眼神，是今天还没有上线的人", "我们的口号就是开疆扩土搞开发！",
      "最新玩法已升级，更多挑战等着你！"}},
    {{"Help me repel the enemy, only you can do it！",
      "There are too many enemies, what should I do?",
      "New reward is ready, go online to claim it!"},
     {"快来打造属于你的王国！", "这么精美的场景设定，是梦想中的国度没错了！",
      "金币收益已经爆满，上线领取一波？"}},
};

// The pool of each of the seven reminders, in the order they are handed over.
constexpr int kPoolOfReminder[7] = {0, 1, 1, 1, 2, 2, 2};

bool InPool(const std::string& pText, int pFlag, bool pChinese) {
  const Texts& pool = kMessages[pFlag][pChinese ? 1 : 0];
  return std::find(pool.begin(), pool.end(), pText) != pool.end();
}

mf::DateTime At(const char* pText) { return *mf::DateTime::Parse(pText); }

class LocalNotificationManagerTest : public mf::test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    mf::Application::SetSystemLanguage("en");
    // The application has the focus when the run starts: each test's first change is a loss.
    mManager = LocalNotificationManager::Instance();
  }
  static mf::NotificationRecorder& Device() { return *mf::test::Recorders().notifications; }
  static const std::vector<mf::PlannedNotification>& Plan() { return Device().Plan(); }
  // Leaves the game at pNow (the clock fixed there).
  void LeaveAt(const char* pNow) {
    mf::Clock::Set(At(pNow));
    mEngine->SetFocus(false);
  }

  LocalNotificationManager* mManager = nullptr;
};

TEST_F(LocalNotificationManagerTest, TheFirstReminderComesTheNextEveningAtNightElseADayLater) {
  struct Case {
    const char* leave;
    const char* first;
  };
  const Case cases[] = {
      {"2026-01-02 23:30:00", "2026-01-03 22:00:00"},
      {"2026-01-02 05:59:00", "2026-01-03 22:00:00"},
      {"2026-01-02 06:00:00", "2026-01-03 06:00:00"},
      {"2026-01-02 22:59:00", "2026-01-03 22:59:00"},
      // The edges of the night: 22 o'clock is still evening, midnight already night.
      {"2026-01-02 22:00:00", "2026-01-03 22:00:00"},
      {"2026-01-02 23:00:00", "2026-01-03 22:00:00"},
      {"2026-01-02 00:00:00", "2026-01-03 22:00:00"},
      {"2026-01-02 05:59:59", "2026-01-03 22:00:00"},
      {"2026-01-02 12:34:56", "2026-01-03 12:34:56"},
      // The calendar's own turns: the month's end, a leap day, the year's end.
      {"2026-01-31 23:30:00", "2026-02-01 22:00:00"},
      {"2028-02-28 10:00:00", "2028-02-29 10:00:00"},
      {"2026-12-31 03:00:00", "2027-01-01 22:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leave);
    LeaveAt(c.leave);
    ASSERT_EQ(Plan().size(), 7u);
    EXPECT_EQ(Plan()[0].at, At(c.first));
    mEngine->SetFocus(true);
  }
}

TEST_F(LocalNotificationManagerTest, SevenRemindersInOrderAtTheirTimesFromTheirPools) {
  struct Case {
    const char* leave;
    std::vector<const char*> times;
  };
  const Case cases[] = {
      {"2026-01-02 23:30:00",
       {"2026-01-03 22:00:00", "2026-01-04 19:10:00", "2026-01-06 19:10:00", "2026-01-08 19:10:00",
        "2026-01-05 20:05:00", "2026-01-07 20:05:00", "2026-01-09 20:05:00"}},
      // A week that runs into the next month and the next year.
      {"2026-12-29 14:15:16",
       {"2026-12-30 14:15:16", "2026-12-31 19:10:00", "2027-01-02 19:10:00", "2027-01-04 19:10:00",
        "2027-01-01 20:05:00", "2027-01-03 20:05:00", "2027-01-05 20:05:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leave);
    LeaveAt(c.leave);
    ASSERT_EQ(Plan().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Plan()[i].at.ToString(), c.times[i]);
      EXPECT_TRUE(InPool(Plan()[i].text, kPoolOfReminder[i], false)) << Plan()[i].text;
    }
    mEngine->SetFocus(true);
  }
}

TEST_F(LocalNotificationManagerTest, LosingTheFocusClearsThenPlansAndRegainingItOnlyClears) {
  mf::test::LogCapture log;
  LeaveAt("2026-01-02 23:30:00");
  EXPECT_EQ(Plan().size(), 7u);
  const Texts lines = log.At(mf::LogLevel::Info);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Clear all local notifications");
  EXPECT_EQ(
      lines[1].rfind("[LocalNotificationManager] AddLocalNotification 2026-01-03 22:00:00 ", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[1].substr(lines[1].rfind("22:00:00 ") + 9), Plan()[0].text);

  log.Clear();
  mEngine->SetFocus(true);
  EXPECT_TRUE(Plan().empty());
  EXPECT_EQ(log.At(mf::LogLevel::Info), Texts{"Clear all local notifications"});
  EXPECT_EQ(Device().Requests().back().kind, Kind::ClearAll);

  // Leaving again makes the plan afresh from the new time: seven, not fourteen.
  LeaveAt("2026-01-05 10:00:00");
  ASSERT_EQ(Plan().size(), 7u);
  EXPECT_EQ(Plan()[0].at, At("2026-01-06 10:00:00"));
  // Every change of the focus began with a clear: three clears, fourteen reminders.
  int clears = 0, schedules = 0;
  for (const auto& r : Device().Requests()) (r.kind == Kind::ClearAll ? clears : schedules) += 1;
  EXPECT_EQ(clears, 3);
  EXPECT_EQ(schedules, 14);
  ASSERT_EQ(Device().Requests().size(), 17u);
  EXPECT_EQ(Device().Requests()[9].kind, Kind::ClearAll) << "the second loss clears first";
  EXPECT_EQ(Device().Requests()[10].kind, Kind::Schedule);
}

TEST_F(LocalNotificationManagerTest, TheTextsFollowTheSystemLanguage) {
  struct Case {
    const char* language;
    bool chinese;
  };
  const Case cases[] = {{"zh", true},    {"zh_CN.UTF-8", true}, {"zh-Hant", true},
                        {"zh_TW", true}, {"en", false},         {"en_US.UTF-8", false},
                        {"ja", false},   {"fr", false},         {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    mf::Application::SetSystemLanguage(c.language);
    EXPECT_EQ(LocalNotificationManager::isChinese(), c.chinese);
    LeaveAt("2026-01-02 12:00:00");
    ASSERT_EQ(Plan().size(), 7u);
    for (size_t i = 0; i < 7; ++i)
      EXPECT_TRUE(InPool(Plan()[i].text, kPoolOfReminder[i], c.chinese)) << i << Plan()[i].text;
    mEngine->SetFocus(true);
  }
}

TEST_F(LocalNotificationManagerTest, EachPoolHoldsItsThreeMessagesAndOtherFlagsNone) {
  for (int flag = 0; flag < 3; ++flag)
    for (bool chinese : {false, true}) {
      SCOPED_TRACE(flag);
      SCOPED_TRACE(chinese);
      const std::string text = LocalNotificationManager::PoolText(flag, chinese);
      const Texts& m = kMessages[flag][chinese ? 1 : 0];
      EXPECT_EQ(text, m[0] + "|||" + m[1] + "|||" + m[2]);
    }
  for (int flag : {-1, 3, 100}) {
    SCOPED_TRACE(flag);
    EXPECT_EQ(LocalNotificationManager::PoolText(flag, false), "");
    EXPECT_EQ(mManager->getRandomString(flag), "");
  }
}

TEST_F(LocalNotificationManagerTest, AMessageIsDrawnFromTheCosmeticStreamAndNeverFromTheGames) {
  const uint64_t gameNext = mf::RandomSource(mf::Random::Source()).NextU64();
  mf::RandomSource cosmetic = mf::Random::Cosmetic();
  for (int flag = 0; flag < 3; ++flag) {
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
      const std::string text = mManager->getRandomString(flag);
      EXPECT_EQ(text, kMessages[flag][0][static_cast<size_t>(cosmetic.Range(0, 3))]) << i;
      seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 3u) << "every message of pool " << flag << " comes up";
  }
  // Neither a draw nor a whole plan moves the game's own source.
  LeaveAt("2026-01-02 12:00:00");
  EXPECT_EQ(mf::RandomSource(mf::Random::Source()).NextU64(), gameNext);
}

TEST_F(LocalNotificationManagerTest, MadeOnceARunRegisteringAtCreationAndKeptAcrossLoads) {
  Restart();  // a run without the fixture's manager
  mf::Application::SetSystemLanguage("en");
  mf::test::LogCapture log;
  LocalNotificationManager* manager = LocalNotificationManager::Instance();
  EXPECT_EQ(log.At(mf::LogLevel::Info), Texts{"register apns first"});
  manager->Init();
  EXPECT_EQ(LocalNotificationManager::Instance(), manager);
  EXPECT_EQ(log.At(mf::LogLevel::Info).size(), 1u) << "Init does nothing";
  EXPECT_TRUE(Device().Requests().empty()) << "creation plans nothing";
  mf::SceneManager::Register("Game", [] {});
  mf::SceneManager::LoadScene("Game");
  Frames(2);
  EXPECT_EQ(LocalNotificationManager::Instance(), manager);
  // The kept manager still hears the focus after the load.
  LeaveAt("2026-01-02 12:00:00");
  EXPECT_EQ(Plan().size(), 7u);
}

TEST_F(LocalNotificationManagerTest, WithoutANotificationsDeviceThePlanGoesNowhereQuietly) {
  mf::Devices::Of(*mEngine).notifications.reset();
  mf::test::LogCapture log;
  LeaveAt("2026-01-02 12:00:00");
  mEngine->SetFocus(true);
  EXPECT_TRUE(log.At(mf::LogLevel::Warning).empty());
  EXPECT_TRUE(log.At(mf::LogLevel::Error).empty());
  EXPECT_EQ(log.At(mf::LogLevel::Info).size(), 9u) << "the plan is still made and logged";
  EXPECT_TRUE(Device().Requests().empty());
}

}  // namespace
