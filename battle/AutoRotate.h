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

  std::string TypeName() const override { return "AutoRotate"; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  uint32_t FrameHookMask() const override { return kHookUpdate; }

 private:
  mf::Ref<mf::Transform> mTrans;
};
