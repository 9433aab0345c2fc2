#pragma once
// One countdown on the central timer service. TimerManager makes these and advances them once
// per frame; owners keep the shared pointer to pause, restart or drop their timer later.
#include <functional>
#include <memory>

using Action = std::function<void()>;

class TimerManager;

class TimerUnit : public std::enable_shared_from_this<TimerUnit> {
 public:
  bool IsRunning() const { return mIsRunning; }
  // False once destroyed; the manager drops it from its list at the next pass.
  bool IsAvailable() const { return !mDestroyed; }

  // A period of pSeconds ends pCount times (once when pCount is below 2). A length of zero or
  // less ends the first period right here, inside the call. The destroyed mark stays as it is.
  void StartTimer(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale,
                  bool pAutoDestroy);
  void Update(float pDeltaTime, float pUnscaledDeltaTime);
  // Stops and forgets the callback; the timer stays in the list and can be started again.
  void CancelTimer();
  void PauseTimer(bool pPause);
  // The running period keeps its countdown; the new length applies from the next period on.
  void ResetTimeDelta(float pSeconds);
  // Starts the current period over, keeping callback and remaining count.
  void ExecuteOnce();
  void ReUse();
  void Destroy();
  void Done();

 private:
  friend class TimerManager;
  TimerUnit() = default;

  Action mDelDone;
  bool mIsRunning = false;
  bool mDestroyed = false;
  float mTotalTime = 0;
  float mTimeCounter = -1;
  int mCount = 0;  // periods still to run, the running one included
  bool mIgnoreTimeScale = false;
  bool mAutoDestroy = false;
};
