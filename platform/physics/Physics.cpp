#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace mf {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& pRay, float pMaxDistance, int pLayerMask) {
  std::vector<RaycastHit> hits;
  const uint32_t mask = static_cast<uint32_t>(pLayerMask);
  for (Collider* c : Engine::Current().Installed<PhysicsWorld>().Colliders()) {
    // Listed means enabled on an active object; asked again for a cast from inside an
    // activation change, where the flags change before the hooks run.
    if (!c->IsActiveAndEnabled()) continue;
    const int layer = c->GetGameObject().Layer();
    if (layer < 0 || layer >= Layers::kCount || ((mask >> layer) & 1u) == 0) continue;
    RaycastHit hit;
    if (c->Raycast(pRay, pMaxDistance, &hit)) hits.push_back(hit);
  }
  // Stable: equal distances keep the list's order, the order the colliders were enabled in.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

bool Physics::Raycast(const Ray& pRay, float pMaxDistance, int pLayerMask, RaycastHit* pHit) {
  std::vector<RaycastHit> hits = RaycastAll(pRay, pMaxDistance, pLayerMask);
  if (hits.empty()) return false;
  if (pHit) *pHit = hits.front();
  return true;
}

}  // namespace mf
