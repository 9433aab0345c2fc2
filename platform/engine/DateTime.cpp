#include "platform/engine/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/engine/Engine.h"

namespace mf {

namespace {
constexpr int64_t kTicksPerDay = 86400LL * DateTime::kTicksPerSecond;

// Days from 0001-01-01 to y-m-d (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
  // Shift to a year starting in March so the leap day is last.
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years are shifted first to round down: y =
  // -1 gives era -1 and yoe 399.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // March counts as month 0, and (153 * month + 2) / 5 is the number of days before it: April is
  // month 1, giving 155 / 5 = 31.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  int64_t daysSince0000_03_01 = era * 146097 + doe;
  // 0001-01-01 is 306 days after 0000-03-01.
  return daysSince0000_03_01 - 306;
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  int64_t z = days + 306;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // The extra terms cancel the leap days, so the last day of an era stays in its last year: doe
  // 146096 gives 145999 / 365 = 399, where a plain division would give 400.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next calendar year.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
}  // namespace

DateTime DateTime::FromParts(int pYear, int pMonth, int pDay, int pHour, int pMinute, int pSecond,
                             int pMillisecond) {
  // Fields are not range-checked but carry over: 31 April becomes 1 May, and hour 24 becomes
  // midnight of the next day.
  int64_t days = DaysFromCivil(pYear, pMonth, pDay);
  int64_t secs = days * 86400LL + pHour * 3600LL + pMinute * 60LL + pSecond;
  return DateTime(secs * kTicksPerSecond + pMillisecond * 10'000LL);
}

std::optional<DateTime> DateTime::Parse(const std::string& pText) {
  int y, mo, d, h = 0, mi = 0, s = 0;
  char sep = 0;
  int n = std::sscanf(pText.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
  // Three fields are a bare date, taken as midnight; six stop at the minutes and seven include the
  // seconds. A date with only part of a time is refused.
  if (n != 3 && n < 6) return std::nullopt;
  if (n > 3 && sep != 'T' && sep != ' ') return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
      s > 59)
    return std::nullopt;
  DateTime dt = FromParts(y, mo, d, h, mi, s);
  if (dt.Day() != d) return std::nullopt;  // 31 April and the like
  return dt;
}

void DateTime::Split(int& y, int& m, int& d) const {
  int64_t days = mTicks / kTicksPerDay;
  // Truncation would put a moment before year 1 on the wrong day: -1 tick divides to day 0 and is
  // corrected to -1.
  if (mTicks % kTicksPerDay < 0) days -= 1;
  CivilFromDays(days, y, m, d);
}

int DateTime::Year() const {
  int y, m, d;
  Split(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Split(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Split(y, m, d);
  return d;
}
int DateTime::Hour() const { return static_cast<int>((mTicks / (3600LL * kTicksPerSecond)) % 24); }
int DateTime::Minute() const { return static_cast<int>((mTicks / (60LL * kTicksPerSecond)) % 60); }
int DateTime::Second() const { return static_cast<int>((mTicks / kTicksPerSecond) % 60); }

DateTime DateTime::AddSeconds(double pSeconds) const {
  // Rounds to the nearest tick: 1/60 s adds 166,667 ticks, not 166,666.
  return DateTime(mTicks + static_cast<int64_t>(std::llround(pSeconds * kTicksPerSecond)));
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                Minute(), Second());
  return buf;
}

std::string DateTime::ToDateString() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", Year(), Month(), Day());
  return buf;
}

// --- Clock ---
namespace {
// Each engine has its own clock: a test that fixes the time cannot leak it into the next.
struct ClockState {
  bool fixed = false;
  DateTime now;
  std::shared_ptr<LocalClock> installed;
};
ClockState* TheClock() {
  // Null without an engine: Now then reads the system time, and Set, UseSystem and Advance do
  // nothing.
  return Engine::HasCurrent() ? &Engine::Current().Get<ClockState>() : nullptr;
}
}  // namespace

DateTime SystemClock::Now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec);
}

DateTime Clock::Now() {
  ClockState* c = TheClock();
  if (c && c->fixed) return c->now;
  if (c && c->installed) return c->installed->Now();
  return SystemClock().Now();
}

void Clock::Set(DateTime pNow) {
  if (ClockState* c = TheClock()) {
    c->fixed = true;
    c->now = pNow;
  }
}

void Clock::UseSystem() {
  if (ClockState* c = TheClock()) c->fixed = false;
}
bool Clock::IsSet() {
  ClockState* c = TheClock();
  return c && c->fixed;
}

void Clock::Advance(double pSeconds) {
  // Engine::Tick passes the real seconds before its clamp, so a long frame moves a fixed clock by
  // its full length even though game time is capped.
  if (ClockState* c = TheClock(); c && c->fixed) c->now = c->now.AddSeconds(pSeconds);
}

void Clock::Install(Engine& pEngine, std::shared_ptr<LocalClock> pClock) {
  pEngine.Get<ClockState>().installed = std::move(pClock);
}

std::shared_ptr<LocalClock> Clock::Installed(Engine& pEngine) {
  return pEngine.Get<ClockState>().installed;
}

}  // namespace mf
