#pragma once
// Destroys its object Delay seconds of game time after it starts (effects clean up after
// themselves).
#include <string>

#include "platform/engine/Component.h"

class DelayDestroy : public mf::Component {
 public:
  float Delay = 0;  // seconds, set by the template

 protected:
  void OnStart() override;
  uint32_t HookMask() const override { return kHookStart | kHookEvents; }
  // Nothing but its configuration: a reused object starts it again, and the delay runs anew.
  bool Reusable() const override { return true; }
};
