#pragma once
// Shakes a camera: its picture jitters by up to SHAKE_DELTA of the screen, at most fps times a
// second, for the time asked, and always ends at the full rectangle. The jittered viewport is
// SHAKE_DELTA larger on every side than the screen, so it always covers it: a viewport of the
// screen's own size moved aside left a band of the clear colour along one edge.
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
