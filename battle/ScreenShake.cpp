#include "battle/ScreenShake.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

void ScreenShake::Shake(float pShakeTime) {
  shakeTime = pShakeTime;
  isshakeCamera = true;
}

void ScreenShake::OnStart() { ResetFields(); }

void ScreenShake::ResetFields() {
  shakeTime = 1;
  fps = 20;
  frameTime = 0.03f;
  shakeDelta = SHAKE_DELTA;
}

void ScreenShake::OnUpdate() {
  if (!isshakeCamera || shakeTime <= 0) return;
  const float dt = mf::Time::Delta();
  shakeTime -= dt;
  if (shakeTime <= 0) {
    // Whatever the jitter did, the shake ends on the whole screen.
    if (cam) cam->SetViewport({0, 0, 1, 1});
    ResetFields();
    isshakeCamera = false;
    return;
  }
  frameTime += dt;
  if (1.0 / static_cast<double>(fps) < static_cast<double>(frameTime)) {
    frameTime = 0;
    // Two draws in this order, so a seed gives the same jitter everywhere; from the cosmetic
    // stream, as the jitter only moves the picture.
    const float r1 = mf::Random::Cosmetic().Value();
    const float r2 = mf::Random::Cosmetic().Value();
    if (cam) cam->SetViewport({shakeDelta * (2 * r1 - 1), shakeDelta * (2 * r2 - 1), 1, 1});
  }
}
