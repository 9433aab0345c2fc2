#include "core/TimerUnit.h"

#include <utility>

void TimerUnit::StartTimer(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale,
                           bool pAutoDestroy) {
  mDelDone = std::move(pDelDone);
  mTotalTime = pSeconds;
  mCount = pCount;
  mIgnoreTimeScale = pIgnoreTimeScale;
  mAutoDestroy = pAutoDestroy;
  if (pSeconds <= 0) {
    Done();
    return;
  }
  mIsRunning = true;
  mTimeCounter = pSeconds;
}

void TimerUnit::Update(float pDeltaTime, float pUnscaledDeltaTime) {
  if (!mIsRunning || mTimeCounter <= 0) return;
  mTimeCounter -= mIgnoreTimeScale ? pUnscaledDeltaTime : pDeltaTime;
  if (mTimeCounter <= 0) Done();
}

void TimerUnit::CancelTimer() {
  mIsRunning = false;
  mDelDone = nullptr;
  mTotalTime = 0;
  mTimeCounter = -1;
}

void TimerUnit::PauseTimer(bool pPause) { mIsRunning = !pPause; }

void TimerUnit::ResetTimeDelta(float pSeconds) { mTotalTime = pSeconds; }

void TimerUnit::ExecuteOnce() {
  mIsRunning = true;
  mTimeCounter = mTotalTime;
}

void TimerUnit::ReUse() { mDestroyed = false; }

void TimerUnit::Destroy() {
  mIsRunning = false;
  mDestroyed = true;
}

void TimerUnit::Done() {
  // The callback may drop the owner's last reference to this timer; hold one until we are done.
  std::shared_ptr<TimerUnit> keepAlive = weak_from_this().lock();
  // Called from a copy: the callback may cancel or restart this timer, which replaces mDelDone
  // while it is still running.
  Action callback = mDelDone;
  mIsRunning = false;
  if (callback) callback();
  // Read after the callback, so a restart from inside it keeps the count it asked for.
  mCount -= 1;
  if (mCount >= 1) {
    // Overshoot is dropped: each period lasts at least one frame.
    mIsRunning = true;
    mTimeCounter = mTotalTime;
  } else if (mAutoDestroy) {
    Destroy();
  }
}
