#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace mf {

namespace {
std::vector<MeshRenderer*>& Registry() {
  static std::vector<MeshRenderer*> r;
  return r;
}
}  // namespace

float Material::GetFloat(const std::string& pName, float pDefault) const {
  auto it = mFloats.find(pName);
  return it == mFloats.end() ? pDefault : it->second;
}

void MeshRenderer::OnEnable() { Registry().push_back(this); }
void MeshRenderer::OnDisable() { std::erase(Registry(), this); }
const std::vector<MeshRenderer*>& MeshRenderer::Visible() { return Registry(); }

}  // namespace mf
