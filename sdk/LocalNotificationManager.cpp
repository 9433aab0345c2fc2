#include "sdk/LocalNotificationManager.h"

#include <vector>

#include "platform/device/Devices.h"
#include "platform/device/Notifications.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "sdk/QirvoUtils.h"

namespace {

constexpr double kDaySeconds = 24 * 60 * 60;

// The pools by flag, English then Chinese, each one text of three messages.
constexpr const char* kPools[3][2] = {
    {"I keep getting beat by enemies. COME HELP!!|||Come and expand your territory|||"
     "I can't win this game without your help",
     "敌人越来越厉害了，我需要你的帮助!|||今日奖励已经准备好了，上线领取吧！|||"
     "家园在你的管理下能扩大多少版图呢？"},
    {"For our homeland, you must defeat the enemy！|||New challenge has been unlocked.|||"
     "You are a true warrior who defeated the enemy",
     "确认过眼神，是今天还没有上线的人|||我们的口号就是开疆扩土搞开发！|||"
     "最新玩法已升级，更多挑战等着你！"},
    {"Help me repel the enemy, only you can do it！|||There are too many enemies, what should I "
     "do?|||New reward is ready, go online to claim it!",
     "快来打造属于你的王国！|||这么精美的场景设定，是梦想中的国度没错了！|||"
     "金币收益已经爆满，上线领取一波？"},
};

std::vector<std::string> SplitOn(const std::string& pText, const std::string& pSeparator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at = pText.find(pSeparator); at != std::string::npos;
       at = pText.find(pSeparator, start)) {
    pieces.push_back(pText.substr(start, at - start));
    start = at + pSeparator.size();
  }
  pieces.push_back(pText.substr(start));
  return pieces;
}

// pNow's date at pHour:pMinute, pDays later.
mf::DateTime DayAt(mf::DateTime pNow, int pDays, int pHour, int pMinute) {
  return mf::DateTime::FromParts(pNow.Year(), pNow.Month(), pNow.Day(), pHour, pMinute)
      .AddSeconds(pDays * kDaySeconds);
}

}  // namespace

void LocalNotificationManager::OnSingletonCreate() { RegisterLocalNotification(); }

void LocalNotificationManager::Init() {}

void LocalNotificationManager::RegisterLocalNotification() { mf::Log::Info("register apns first"); }

namespace {
// The run's record of the plan made at the last focus loss.
struct LastReminderPlan {
  std::vector<LocalNotificationManager::PlannedReminder> plan;
};
}  // namespace

const std::vector<LocalNotificationManager::PlannedReminder>& LocalNotificationManager::LastPlan() {
  return mf::Engine::CurrentFor<LocalNotificationManager>("LastPlan()")
      .Get<LastReminderPlan>()
      .plan;
}

void LocalNotificationManager::OnApplicationFocus(bool pHasFocus) {
  ClearAllLocalNotifications();
  if (pHasFocus) return;
  GetEngine().Get<LastReminderPlan>().plan.clear();
  LocalAddCommonLocalNotifications();
}

void LocalNotificationManager::ClearAllLocalNotifications() {
  mf::Log::Info("Clear all local notifications");
  mf::Devices& devices = mf::Devices::Of(GetEngine());
  if (devices.notifications) devices.notifications->ClearAll();
}

void LocalNotificationManager::LocalAddCommonLocalNotifications() {
  const mf::DateTime now = mf::Clock::Now();
  // The first reminder: the next evening at 22:00 when the player leaves at night (before 6 or
  // after 22 o'clock), else a day to the minute after leaving.
  const int hour = now.Hour();
  const mf::DateTime first =
      hour < 6 || hour > 22 ? DayAt(now, 1, 22, 0) : now.AddSeconds(kDaySeconds);
  AddLocalNotification(getRandomString(0), first);
  for (int day : {2, 4, 6}) AddLocalNotification(getRandomString(1), DayAt(now, day, 19, 10));
  for (int day : {3, 5, 7}) AddLocalNotification(getRandomString(2), DayAt(now, day, 20, 5));
}

void LocalNotificationManager::AddLocalNotification(const std::string& _pushInfo,
                                                    mf::DateTime _time) {
  mf::Log::Info("[LocalNotificationManager] AddLocalNotification " + _time.ToString() + " " +
                _pushInfo);
  GetEngine().Get<LastReminderPlan>().plan.push_back({_time, _pushInfo});
  mf::Devices& devices = mf::Devices::Of(GetEngine());
  if (devices.notifications) devices.notifications->Schedule(_pushInfo, _time);
}

std::string LocalNotificationManager::getRandomString(int _indexFlg) {
  const std::string pool = PoolText(_indexFlg, isChinese());
  if (pool.empty()) return pool;
  const std::vector<std::string> pieces = SplitOn(pool, kPoolSeparator);
  // Which message a reminder shows changes nothing in the game: the cosmetic stream, so a
  // focus change never moves a draw of the game's own.
  mf::RandomSource& random = GetEngine().Get<mf::CosmeticRandom>().source;
  return pieces[static_cast<size_t>(random.Range(0, static_cast<int>(pieces.size())))];
}

bool LocalNotificationManager::isChinese() {
  const std::string name = QirvoUtils::SystemLanguageName();
  return name == "Chinese" || name == "ChineseSimplified" || name == "ChineseTraditional";
}

std::string LocalNotificationManager::PoolText(int _indexFlg, bool pChinese) {
  if (_indexFlg < 0 || _indexFlg > 2) return std::string();
  return kPools[_indexFlg][pChinese ? 1 : 0];
}
