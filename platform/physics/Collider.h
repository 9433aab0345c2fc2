#pragma once
// The base of the shapes that ray casts and contacts see. A collider takes part while it is
// enabled on an active object; its layer is its object's layer (GameObject::Layer). Colliders
// live in the engine's physics world (PhysicsWorld), in the order they were enabled, so a ray
// cast never walks the scene.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mf {

class Rigidbody;
struct RaycastHit;

class Collider : public Component {
 public:
  // Ray test in world space against this collider alone: false when the ray misses it or meets
  // it beyond pMaxDistance. A ray that starts inside the shape hits it at distance 0, at its
  // origin. pHit may be null; on a hit it gets this collider, the point and the distance along
  // the ray. The direction need not be unit length (it is normalised; a zero one never hits).
  // Works on a disabled collider too: only the scene-wide casts (Physics) skip those.
  virtual bool Raycast(const Ray& pRay, float pMaxDistance, RaycastHit* pHit) const = 0;

  // The first Rigidbody on this collider's own object, or null. Only its own object counts: a
  // body is never shared with the colliders of child objects.
  Rigidbody* AttachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Colliders only answer queries and move no one: no per-frame hooks, no sent hooks.
  uint32_t HookMask() const override { return 0; }
  // OnEnable ran without OnDisable: the collider is in the physics world's list.
  bool IsRegistered() const { return mRegistrySlot >= 0; }
  // The ray with a unit direction, or false when nothing can be hit: a zero or non-finite
  // direction or origin, or a distance that is negative or not a number.
  static bool PrepareRay(const Ray& pRay, float pMaxDistance, Ray* pUnitRay);
  // Fills pHit (when given) for a hit at pDistance along pUnitRay.
  void FillHit(const Ray& pUnitRay, double pDistance, RaycastHit* pHit) const;

 private:
  friend class PhysicsWorld;
  int mRegistrySlot = -1;  // in the physics world's collider list, -1 while not enabled
};

}  // namespace mf
