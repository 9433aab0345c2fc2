#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace mf {

namespace {
// Contact events a battle's steps queue at most, about: reserved up front so that the queue
// does not grow during the first fights.
constexpr size_t kReservedEvents = 1024;

Collider* ColliderOf(b2Fixture* pFixture) {
  return reinterpret_cast<Collider*>(pFixture->GetUserData().pointer);
}

CapsuleCollider* CapsuleOf(b2Fixture* pFixture) {
  return static_cast<CapsuleCollider*>(ColliderOf(pFixture));
}

// A capsule's circle on the ground plane, relative to its body's origin (the object's
// position): the capsule's centre as the transform places it (turn and scale included), and its
// radius scaled like the ray test scales it.
struct Circle {
  b2Vec2 offset;
  float radius = 0;
};

float ColumnLength(const Mat4& pM, int pColumn) {
  return Length(Vec3{pM.At(0, pColumn), pM.At(1, pColumn), pM.At(2, pColumn)});
}

Circle CircleOf(const CapsuleCollider& pCapsule, const Mat4& pLocalToWorld) {
  const Vec3 offset = pLocalToWorld.TransformVector(pCapsule.Center());
  const int dir = pCapsule.Direction();
  const int axis = (dir == CapsuleCollider::kAxisX || dir == CapsuleCollider::kAxisZ)
                       ? dir
                       : static_cast<int>(CapsuleCollider::kAxisY);
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, ColumnLength(pLocalToWorld, i));
  const float radius = std::fabs(pCapsule.Radius()) * across;
  // A value Box2D cannot place (an infinite or undefined size or centre) would corrupt its
  // broad phase: such a capsule is a point at the body's origin.
  if (!std::isfinite(radius) || !std::isfinite(offset.x) || !std::isfinite(offset.z)) return {};
  return {b2Vec2(offset.x, offset.z), radius};
}

}  // namespace

// Box2D calls these from inside its step, where nothing may change: they only write down who
// touched whom. Both colliders are alive here (a circle leaves its body before its collider
// dies), so the Refs are taken from live components.
//
// Box2D also reports an end from outside its step, whenever it throws a contact away because a
// circle or a body leaves it or a body changes type. Those ends are not separations: a body was
// switched off (a collider or Rigidbody disabled, its object deactivated or destroyed, a body
// frozen), and its partners keep it until their own code lets go of it. So only an end inside
// the step, where the two really came apart, is queued; the others are dropped, for both sides.
// A pair that touches again later begins again, so a receiver may hear a begin for a partner it
// already holds.
class PhysicsWorld::ContactQueue : public b2ContactListener {
 public:
  explicit ContactQueue(std::vector<ContactEvent>& pEvents) : mEvents(pEvents) {}
  void BeginContact(b2Contact* pContact) override { Push(true, pContact); }
  void EndContact(b2Contact* pContact) override {
    if (pContact->GetFixtureA()->GetBody()->GetWorld()->IsLocked()) Push(false, pContact);
  }

 private:
  void Push(bool pBegin, b2Contact* pContact) {
    mEvents.push_back({pBegin, Ref<Collider>(ColliderOf(pContact->GetFixtureA())),
                       Ref<Collider>(ColliderOf(pContact->GetFixtureB()))});
  }
  std::vector<ContactEvent>& mEvents;
};

