/*
 * Tests a ray against the box in world space, between the base class's ray preparation and hit
 * filling.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayTests.h"

namespace mf {

bool BoxCollider::Raycast(const Ray& pRay, float pMaxDistance, RaycastHit* pHit) const {
  Ray ray;
  if (!PrepareRay(pRay, pMaxDistance, &ray)) return false;
  double distance = 0;
  // RayBox gets half extents: a size of 2 reaches 1 either side of mCenter.
  if (!ray_tests::RayBox(ray, GetTransform().LocalToWorld(), mCenter, mSize * 0.5f, &distance))
    return false;
  if (distance > pMaxDistance) return false;
  FillHit(ray, distance, pHit);
  return true;
}

}  // namespace mf
