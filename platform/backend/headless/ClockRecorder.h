#pragma once
// The headless clock: the system's local time, as on the desktop, with every reading kept.
// A fixed clock (Clock::Set) answers without asking it.
#include "platform/backend/headless/RequestLog.h"
#include "platform/engine/DateTime.h"

namespace mf {

class ClockRecorder : public LocalClock {
 public:
  DateTime Now() override {
    const DateTime now = mSystem.Now();
    mLog.Add(now);
    return now;
  }
  // The times it gave, oldest first.
  const RequestLog<DateTime>::History& Readings() const { return mLog.Entries(); }

 private:
  SystemClock mSystem;
  RequestLog<DateTime> mLog;
};

}  // namespace mf
