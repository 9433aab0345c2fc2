#include "core/TimerCounter.h"

#include <utility>

#include "platform/engine/Time.h"

void TimerCounter::StartTimer(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale) {
  Begin(std::move(pDelDone), pSeconds, pCount, pIgnoreTimeScale);
}

void TimerCounter::OnUpdate() { Advance(mf::Time::Delta(), mf::Time::UnscaledDelta()); }

void TimerCounter::OnLastPeriod() {
  // Finished, not gone: the component stays on its object until someone destroys it.
  mTimeCounter = 0;
}
