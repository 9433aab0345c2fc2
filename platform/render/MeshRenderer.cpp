#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"

namespace mf {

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
