/*
 * Renderers join and leave their engine's registry through the enable and disable hooks, so
 * Visible hands back a maintained list without searching the scene.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace mf {

float Material::GetFloat(const std::string& pName, float pDefault) const {
  // A missing name yields pDefault and is not inserted.
  auto it = mFloats.find(pName);
  return it == mFloats.end() ? pDefault : it->second;
}

void MeshRenderer::OnEnable() {
  GetEngine().Get<RenderRegistry>().renderers.Add(this, mRegistrySlot);
}
void MeshRenderer::OnDisable() {
  GetEngine().Get<RenderRegistry>().renderers.Remove(mRegistrySlot);
}
const std::vector<MeshRenderer*>& MeshRenderer::Visible() {
  return Engine::Current().Get<RenderRegistry>().renderers.Items();
}

}  // namespace mf
