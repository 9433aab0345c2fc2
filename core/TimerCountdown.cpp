#include "core/TimerCountdown.h"

#include <utility>

void TimerCountdown::Begin(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale) {
  mDelDone = std::move(pDelDone);
  mTotalTime = pSeconds;
  mCount = pCount;
  mIgnoreTimeScale = pIgnoreTimeScale;
  if (pSeconds <= 0) {
    Done();
    return;
  }
  mIsRunning = true;
  mTimeCounter = pSeconds;
}

void TimerCountdown::CancelTimer() {
  mIsRunning = false;
  mDelDone = nullptr;
  mTotalTime = 0;
  mTimeCounter = -1;
}

void TimerCountdown::PauseTimer(bool pPause) { mIsRunning = !pPause; }

void TimerCountdown::ResetTimeDelta(float pSeconds) { mTotalTime = pSeconds; }

void TimerCountdown::ExecuteOnce() {
  mIsRunning = true;
  mTimeCounter = mTotalTime;
}

void TimerCountdown::Done() {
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
  } else {
    OnLastPeriod();
  }
}
