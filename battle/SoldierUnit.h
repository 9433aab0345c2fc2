#pragma once
// The war unit that fights: a child object of a board block's model. Frozen on the board; when
// the fight starts its army group gives it side and attributes and activates it, and from then
// on its state machine, stepped every physics step, looks for the nearest enemy, runs at it and
// strikes what it touches (melee) or shoots arrows at what is in reach (ranged).
#include <memory>
#include <string>
#include <vector>

#include "battle/AvatarGroup.h"
#include "battle/SoldierACTrigger.h"
#include "battle/WarUnit.h"
#include "core/FSM.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace mf {
class CapsuleCollider;
class Rigidbody;
class Transform;
}  // namespace mf
class HudHp;

class SoldierUnit final : public WarUnit {
 public:
  // Set by the model: the arrows' launch point (may be empty) and where the soldier is hit.
  mf::Ref<mf::Transform> AtkTrans;
  mf::Ref<mf::Transform> HitTrans;
  // The current state's name ("SoldierStateRun"), refreshed every step, for inspection.
  std::string CurrentState;
  // The enemy it runs to (chosen only in the idle state).
  mf::Ref<WarUnit> MoveTarget;
  // The enemy of the current or last shot.
  mf::Ref<WarUnit> ShootTarget;
  // Enemies touching the soldier, in the order they first touched it.
  std::vector<mf::Ref<WarUnit>> AttackTarget;

  // The first entry of AttackTarget still exists (its hit points are not looked at).
  bool HasAttackableTarget() const;

  // Out of the fight: body kinematic, collider off.
  void Freeze();
  // Into the fight: body dynamic, collider on, the run state, a hidden health bar.
  void Active();
  // The cheer of a won fight.
  void Win();
  void SetACTrigger(SoldierACTrigger pTrigger, float pSpeed);
  // Turns about the vertical axis to face pTargetPos at the soldier's own height.
  void LookToTarget(mf::Vec3 pTargetPos);
  // Runs at MoveTarget's position; nothing while it is missing or dead.
  void MoveToTarget(float pDeltaTime);
  // Faces mMovePos and asks for the horizontal velocity towards it, MoveSpeed × pDeltaTime.
  void MoveToPos(float pDeltaTime);
  void StopMoving();

  bool IsActive() const { return mActive; }
  mf::Vec3 MovePos() const { return mMovePos; }
  mf::Vec3 PendingVelocity() const { return mVelocity; }
  mf::Rigidbody* Body() const { return mBody.Get(); }
  mf::CapsuleCollider* Collider() const { return mCollider.Get(); }
  AvatarGroup* Avatar() const { return mAvatar.Get(); }
  HudHp* HpBar() const { return mHpBar.Get(); }
  FSM<SoldierUnit>& StateMachine() { return *mFSM; }

 protected:
  void AwakeInit() override;
  void HandleHurt(int pDamage) override;
  void HandleDie() override;
  // The state machine's step, then the velocity it asked for goes to the body.
  void OnFixedStep() override;
  uint32_t HookMask() const override { return kHookFixedStep | kHookEvents; }
  void OnContactBegin(mf::Component& pOther) override;
  void OnContactEnd(mf::Component& pOther) override;

 private:
  // The body's last moment, a while after the death.
  void HideBody();

  mf::Ref<mf::Rigidbody> mBody;
  mf::Ref<mf::CapsuleCollider> mCollider;
  std::unique_ptr<FSM<SoldierUnit>> mFSM;
  mf::Ref<AvatarGroup> mAvatar;
  bool mActive = false;
  mf::Vec3 mMovePos;
  mf::Vec3 mVelocity;
  mf::Ref<HudHp> mHpBar;
};
