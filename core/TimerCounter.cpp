#include "core/TimerCounter.h"

#include <utility>

#include "platform/engine/Time.h"

void TimerCounter::StartTimer(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale) {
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

void TimerCounter::ResetTimeDelta(float pSeconds) { mTotalTime = pSeconds; }

void TimerCounter::CancelTimer() {
  mIsRunning = false;
  mDelDone = nullptr;
  mTotalTime = 0;
  mTimeCounter = -1;
}

void TimerCounter::PauseTimer(bool pPause) { mIsRunning = !pPause; }

void TimerCounter::ExecuteOnce() {
  mIsRunning = true;
  mTimeCounter = mTotalTime;
}

void TimerCounter::Done() {
  // A copy: the callback may cancel or restart this counter.
  Action callback = mDelDone;
  mIsRunning = false;
  if (callback) callback();
  mCount -= 1;
  if (mCount >= 1) {
    mIsRunning = true;
    mTimeCounter = mTotalTime;
  } else {
    // Finished, not gone: the component stays on its object until someone destroys it.
    mTimeCounter = 0;
  }
}

void TimerCounter::OnUpdate() {
  if (!mIsRunning || mTimeCounter <= 0) return;
  mTimeCounter -= mIgnoreTimeScale ? mf::Time::UnscaledDelta() : mf::Time::Delta();
  if (mTimeCounter <= 0) Done();
}
