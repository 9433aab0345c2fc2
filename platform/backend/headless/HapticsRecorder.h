#pragma once
// The headless vibration motor: each vibration's duration is kept.
#include "platform/backend/headless/RequestLog.h"
#include "platform/device/Haptics.h"

namespace mf {

class HapticsRecorder : public Haptics {
 public:
  void Vibrate(long pMilliseconds) override { mLog.Add(pMilliseconds); }
  // The durations asked for, oldest first.
  const RequestLog<long>::History& Vibrations() const { return mLog.Entries(); }

 private:
  RequestLog<long> mLog;
};

}  // namespace mf
