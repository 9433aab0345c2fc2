#pragma once
// A physics body on the ground plane. With a CapsuleCollider on the same object it is a Box2D
// body in the engine's physics world: a circle of the capsule's radius at the capsule's centre,
// moving in world x and z (world y is left alone). A dynamic body moves by its velocity, is
// pushed by other bodies and writes its x and z back into the transform after every step; a
// kinematic one stays where its transform puts it and is not pushed, but still touches
// dynamic bodies (contacts begin and end). Rotation always stays with the transform.
// Contacts end, for the hooks, only when bodies come apart in a step: a body switched off ends
// its contacts silently (see PhysicsWorld).
//
// Moving the transform by code (or moving a parent) teleports the body at the next step.
// Enabling, disabling, activating, deactivating and destroying create and remove the body;
// colliders of the object add and remove their circles the same way.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace mf {

class Rigidbody : public Component {
 public:
  // A kinematic body does not move by its velocity and is not pushed. Switching between the two
  // ends the body's contacts silently (nobody hears an end); those that still touch begin again
  // in the steps that follow.
  bool IsKinematic() const { return mIsKinematic; }
  void SetIsKinematic(bool pIsKinematic);
  // The linear velocity in world units a second, on the ground plane (y is always 0). Set, it
  // applies from the next step; read, it is what the last step left (contacts change it). A
  // kinematic body keeps it but does not move by it. A velocity that is not finite is refused
  // with a warning.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 pVelocity);
  // The body's mass (default 1): how hard it pushes and how easily it is pushed. Values that
  // are not above 0 are refused with a warning.
  float Mass() const { return mMass; }
  void SetMass(float pMass);

  // Box2D holds a body for this component right now (enabled, on an active object, not waiting
  // for destruction, the first Rigidbody of its object).
  bool HasBody() const { return mBody != nullptr; }
  // Box2D has put the body to sleep: it has been at rest for a while (about half a second of
  // steps) and nothing awake touches it. Asking it for a velocity other than zero, teleporting
  // it or a body running into it wakes it; asking a sleeping body for zero leaves it asleep.
  // False without a body.
  bool IsSleeping() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  uint32_t HookMask() const override { return 0; }

 private:
  friend class PhysicsWorld;
  b2Body* mBody = nullptr;
  bool mIsKinematic = false;
  float mMass = 1.0f;
  Vec3 mVelocity;          // the velocity while Box2D does not hold it (no body, or kinematic)
  int mRegistrySlot = -1;  // in the physics world's body list, -1 while not enabled
  // Where the transform stood (world) when the body last matched it: a different position at
  // the next step means code moved it. The transform's stamp beside it: while the stamp holds,
  // neither the position nor the turn and scale the circles follow can have changed.
  Vec3 mSyncedPosition;
  uint32_t mSyncedVersion = 0;
  // Where Box2D had the body when its step began: a body that did not move is not written back.
  Vec2 mStepStart;
};

}  // namespace mf
