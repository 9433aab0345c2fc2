#include "platform/render/Light.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"

namespace mf {

void Light::OnEnable() { GetEngine().Get<RenderRegistry>().lights.Add(this, mRegistrySlot); }
void Light::OnDisable() { GetEngine().Get<RenderRegistry>().lights.Remove(mRegistrySlot); }
Light* Light::Main() {
  const auto& lights = Engine::Current().Get<RenderRegistry>().lights.Items();
  return lights.empty() ? nullptr : lights.front();
}

}  // namespace mf