PhysicsWorld::PhysicsWorld()
    : mWorld(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      mListener(std::make_unique<ContactQueue>(mEvents)) {
  mWorld->SetContactListener(mListener.get());
  // Bodies at rest (a frozen soldier, an archer standing at range, the board before the fight)
  // drop out of the solver until something touches them or asks them to move.
  mWorld->SetAllowSleeping(true);
  // Soldiers are slow circles half a unit wide that cover a few hundredths of a unit a step:
  // nothing can pass through anything between two steps, so Box2D's time-of-impact pass, which
  // walks every contact each step for nothing, is off.
  mWorld->SetContinuousPhysics(false);
  mEvents.reserve(kReservedEvents);
}

PhysicsWorld::~PhysicsWorld() {
  // The world's teardown has removed every body already; whatever Box2D still frees reports
  // nothing.
  mWorld->SetContactListener(nullptr);
}

void PhysicsWorld::Install(Engine& pEngine) {
  PhysicsWorld* physics = pEngine.Install<PhysicsWorld>("physics");
  if (!physics) return;
  Engine* engine = &pEngine;
  // Inside a fixed step the frame's delta is the fixed step (scaled with the game's speed).
  pEngine.AddSystem(FramePhase::PhysicsStep,
                    [physics, engine] { physics->Step(engine->GetTime().deltaTime); });
  pEngine.AddSystem(FramePhase::AfterPhysics,
                    [physics, engine] { physics->DeliverContacts(engine->GetWorld()); });
}

bool PhysicsWorld::IsLocked() const { return mWorld->IsLocked(); }

size_t PhysicsWorld::BodyCount() const { return static_cast<size_t>(mWorld->GetBodyCount()); }

size_t PhysicsWorld::AwakeBodyCount() const {
  size_t awake = 0;
  for (const b2Body* b = mWorld->GetBodyList(); b; b = b->GetNext())
    if (b->IsAwake()) ++awake;
  return awake;
}

void PhysicsWorld::SetSolverIterations(int pVelocity, int pPosition) {
  if (pVelocity < 1 || pPosition < 1) {
    Log::Warning("physics: refused solver iterations " + std::to_string(pVelocity) +
                 " (velocity), " + std::to_string(pPosition) +
                 " (position); each must be at least 1");
    return;
  }
  mVelocityIterations = pVelocity;
  mPositionIterations = pPosition;
}

void PhysicsWorld::CheckUnlocked() const {
  // Only the contact queue runs inside Box2D's step, and it changes nothing; every other path
  // that reaches Box2D comes from game code, between steps.
  assert(!mWorld->IsLocked() && "Box2D touched during its step");
}

// --- colliders and bodies joining and leaving ---

void PhysicsWorld::AddCollider(Collider& pCollider) {
  mColliders.Add(&pCollider, pCollider.mRegistrySlot);
}

void PhysicsWorld::RemoveCollider(Collider& pCollider) {
  mColliders.Remove(pCollider.mRegistrySlot);
}

void PhysicsWorld::AddBody(Rigidbody& pBody) {
  mBodies.Add(&pBody, pBody.mRegistrySlot);
  if (pBody.GetGameObject().GetComponent<Rigidbody>() != &pBody)
    Log::Warning("physics: \"" + pBody.GetGameObject().Name() +
                 "\" has more than one Rigidbody; only the first makes a body");
  if (WantsBody(pBody)) CreateBody(pBody);
}

void PhysicsWorld::RemoveBody(Rigidbody& pBody) {
  if (pBody.mBody) DestroyBody(pBody);
  mBodies.Remove(pBody.mRegistrySlot);
}

bool PhysicsWorld::WantsBody(const Rigidbody& pBody) const {
  // A body waiting for its destruction leaves the simulation at the next step rather than at the
  // end of the frame, so that it pushes nobody and begins no new contact on its way out (its
  // contacts end silently, as for any body switched off). Only the first Rigidbody of an object
  // makes a body; the object's capsules belong to that one.
  return pBody.mRegistrySlot >= 0 && !pBody.IsDestroyPending() &&
         pBody.GetGameObject().GetComponent<Rigidbody>() == &pBody;
}

void PhysicsWorld::CreateBody(Rigidbody& pBody) {
  CheckUnlocked();
  const Transform& t = pBody.GetTransform();
  const Mat4 m = t.LocalToWorld();
  const Vec3 position = t.Position();
  b2BodyDef def;
  def.type = pBody.mIsKinematic ? b2_kinematicBody : b2_dynamicBody;
  // A place Box2D cannot hold (infinite, undefined) starts the body at the origin.
  if (std::isfinite(position.x) && std::isfinite(position.z))
    def.position.Set(position.x, position.z);
  def.fixedRotation = true;
  def.linearDamping = 0;
  def.angularDamping = 0;
  if (!pBody.mIsKinematic) def.linearVelocity.Set(pBody.mVelocity.x, pBody.mVelocity.z);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&pBody);
  pBody.mBody = mWorld->CreateBody(&def);
  pBody.mSyncedPosition = position;
  pBody.mSyncedVersion = t.WorldVersion();
  // Doomed capsules too: the step that follows takes their circles out, unless they are saved.
  for (CapsuleCollider* capsule : pBody.GetGameObject().GetComponents<CapsuleCollider>())
    if (capsule->IsRegistered() && !capsule->mFixture) AttachCircle(pBody, *capsule, m);
  ApplyMass(pBody);
}

