#include "core/TimerUnit.h"

#include <utility>

void TimerUnit::StartTimer(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale,
                           bool pAutoDestroy) {
  mAutoDestroy = pAutoDestroy;
  Begin(std::move(pDelDone), pSeconds, pCount, pIgnoreTimeScale);
}

void TimerUnit::ReUse() { mDestroyed = false; }

void TimerUnit::Destroy() {
  mIsRunning = false;
  mDestroyed = true;
}

void TimerUnit::Done() {
  // The callback may drop the owner's last reference to this timer; hold one until we are done.
  std::shared_ptr<TimerUnit> keepAlive = weak_from_this().lock();
  TimerCountdown::Done();
}

void TimerUnit::OnLastPeriod() {
  if (mAutoDestroy) Destroy();
}
