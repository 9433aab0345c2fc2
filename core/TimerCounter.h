#pragma once
// A countdown that lives on a scene object and advances itself every frame, for engine-side
// code that wants a timer tied to an object's lifetime rather than to the timer service.
#include "core/TimerCountdown.h"
#include "platform/engine/Component.h"

class TimerCounter : public mf::Component, public TimerCountdown {
 public:
  // A period of pSeconds ends pCount times (once when pCount is below 2); a length of zero or
  // less ends the first period right here.
  void StartTimer(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale);

 protected:
  void OnUpdate() override;
  uint32_t HookMask() const override { return kHookUpdate | kHookEvents; }
  void OnLastPeriod() override;
};