void PhysicsWorld::DestroyBody(Rigidbody& pBody) {
  CheckUnlocked();
  b2Body* body = pBody.mBody;
  if (!pBody.mIsKinematic) {
    const b2Vec2 v = body->GetLinearVelocity();
    pBody.mVelocity = {v.x, 0, v.y};
  }
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) CapsuleOf(f)->mFixture = nullptr;
  pBody.mBody = nullptr;
  // Box2D reports the end of every contact of the body from in here, outside its step: the
  // queue drops them, as the body was switched off, not pulled apart.
  mWorld->DestroyBody(body);
}

void PhysicsWorld::AttachCircle(Rigidbody& pBody, CapsuleCollider& pCapsule,
                                const Mat4& pLocalToWorld) {
  CheckUnlocked();
  const Circle circle = CircleOf(pCapsule, pLocalToWorld);
  b2CircleShape shape;
  shape.m_p = circle.offset;
  shape.m_radius = circle.radius;
  b2FixtureDef def;
  def.shape = &shape;
  // Mass comes from Rigidbody::Mass, not from an area; bodies in a crowd slide along each other
  // rather than stick, and nobody bounces.
  def.density = 0;
  def.friction = 0;
  def.restitution = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Collider*>(&pCapsule));
  pCapsule.mFixture = pBody.mBody->CreateFixture(&def);
  pCapsule.mCircleStale = false;
  ApplyMass(pBody);
}

void PhysicsWorld::DetachCircle(CapsuleCollider& pCapsule) {
  CheckUnlocked();
  b2Fixture* fixture = pCapsule.mFixture;
  b2Body* body = fixture->GetBody();
  pCapsule.mFixture = nullptr;
  // Ends of the circle's contacts are reported from in here, outside the step: dropped.
  body->DestroyFixture(fixture);
  ApplyMass(*reinterpret_cast<Rigidbody*>(body->GetUserData().pointer));
}

void PhysicsWorld::ApplyMass(Rigidbody& pBody) {
  CheckUnlocked();
  // Box2D recomputes the mass from the fixtures whenever they or the type change; ours is set.
  if (!pBody.mBody || pBody.mBody->GetType() != b2_dynamicBody) return;
  b2MassData mass;
  mass.mass = pBody.mMass;
  mass.center.SetZero();
  mass.I = 0;
  pBody.mBody->SetMassData(&mass);
}

void PhysicsWorld::ApplyKinematic(Rigidbody& pBody, bool pIsKinematic) {
  CheckUnlocked();
  b2Body* body = pBody.mBody;
  if (pIsKinematic) {
    // Kept for when it moves again; Box2D's own velocity would move a kinematic body.
    const b2Vec2 v = body->GetLinearVelocity();
    pBody.mVelocity = {v.x, 0, v.y};
    // Either way Box2D throws the body's contacts away (their ends are dropped) and finds those
    // that still touch again in the steps that follow (their begins are delivered).
    body->SetType(b2_kinematicBody);
    body->SetLinearVelocity(b2Vec2(0, 0));
  } else {
    body->SetType(b2_dynamicBody);
    body->SetLinearVelocity(b2Vec2(pBody.mVelocity.x, pBody.mVelocity.z));
    ApplyMass(pBody);
  }
}

void PhysicsWorld::ApplyVelocity(Rigidbody& pBody) {
  CheckUnlocked();
  // Box2D wakes a body given a velocity other than zero and leaves a sleeping one asleep when
  // it is asked for zero, which is what a soldier standing to attack asks for every step.
  pBody.mBody->SetLinearVelocity(b2Vec2(pBody.mVelocity.x, pBody.mVelocity.z));
}

Vec3 PhysicsWorld::ReadVelocity(const Rigidbody& pBody) const {
  const b2Vec2 v = pBody.mBody->GetLinearVelocity();
  return {v.x, 0, v.y};
}

bool PhysicsWorld::IsAwake(const Rigidbody& pBody) const { return pBody.mBody->IsAwake(); }

// --- the step ---

