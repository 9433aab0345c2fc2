#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/FloatText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace mf {

namespace {
PhysicsWorld& PhysicsOf(const Component& pFor) {
  return pFor.GetEngine().Installed<PhysicsWorld>();
}
}  // namespace

void Rigidbody::SetIsKinematic(bool pIsKinematic) {
  if (mIsKinematic == pIsKinematic) return;
  // Runs before the flag changes, so Velocity() called from inside would still answer for the old
  // mode.
  if (mBody) PhysicsOf(*this).ApplyKinematic(*this, pIsKinematic);
  mIsKinematic = pIsKinematic;
}

Vec3 Rigidbody::Velocity() const {
  if (mBody && !mIsKinematic) return PhysicsOf(*this).ReadVelocity(*this);
  return mVelocity;
}

void Rigidbody::SetVelocity(Vec3 pVelocity) {
  // y goes untested because it is dropped below: (3, NaN, 4) is stored as (3, 0, 4).
  if (!std::isfinite(pVelocity.x) || !std::isfinite(pVelocity.z)) {
    // Box2D would carry it into every body it touches.
    Log::Warning("physics: refused a velocity that is not finite for the body of \"" +
                 GetGameObject().Name() + "\"");
    return;
  }
  mVelocity = {pVelocity.x, 0, pVelocity.z};
  if (mBody && !mIsKinematic) PhysicsOf(*this).ApplyVelocity(*this);
}

bool Rigidbody::IsSleeping() const { return mBody && !PhysicsOf(*this).IsAwake(*this); }

void Rigidbody::SetMass(float pMass) {
  // Negated so that NaN, which fails every comparison, is refused too; infinity passes it and
  // needs the second test.
  if (!(pMass > 0) || !std::isfinite(pMass)) {
    Log::Warning("physics: refused mass " + FloatToShortestText(pMass) + " for the body of \"" +
                 GetGameObject().Name() + "\" (it must be above 0)");
    return;
  }
  mMass = pMass;
  if (mBody) PhysicsOf(*this).ApplyMass(*this);
}

void Rigidbody::OnEnable() { PhysicsOf(*this).AddBody(*this); }

void Rigidbody::OnDisable() { PhysicsOf(*this).RemoveBody(*this); }

}  // namespace mf
