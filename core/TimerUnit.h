#pragma once
// One countdown on the central timer service. TimerManager makes these and advances them once
// per frame; owners keep the shared pointer to pause, restart or drop their timer later.
#include <memory>

#include "core/TimerCountdown.h"

class TimerManager;

class TimerUnit : public TimerCountdown, public std::enable_shared_from_this<TimerUnit> {
 public:
  // False once destroyed; the manager drops it from its list at the next pass.
  bool IsAvailable() const { return !mDestroyed; }

  // A period of pSeconds ends pCount times (once when pCount is below 2). A length of zero or
  // less ends the first period right here, inside the call. The destroyed mark stays as it is.
  void StartTimer(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale,
                  bool pAutoDestroy);
  void Update(float pDeltaTime, float pUnscaledDeltaTime) {
    Advance(pDeltaTime, pUnscaledDeltaTime);
  }
  void ReUse();
  void Destroy();
  void Done() override;

 protected:
  void OnLastPeriod() override;

 private:
  friend class TimerManager;
  TimerUnit() = default;

  bool mDestroyed = false;
  bool mAutoDestroy = false;
};