void PhysicsWorld::SyncBeforeStep(Rigidbody& pBody) {
  if (pBody.IsDestroyPending()) {
    if (pBody.mBody) DestroyBody(pBody);
    return;
  }
  if (!pBody.mBody) {
    // Saved from a doomed tree since the last step, or the first Rigidbody of its object went.
    if (!WantsBody(pBody)) return;
    CreateBody(pBody);
  }
  b2Body* body = pBody.mBody;
  const Transform& t = pBody.GetTransform();
  // While the transform's stamp holds, nothing placed it anew: its world matrix and position
  // are those of the last match, so only a capsule's own change can reshape a circle.
  const uint32_t version = t.WorldVersion();
  const bool placed = version != pBody.mSyncedVersion;
  // Circles of capsules waiting for their destruction go now, like their bodies would; the
  // others follow the capsule's centre, radius and the transform's turn and scale.
  bool reshaped = false;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    CapsuleCollider* capsule = CapsuleOf(f);
    if (capsule->IsDestroyPending()) {
      DetachCircle(*capsule);
    } else if (placed || capsule->mCircleStale) {
      const Circle want = CircleOf(*capsule, t.LocalToWorld());
      capsule->mCircleStale = false;
      auto* shape = static_cast<b2CircleShape*>(f->GetShape());
      if (!(shape->m_p == want.offset) || shape->m_radius != want.radius) {
        shape->m_p = want.offset;
        shape->m_radius = want.radius;
        reshaped = true;
      }
    }
    f = next;
  }
  bool moved = false;
  Vec3 position = pBody.mSyncedPosition;
  if (placed) {
    position = t.Position();
    // A transform moved to a place Box2D cannot hold (infinite, undefined) leaves the body
    // where it was.
    const bool placeable = std::isfinite(position.x) && std::isfinite(position.z);
    moved = placeable && !(position == pBody.mSyncedPosition);
    pBody.mSyncedVersion = version;
  }
  if (moved || reshaped) {
    // SetTransform also refreshes the circles' bounds in the broad phase. A teleported body is
    // woken, so that contacts at its new place are found even when everything there sleeps.
    const b2Vec2 to = moved ? b2Vec2(position.x, position.z) : body->GetPosition();
    body->SetTransform(to, 0);
    body->SetAwake(true);
    if (moved) pBody.mSyncedPosition = position;
  }
  const b2Vec2 start = body->GetPosition();
  pBody.mStepStart = {start.x, start.y};
}

void PhysicsWorld::WriteBack(Rigidbody& pBody) {
  b2Body* body = pBody.mBody;
  // A sleeping body did not move in this step.
  if (!body || !body->IsAwake() || body->GetType() != b2_dynamicBody) return;
  const b2Vec2 p = body->GetPosition();
  // A body that did not move leaves its transform alone, so a resting crowd writes nothing.
  if (p.x == pBody.mStepStart.x && p.y == pBody.mStepStart.y) return;
  Transform& t = pBody.GetTransform();
  // World y kept; through the parents' matrices (each cached once for all its children).
  t.SetPosition({p.x, pBody.mSyncedPosition.y, p.y});
  // As read back through the transform: a later difference means code moved it.
  pBody.mSyncedPosition = t.Position();
  pBody.mSyncedVersion = t.WorldVersion();
}

void PhysicsWorld::Step(float pSeconds) {
  // Nothing in here runs game code, so the list holds still while it is walked.
  const std::vector<Rigidbody*>& bodies = mBodies.Items();
  for (Rigidbody* body : bodies) SyncBeforeStep(*body);
  mWorld->Step(pSeconds, mVelocityIterations, mPositionIterations);
  for (Rigidbody* body : bodies) WriteBack(*body);
  ++mStepCount;
}

void PhysicsWorld::DeliverContacts(World& pWorld) {
  // Only Box2D's step adds to the queue, and no hook runs inside it; still by index and by copy,
  // so that a hook that steps the world by hand cannot pull the list from under the loop (what it
  // adds goes out in this pass).
  for (size_t i = 0; i < mEvents.size(); ++i) {
    const ContactEvent event = mEvents[i];
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b) continue;
    auto deliver = [&](Collider& pTo, Collider& pOther) {
      pWorld.Send(pTo.GetGameObject(), [&](Component& pTarget) {
        if (event.begin)
          ComponentHooks::ContactBegin(pTarget, pOther);
        else
          ComponentHooks::ContactEnd(pTarget, pOther);
      });
    };
    deliver(*a, *b);
    // Asked again: the first side's hooks ran in between.
    if (!event.a.Get() || !event.b.Get()) continue;
    deliver(*b, *a);
  }
  mEvents.clear();
}

}  // namespace mf

// --- Box2D's profile timers, silenced ---
// Box2D times every step, every island and every pass with b2Timer (gettimeofday, three times
// an island) to fill b2World::GetProfile(), which we never read; it was close to a tenth of a
// battle step. These definitions replace the library's own at link time: every program that
// steps a Box2D world links this file (the only one that reaches Box2D), and the shared library
// calls its timer through the dynamic linker, which takes the program's definition first. So
// the profile reads 0 and the step reads no clock. Box2DTimerTest holds it:
// were the library ever to time itself otherwise, the test would see a profile above 0.
b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
