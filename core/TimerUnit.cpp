#include "core/TimerUnit.h"

#include <utility>

void TimerUnit::StartTimer(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale,
                           bool pAutoDestroy) {
  mAutoDestroy = pAutoDestroy;
  Begin(std::move(pDelDone), pSeconds, pCount, pIgnoreTimeScale);
}

void TimerUnit::StartTimer(mf::Ref<mf::Object> pOwner, Action pDelDone, float pSeconds, int pCount,
                           bool pIgnoreTimeScale, bool pAutoDestroy) {
  SetOwner(std::move(pOwner));
  StartTimer(std::move(pDelDone), pSeconds, pCount, pIgnoreTimeScale, pAutoDestroy);
}

void TimerUnit::SetOwner(mf::Ref<mf::Object> pOwner) {
  mOwner = std::move(pOwner);
  mHasOwner = true;
}

void TimerUnit::LetGoOfOwner(bool pUnheld) {
  CancelTimer();
  if (mAutoDestroy || pUnheld) Destroy();
}

void TimerUnit::ReUse() { mDestroyed = false; }

void TimerUnit::Destroy() {
  mIsRunning = false;
  mDestroyed = true;
}

void TimerUnit::Done() {
  // The pass lets go of such a timer before its turn; this catches the rest (a zero-length
  // start ends its period inside the call, and owners may call Done themselves).
  if (IsOwnerGone()) {
    LetGoOfOwner(false);
    return;
  }
  // The callback may drop the owner's last reference to this timer; hold one until we are done.
  std::shared_ptr<TimerUnit> keepAlive = weak_from_this().lock();
  TimerCountdown::Done();
}

void TimerUnit::OnLastPeriod() {
  if (mAutoDestroy) Destroy();
}
