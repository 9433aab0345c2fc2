#include "platform/render/TextMesh.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"

namespace mf {

// Registered while enabled on an active object, as mesh renderers are: the renderer walks the
// registry instead of the whole scene, and a label being destroyed leaves it with its disable
// hook.
void TextMesh::OnEnable() { GetEngine().Get<RenderRegistry>().texts.Add(this, mRegistrySlot); }
void TextMesh::OnDisable() { GetEngine().Get<RenderRegistry>().texts.Remove(mRegistrySlot); }

std::vector<TextMesh*> TextMesh::Visible() {
  return Engine::Current().Get<RenderRegistry>().texts.Items();
}

}  // namespace mf
