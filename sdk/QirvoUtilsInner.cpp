#include "sdk/QirvoUtilsInner.h"

#include <string>

#include "platform/engine/Log.h"
#include "sdk/QirvoAnalyticsManager.h"
#include "sdk/QirvoUtils.h"
#include "sdk/StaticStringsEvent.h"
#include "sdk/StaticStringsPrefs.h"

int QirvoUtilsInner::DayOfYear(mf::DateTime pDate) {
  constexpr int64_t kTicksPerDay = int64_t{86400} * mf::DateTime::kTicksPerSecond;
  const mf::DateTime newYear = mf::DateTime::FromParts(pDate.Year(), 1, 1);
  return static_cast<int>((pDate.Ticks() - newYear.Ticks()) / kTicksPerDay) + 1;
}

void QirvoUtilsInner::Check2DaysLogin() {
  const int count = QirvoUtils::GetPrefIntByKey(StaticStringsPrefs::kQirvoLoginCount, 0);
  // Two days counted is the end of it; a larger count (never written by us) is read the same.
  if (count >= 2) {
    mf::Log::Info("已经符合条件上报过了，不进行后续判断");
    return;
  }
  isFirstDayLogin = true;
  const mf::DateTime now = mf::Clock::Now();
  const std::string todayKey = std::to_string(DayOfYear(now));
  mf::Log::Info("todayKey : " + todayKey);
  if (QirvoUtils::GetPrefIntByKey(todayKey, 0) == 0) {
    mf::Log::Info("今天为首次登陆");
    QirvoUtils::SavePrefIntByKeyValue(todayKey, 1);
    // Yesterday is the day before today's date, so the 1st of January looks back at the 31st of
    // December (day 365 or 366), not at a day 0 that never runs.
    const std::string lastDay = std::to_string(DayOfYear(now.AddSeconds(-86400)));
    mf::Log::Info("lastDay : " + lastDay);
    if (count == 1 && QirvoUtils::GetPrefIntByKey(lastDay, 0) == 1) {
      mf::Log::Info("次日启动：之前没有上报过，符合条件。可以上报");
      isFirstDayLogin = false;
      QirvoAnalyticsManager::Instance()->LogEvent(Qirvo::QirvoLogType::Attribution,
                                                  StaticStringsEvent::kNextDayLogin);
    }
    mf::Log::Info("本地保存登陆天数+1");
    QirvoUtils::SavePrefIntByKeyValue(StaticStringsPrefs::kQirvoLoginCount, count + 1);
  }
  mf::Log::Info(isFirstDayLogin ? "是第一天登录" : "不 是第一天登录");
}

void QirvoUtilsInner::SaveFirstLoginTime() {
  if (QirvoUtils::IfFirstCheckPrefs(StaticStringsPrefs::kFirstLoginFlag))
    QirvoUtils::SaveCurrTime2Prefs(StaticStringsPrefs::kFirstLoginTime);
}
