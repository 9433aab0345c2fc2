#pragma once
// A countdown that lives on a scene object and advances itself every frame, for engine-side
// code that wants a timer tied to an object's lifetime rather than to the timer service.
#include <functional>

#include "core/TimerUnit.h"
#include "platform/engine/Component.h"

class TimerCounter : public mf::Component {
 public:
  bool IsRunning() const { return mIsRunning; }
  // A period of pSeconds ends pCount times (once when pCount is below 2); a length of zero or
  // less ends the first period right here.
  void StartTimer(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale);
  void ResetTimeDelta(float pSeconds);
  void CancelTimer();
  void PauseTimer(bool pPause);
  void ExecuteOnce();
  void Done();

 protected:
  void OnUpdate() override;

 private:
  Action mDelDone;
  bool mIsRunning = false;
  float mTotalTime = 0;
  float mTimeCounter = -1;
  int mCount = 0;
  bool mIgnoreTimeScale = false;
};
