#pragma once
// A stage's sky and sunlight: while the stage's scenery is in the scene, the game camera clears
// to the stage's sky and the scene's light shines in the stage's colour, so a meadow's noon, a
// desert's glare, a snowfield's cold light and a volcano's red glow differ in more than their
// ground. Only the picture reads them.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace content::battle {

class StageAtmosphere : public mf::Component {
 public:
  // Given whole at the making: the component applies them as soon as it is enabled.
  StageAtmosphere(mf::Color pSkyColor, mf::Color pLightColor, float pLightIntensity)
      : mSkyColor(pSkyColor), mLightColor(pLightColor), mLightIntensity(pLightIntensity) {}

  const mf::Color mSkyColor;
  const mf::Color mLightColor;
  const float mLightIntensity;

  // The scene's game camera and light take the stage's sky and light.
  void Apply() const;

 protected:
  void OnEnable() override { Apply(); }
  uint32_t HookMask() const override { return 0; }
};

}  // namespace content::battle
