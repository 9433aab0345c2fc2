#include "content/battle/StageAtmosphere.h"

#include "core/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace content::battle {

void StageAtmosphere::Apply() const {
  // The level's camera; a stage shown without a level run (a test, a tool) has none to colour.
  if (GameManager::Exists()) {
    if (mf::Camera* cam = GameManager::Instance()->CurrentGameCam.Get())
      cam->SetClearColor(mSkyColor);
  }
  if (mf::Light* light = mf::Light::Main()) {
    light->SetLightColor(mLightColor);
    light->SetIntensity(mLightIntensity);
  }
}

}  // namespace content::battle
