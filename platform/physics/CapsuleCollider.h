#pragma once
// A capsule: a segment along one local axis, swept by a sphere. Ray casts test the real
// capsule. On an object with a Rigidbody it is also that body's shape on the ground plane: a
// circle of its radius at its centre (see Rigidbody).
//
// Under a transform the centre is placed like a point, the height scales with the length of the
// capsule's axis and the radius with the larger of the other two axes, so a capsule stays a
// capsule however its object is stretched.
#include "platform/physics/Collider.h"

class b2Fixture;

namespace mf {

class CapsuleCollider : public Collider {
 public:
  enum Axis { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

  Vec3 Center() const { return mCenter; }
  void SetCenter(Vec3 pCenter) {
    mCenter = pCenter;
    mCircleStale = true;
  }
  float Radius() const { return mRadius; }
  // Negative values count as their magnitude.
  void SetRadius(float pRadius) {
    mRadius = pRadius;
    mCircleStale = true;
  }
  // The full length, caps included; a height below twice the radius makes a sphere.
  float Height() const { return mHeight; }
  void SetHeight(float pHeight) { mHeight = pHeight; }
  // The local axis of the capsule: 0 = x, 1 = y (upright), 2 = z. Other values count as y.
  int Direction() const { return mDirection; }
  void SetDirection(int pDirection) {
    mDirection = pDirection;
    mCircleStale = true;
  }

  // The capsule in world space, as the ray test sees it: the two centres of its caps and its
  // radius (the centres coincide for a sphere).
  struct WorldShape {
    Vec3 start;
    Vec3 end;
    float radius = 0;
  };
  WorldShape GetWorldShape() const;

  bool Raycast(const Ray& pRay, float pMaxDistance, RaycastHit* pHit) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Vec3 mCenter;
  float mRadius = 0.5f;
  float mHeight = 2.0f;
  int mDirection = kAxisY;
  // The body's circle for this capsule, while it has one (only the physics world touches it).
  b2Fixture* mFixture = nullptr;
  // The centre, radius or axis changed since the physics step last matched the circle to them.
  bool mCircleStale = true;
};

}  // namespace mf
