#pragma once
// Scene-wide ray casts against the colliders of the current engine.
//
// Hit order: nearest first; colliders hit at the same distance keep the order in which they
// were enabled (a collider disabled and enabled again goes to the back). A ray that starts
// inside a collider hits it at distance 0. Only colliders that are enabled, on an active
// object, on a layer in the mask and met within the distance are hit; a collider whose object
// waits for its destruction is still hit until the end of the frame (it is whole until then).
#include <vector>

#include "platform/engine/Math.h"

namespace mf {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

struct Physics {
  // The mask of every layer.
  static constexpr int kAllLayers = -1;
  // Every enabled collider on an active object, on a layer in pLayerMask (bit n for layer n;
  // -1 for all), that the ray meets within pMaxDistance: nearest first (ties: the collider
  // enabled first comes first).
  static std::vector<RaycastHit> RaycastAll(const Ray& pRay, float pMaxDistance, int pLayerMask);
  // The nearest such hit; false (and pHit untouched) when there is none.
  static bool Raycast(const Ray& pRay, float pMaxDistance, int pLayerMask, RaycastHit* pHit);
};

}  // namespace mf
