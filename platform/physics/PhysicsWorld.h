#pragma once
// The engine's physics (one per engine, in its home): the colliders that ray casts see, and one
// Box2D world with zero gravity for the bodies.
//
// Box2D's plane is the ground: world x is Box2D x, world z is Box2D y, world y is never touched.
// Each fixed step (FramePhase::PhysicsStep) first teleports every body whose transform code
// moved since the last step, then steps Box2D by the fixed step, then writes each dynamic body's
// x and z back into its transform. Box2D reports contacts from inside its step, where nothing
// may be changed: they are only queued (with a Ref to each collider) and delivered after the
// step (FramePhase::AfterPhysics), in the order they were queued, to both objects (the first
// collider's object, then the second's). A contact ends, for the hooks, only when the two come
// apart in a step: a body switched off (collider or Rigidbody disabled, object deactivated or
// destroyed, kinematic switched) ends its contacts silently, and a pair that touches again later
// begins again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/OrderedRegistry.h"
#include "platform/engine/Ref.h"

class b2World;

namespace mf {

class CapsuleCollider;
class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;
class World;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics module's install: pEngine's physics world, its step and contact delivery in
  // each fixed step.
  static void Install(Engine& pEngine);

  // One step of pSeconds (the fixed step): teleports, Box2D's step, write-back. Contacts are
  // queued, not delivered.
  void Step(float pSeconds);
  // Delivers the queued contact begins and ends through pWorld.Send, so only live components
  // hear them. A pair whose collider on either side is gone (destroyed since it was queued) is
  // dropped: nobody is ever handed a dangling other. What the hooks switch off ends nothing they
  // hear; events already waiting for a pair stay and go out as usual.
  void DeliverContacts(World& pWorld);

  // The solver's passes per step: velocity passes share out the contact impulses (how hard a
  // crowd holds against a push), position passes push overlapping circles apart. The defaults
  // are chosen for this game's crowds (see kDefault...); values below 1 are refused with a
  // warning. Changing them changes every step after, so a run that must repeat itself keeps
  // them fixed.
  static constexpr int kDefaultVelocityIterations = 4;
  static constexpr int kDefaultPositionIterations = 2;
  void SetSolverIterations(int pVelocity, int pPosition);
  int VelocityIterations() const { return mVelocityIterations; }
  int PositionIterations() const { return mPositionIterations; }
  // Bodies Box2D is simulating now (not asleep; kinematic ones included).
  size_t AwakeBodyCount() const;

  // Box2D is inside its step (only the contact queue runs then).
  bool IsLocked() const;
  // Steps run so far.
  int64_t StepCount() const { return mStepCount; }
  // Bodies Box2D holds now.
  size_t BodyCount() const;
  // Contact events waiting for the next delivery.
  size_t QueuedContacts() const { return mEvents.size(); }
  // The enabled colliders in the order they were enabled (the ray casts' list).
  const std::vector<Collider*>& Colliders() { return mColliders.Items(); }

 private:
  friend class Collider;
  friend class CapsuleCollider;
  friend class Rigidbody;
  class ContactQueue;
  struct ContactEvent {
    bool begin = true;
    Ref<Collider> a;
    Ref<Collider> b;
  };

  void AddCollider(Collider& pCollider);
  void RemoveCollider(Collider& pCollider);
  void AddBody(Rigidbody& pBody);
  void RemoveBody(Rigidbody& pBody);
  // The Box2D side of a component: made, changed and removed only here, never while locked.
  bool WantsBody(const Rigidbody& pBody) const;
  void CreateBody(Rigidbody& pBody);
  void DestroyBody(Rigidbody& pBody);
  void AttachCircle(Rigidbody& pBody, CapsuleCollider& pCapsule, const Mat4& pLocalToWorld);
  void DetachCircle(CapsuleCollider& pCapsule);
  void ApplyMass(Rigidbody& pBody);
  void ApplyKinematic(Rigidbody& pBody, bool pIsKinematic);
  void ApplyVelocity(Rigidbody& pBody);
  Vec3 ReadVelocity(const Rigidbody& pBody) const;
  bool IsAwake(const Rigidbody& pBody) const;
  void SyncBeforeStep(Rigidbody& pBody);
  void WriteBack(Rigidbody& pBody);
  void CheckUnlocked() const;

  std::unique_ptr<b2World> mWorld;
  std::unique_ptr<ContactQueue> mListener;
  std::vector<ContactEvent> mEvents;
  int mVelocityIterations = kDefaultVelocityIterations;
  int mPositionIterations = kDefaultPositionIterations;
  OrderedRegistry<Collider> mColliders;
  OrderedRegistry<Rigidbody> mBodies;
  int64_t mStepCount = 0;
};

}  // namespace mf
