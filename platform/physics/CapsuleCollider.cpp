#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayTests.h"
#include "platform/physics/Rigidbody.h"

namespace mf {

namespace {
Vec3 Column(const Mat4& pM, int pColumn) {
  return {pM.At(0, pColumn), pM.At(1, pColumn), pM.At(2, pColumn)};
}
}  // namespace

CapsuleCollider::WorldShape CapsuleCollider::GetWorldShape() const {
  const Mat4 m = GetTransform().LocalToWorld();
  const int axis = (mDirection == kAxisX || mDirection == kAxisZ) ? mDirection : kAxisY;
  const Vec3 along = Column(m, axis);
  const float alongLength = Length(along);
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, Length(Column(m, i)));
  const float radius = std::fabs(mRadius) * across;
  // Half the scaled height less one cap: height 2 and radius 0.5 leave 0.5 at scale 1, or 2.5 when
  // stretched 3 times along the axis. Clamped at 0, where both cap centres meet.
  const float halfSegment = std::max(std::fabs(mHeight) * alongLength * 0.5f - radius, 0.0f);
  const Vec3 center = m.TransformPoint(mCenter);
  // The column still carries the axis scale, hence the division by its length; an axis scaled to 0
  // skips it.
  const Vec3 offset = alongLength > 0 ? along * (halfSegment / alongLength) : Vec3::Zero();
  return {center - offset, center + offset, radius};
}

bool CapsuleCollider::Raycast(const Ray& pRay, float pMaxDistance, RaycastHit* pHit) const {
  Ray ray;
  if (!PrepareRay(pRay, pMaxDistance, &ray)) return false;
  const WorldShape shape = GetWorldShape();
  double distance = 0;
  if (!ray_tests::RayCapsule(ray, shape.start, shape.end, shape.radius, &distance)) return false;
  if (distance > pMaxDistance) return false;
  FillHit(ray, distance, pHit);
  return true;
}

void CapsuleCollider::OnEnable() {
  Collider::OnEnable();
  PhysicsWorld& physics = GetEngine().Installed<PhysicsWorld>();
  Rigidbody* body = AttachedRigidbody();
  // Even while its object waits for destruction: the next step takes the circle out again
  // unless the object is saved before it.
  if (body && body->HasBody()) physics.AttachCircle(*body, *this, GetTransform().LocalToWorld());
}

void CapsuleCollider::OnDisable() {
  PhysicsWorld& physics = GetEngine().Installed<PhysicsWorld>();
  if (mFixture) physics.DetachCircle(*this);
  Collider::OnDisable();
}

}  // namespace mf
