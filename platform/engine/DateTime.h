#pragma once
// A calendar date and time without a time zone, counted in ticks of 100 ns from
// 0001-01-01 00:00:00 (proleptic Gregorian).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace mf {

class Engine;

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  constexpr DateTime() = default;
  explicit constexpr DateTime(int64_t pTicks) : mTicks(pTicks) {}
  static DateTime FromParts(int pYear, int pMonth, int pDay, int pHour = 0, int pMinute = 0,
                            int pSecond = 0, int pMillisecond = 0);
  // "yyyy-MM-ddTHH:mm:ss" or "yyyy-MM-dd HH:mm:ss" (seconds optional).
  static std::optional<DateTime> Parse(const std::string& pText);

  int64_t Ticks() const { return mTicks; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  DateTime AddSeconds(double pSeconds) const;
  // "yyyy-MM-dd HH:mm:ss"
  std::string ToString() const;
  std::string ToDateString() const;  // "yyyy-MM-dd"
  auto operator<=>(const DateTime&) const = default;

 private:
  void Split(int& y, int& m, int& d) const;
  int64_t mTicks = 0;
};

// Where the local date and time come from while the clock is not fixed: a device, installed
// by the backend (the desktop the system's clock, headless a recorder of the readings).
class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual DateTime Now() = 0;
};

// The system's local time, to the second.
class SystemClock : public LocalClock {
 public:
  DateTime Now() override;
};

// The local date and time. Game logic asks here, never the system; tests and the driver set it.
// A fixed clock belongs to the current engine (a new engine reads the system's time again).
// Not fixed, the time is the installed clock's, or the system's when none is installed.
struct Clock {
  static DateTime Now();
  // Fixes the current engine's clock at pNow; it then advances with real frame time.
  static void Set(DateTime pNow);
  // Back to the installed clock (or the system's).
  static void UseSystem();
  static bool IsSet();
  // Called by the engine each frame with the real frame time.
  static void Advance(double pSeconds);
  // The clock pEngine reads while not fixed; null: the system's.
  static void Install(Engine& pEngine, std::shared_ptr<LocalClock> pClock);
  static std::shared_ptr<LocalClock> Installed(Engine& pEngine);
};

}  // namespace mf
