#pragma once
// A box for ray casts (the targets of touches, the ground). Centre and size are in the object's
// local space, so the transform's position, rotation and scale (its parents' too) place, turn
// and stretch it: the test is an exact slab test against the transformed box. Boxes are never
// physics bodies, even beside a Rigidbody: bodies are the capsules' business.
#include "platform/physics/Collider.h"

namespace mf {

class BoxCollider : public Collider {
 public:
  Vec3 Center() const { return mCenter; }
  void SetCenter(Vec3 pCenter) { mCenter = pCenter; }
  // Full extents along the local axes; the sign of a component does not matter.
  Vec3 Size() const { return mSize; }
  void SetSize(Vec3 pSize) { mSize = pSize; }

  bool Raycast(const Ray& pRay, float pMaxDistance, RaycastHit* pHit) const override;

 private:
  Vec3 mCenter;
  Vec3 mSize = Vec3::One();
};

}  // namespace mf
