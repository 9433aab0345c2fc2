#pragma once
// Shakes a camera: its viewport jitters by up to SHAKE_DELTA of the screen, at most fps times a
// second, for the time asked, and always ends at the full rectangle.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class Camera;
}

class ScreenShake : public mf::Component {
 public:
  float SHAKE_DELTA = 0.01f;
  float shakeTime = 0;
  float fps = 20;
  float frameTime = 0;
  float shakeDelta = 0.005f;
  mf::Ref<mf::Camera> cam;  // set by the scene
  bool isshakeCamera = false;

  // Starts, or restarts, a shake of pShakeTime seconds.
  void Shake(float pShakeTime);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  uint32_t HookMask() const override { return kHookUpdate | kHookEvents; }

 private:
  void ResetFields();
};
