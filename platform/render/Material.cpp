#include "platform/render/Material.h"

namespace mf {

float Material::GetFloat(const std::string& pName, float pDefault) const {
  auto it = mFloats.find(pName);
  return it == mFloats.end() ? pDefault : it->second;
}

}  // namespace mf
