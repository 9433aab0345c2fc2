#pragma once
// Destroys its object Delay seconds of game time after it starts (effects clean up after
// themselves).
#include <string>

#include "platform/engine/Component.h"

class DelayDestroy : public mf::Component {
 public:
  float Delay = 0;  // seconds, set by the template

  std::string TypeName() const override { return "DelayDestroy"; }

 protected:
  void OnStart() override;
  uint32_t FrameHookMask() const override { return 0; }
};
