#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace mf {

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject().GetComponent<Rigidbody>(); }

void Collider::OnEnable() { GetEngine().Installed<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() { GetEngine().Installed<PhysicsWorld>().RemoveCollider(*this); }

bool Collider::PrepareRay(const Ray& pRay, float pMaxDistance, Ray* pUnitRay) {
  // Negated so that NaN, which fails every comparison, is refused too.
  if (!(pMaxDistance >= 0)) return false;
  const Vec3 o = pRay.origin;
  const Vec3 d = pRay.direction;
  if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return false;
  if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) return false;
  Vec3 unit = Normalize(d);
  if (unit == Vec3::Zero()) return false;
  *pUnitRay = {o, unit};
  return true;
}

// The point is taken at the distance already narrowed to float, so the two reported values agree.
// It relies on a unit direction for the distance to be in world units.
void Collider::FillHit(const Ray& pUnitRay, double pDistance, RaycastHit* pHit) const {
  if (!pHit) return;
  const float distance = static_cast<float>(pDistance);
  pHit->collider = const_cast<Collider*>(this);
  pHit->distance = distance;
  pHit->point = pUnitRay.GetPoint(distance);
}

}  // namespace mf
