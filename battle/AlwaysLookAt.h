#pragma once
// Keeps the object's forward axis pointed at a transform (the main camera's unless one is set).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class AlwaysLookAt : public mf::Component {
 public:
  mf::Ref<mf::Transform> mLookTrans;  // set by the scene; empty takes the main camera's

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  uint32_t HookMask() const override { return kHookUpdate | kHookEvents; }

 private:
  mf::Ref<mf::Transform> mTrans;
};
