#pragma once
// Drives a soldier's model: the first animator found on the soldier's object or below it.
#include <vector>

#include "battle/SoldierACTrigger.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class Animator;
}

class AvatarGroup : public mf::Component {
 public:
  // One element (the first animator on the object or its children, depth first) once the
  // component is created; empty when the model has none.
  std::vector<mf::Ref<mf::Animator>> mAnimators;

  // Resets every stale trigger whose state the controller has ("Base Layer." + the trigger's
  // name), then sets every animator's speed to pSpeed and sets pTrigger.
  void SetACTrigger(SoldierACTrigger pTrigger, float pSpeed);

 protected:
  void OnCreate() override;
  uint32_t HookMask() const override { return 0; }
};
