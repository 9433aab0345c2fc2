#pragma once
// Spins the object about its own axes at a constant rate.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class AutoRotate : public mf::Component {
 public:
  mf::Vec3 mRotateSpeed;  // degrees a second about each local axis, set by the scene

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  uint32_t HookMask() const override { return kHookUpdate | kHookEvents; }

 private:
  mf::Ref<mf::Transform> mTrans;
};
