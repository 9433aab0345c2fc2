#pragma once
// The countdown TimerUnit and TimerCounter share: a period of mTotalTime seconds that ends
// mCount times, on game time or on real time, calling mDelDone at the end of each. What follows
// the last period is the derived class's call: a TimerUnit may destroy itself, a TimerCounter
// stays finished.
#include <functional>

using Action = std::function<void()>;

class TimerCountdown {
 public:
  virtual ~TimerCountdown() = default;

  bool IsRunning() const { return mIsRunning; }
  // Stops and forgets the callback; the timer can be started again.
  void CancelTimer();
  void PauseTimer(bool pPause);
  // The running period keeps its countdown; the new length applies from the next period on.
  void ResetTimeDelta(float pSeconds);
  // Starts the current period over, keeping callback and remaining count.
  void ExecuteOnce();
  // Ends the current period: the callback, then the next period or the end.
  virtual void Done();

 protected:
  // A period of pSeconds ends pCount times (once when pCount is below 2). A length of zero or
  // less ends the first period right here, inside the call.
  void Begin(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale);
  // One frame of pDeltaTime game time and pUnscaledDeltaTime real time.
  void Advance(float pDeltaTime, float pUnscaledDeltaTime) {
    if (!mIsRunning || mTimeCounter <= 0) return;
    mTimeCounter -= mIgnoreTimeScale ? pUnscaledDeltaTime : pDeltaTime;
    if (mTimeCounter <= 0) Done();
  }
  // After the last period has run its callback.
  virtual void OnLastPeriod() = 0;

  Action mDelDone;
  bool mIsRunning = false;
  float mTotalTime = 0;
  float mTimeCounter = -1;
  int mCount = 0;  // periods still to run, the running one included
  bool mIgnoreTimeScale = false;
};
