#pragma once
// The scene's directional light for the simple lit shader.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mf {

// One directional light for the simple lit shader.
class Light : public Component {
 public:
  Color LightColor() const { return mColor; }
  void SetLightColor(Color pColor) { mColor = pColor; }
  float Intensity() const { return mIntensity; }
  void SetIntensity(float pIntensity) { mIntensity = pIntensity; }
  // The light shines along the transform's forward axis.
  static Light* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color mColor = Color::White();
  float mIntensity = 1.0f;
  int mRegistrySlot = -1;
};

}  // namespace mf
