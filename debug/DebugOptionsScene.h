#pragma once
// Carries the run's debug switches into a game scene that has just loaded: a load builds the
// enemy board without touches or floor and the top bar's battle-power read-out as the build
// says, while the switches last for the whole run. Made by the game scene's builder after the
// level's controller, so that it starts once the boards and the top bar are set up.
#include "platform/engine/Component.h"

class DebugOptionsScene : public mf::Component {
 public:
  uint32_t HookMask() const override { return kHookStart; }

 protected:
  void OnStart() override;
};
