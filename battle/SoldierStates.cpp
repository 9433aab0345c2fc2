#include "battle/SoldierStates.h"

#include <algorithm>

#include "battle/Arrow.h"
#include "battle/GroupManager.h"
#include "battle/SoldierUnit.h"
#include "core/Const.h"
#include "core/ResourceManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "device/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"

AttackTiming GetAttackTiming(float pAniLength, float pInterval) {
  // Broken data (no clip length, no interval) would repeat an attack inside its own start:
  // a missing length counts as 1 s and a missing interval as the clip itself.
  const float len = pAniLength > 0 ? pAniLength : 1.0f;
  const float interval = pInterval > 0 ? pInterval : len;
  AttackTiming t;
  t.speed = std::max(len / interval, len);
  t.hitDelay = std::min(0.6f * len, 0.6f * interval);
  t.repeatDelay = std::min(len, interval);
  return t;
}

AttackPhases GetAttackPhases(float pAniLength, float pInterval) {
  const float len = pAniLength > 0 ? pAniLength : 1.0f;
  const AttackTiming t = GetAttackTiming(len, pInterval);
  // Seconds of game time times the clip's speed are seconds of the clip.
  AttackPhases p;
  p.hit = std::min(t.hitDelay * t.speed / len, 1.0f);
  p.end = std::clamp(t.repeatDelay * t.speed / len, p.hit, 1.0f);
  return p;
}

namespace {
WarUnit* NearestEnemy(SoldierUnit& pSoldier, float pLimit) {
  GroupManager* against = pSoldier.AgainstGroup.Get();
  return against ? against->GetNearestTarget(pSoldier.GetTransform().Position(), pLimit) : nullptr;
}

// A timer of a state: made once, owned by the soldier, so it never calls a state whose soldier
// is gone.
void EnsureTimer(std::shared_ptr<TimerUnit>& pTimer, SoldierUnit* pMaster) {
  if (!pTimer) pTimer = TimerManager::Instance()->CreateTimerUnit(mf::Ref<mf::Object>(pMaster));
}

void CancelTimer(const std::shared_ptr<TimerUnit>& pTimer) {
  if (pTimer) pTimer->CancelTimer();
}

// Whether an attack's timer may still act: Run's entry can start an attack that its machine
// never records (it records Run), so leaving that state never cancels it. A soldier that has
// died or cheers does not strike or shoot any more.
bool StillFighting(SoldierUnit& pSoldier) {
  return pSoldier.IsActive() && !pSoldier.IsDead() &&
         pSoldier.StateMachine().CurrentStateType() != StateTypeOf<SoldierStateWin>();
}
}  // namespace

// --- Idle ------------------------------------------------------------------------------------

void SoldierStateIdle::EnterState(StateType /*pLastState*/) {
  mMaster->SetACTrigger(SoldierACTrigger::TriggerIdle, 1);
}

void SoldierStateIdle::ExecuteState(float /*pDeltaTime*/) {
  mMaster->MoveTarget = NearestEnemy(*mMaster, -1);
  if (mMaster->MoveTarget) ChangeState<SoldierStateRun>();
}

// --- Run -------------------------------------------------------------------------------------

void SoldierStateRun::EnterState(StateType /*pLastState*/) {
  if (!CheckAttack()) mMaster->SetACTrigger(SoldierACTrigger::TriggerRun, 1);
}

void SoldierStateRun::ExecuteState(float pDeltaTime) {
  if (CheckAttack()) return;
  if (!mMaster->MoveTarget || mMaster->MoveTarget->IsDead()) {
    ChangeState<SoldierStateIdle>();
    return;
  }
  mMaster->MoveToTarget(pDeltaTime);
}

bool SoldierStateRun::CheckAttack() {
  if (mMaster->AtkType == AttackType::Far) {
    mMaster->ShootTarget = NearestEnemy(*mMaster, mMaster->AtkDistance);
    if (mMaster->ShootTarget) {
      ChangeState<SoldierStateShoot>();
      return true;
    }
    return false;
  }
  if (mMaster->HasAttackableTarget()) {
    ChangeState<SoldierStateAttack>();
    return true;
  }
  return false;
}

// --- Attack ----------------------------------------------------------------------------------

void SoldierStateAttack::EnterState(StateType /*pLastState*/) {
  mAtkAniLength = Utils::GetAtkAniLength(mMaster->BType, mMaster->Level);
  EnsureTimer(mAttackTimer, mMaster);
  EnsureTimer(mActiveTimer, mMaster);
  AttackOnce();
}

void SoldierStateAttack::ExitState(StateType /*pNextState*/) {
  CancelTimer(mAttackTimer);
  CancelTimer(mActiveTimer);
}

void SoldierStateAttack::AttackOnce() {
  if (!StillFighting(*mMaster)) return;
  auto& targets = mMaster->AttackTarget;
  // A destroyed contact counts as dead: nothing can strike it any more.
  std::erase_if(targets, [](const mf::Ref<WarUnit>& t) { return !t || t->IsDead(); });
  if (!mMaster->HasAttackableTarget()) {
    ChangeState<SoldierStateIdle>();
    return;
  }
  mMaster->LookToTarget(targets.front()->RelativePos(mMaster->GetTransform().Position()));
  const AttackTiming timing = GetAttackTiming(mAtkAniLength, mMaster->AtkInterval);
  mMaster->SetACTrigger(SoldierACTrigger::TriggerAttack, timing.speed);
  mf::Ref<mf::Object> owner(mMaster);
  mAttackTimer->StartTimer(
      owner, [this] { MeleeHit(); }, timing.hitDelay, 1, false, false);
  mActiveTimer->StartTimer(
      owner, [this] { AttackOnce(); }, timing.repeatDelay, 1, false, false);
}

void SoldierStateAttack::MeleeHit() {
  if (!StillFighting(*mMaster)) return;
  SoldierUnit& me = *mMaster;
  if (!me.HasAttackableTarget()) return;
  auto& targets = me.AttackTarget;
  // A hurt can end the fight (and so reach this soldier) but never touches the contact list,
  // which only the physics step's contacts change; indexes stay valid.
  mDeadSeen.clear();
  for (size_t i = 0; i < targets.size(); ++i) {
    if (i > 0 && me.AtkArea == 0) break;
    WarUnit* target = targets[i].Get();
    if (!target || target->IsDead()) {
      // Dead when the walk reaches it (a splash of this very hit may have killed it).
      mDeadSeen.push_back(target);
      continue;
    }
    target->Hurt(Utils::CountDamage(me.Level, target->Level, me.Damage), true);
  }
  // Only the remembered ones go; one that this hit killed stays until the next attack drops it.
  if (!mDeadSeen.empty()) {
    std::erase_if(targets, [this](const mf::Ref<WarUnit>& t) {
      return std::find(mDeadSeen.begin(), mDeadSeen.end(), t.Get()) != mDeadSeen.end();
    });
    mDeadSeen.clear();
  }

  mf::Transform& trans = me.GetTransform();
  if (!mHitLoaded)
    mHitFx =
        ResourceManager::Instance()->LoadRes<mf::Prefab>(Const::Path::GetAtkFx(me.BType, me.Level));
  if (mHitFx) {
    if (mf::GameObject* obj = mf::ObjectPool::Current().Spawn(mHitFx)) {
      obj->GetTransform().SetPosition(trans.Position());
      obj->GetTransform().SetRotation(trans.Rotation());
    }
  }
  if (!mHitLoaded) {
    mHitSound = ResourceManager::Instance()->LoadRes<mf::AudioClip>(
        Const::Path::GetAtkSound(me.BType, me.Level));
    mHitLoaded = true;
  }
  const std::shared_ptr<const mf::AudioClip>& clip = mHitSound;
  AudioManager::Instance()->PlaySound(clip, 0.6f);
}

// --- Shoot -----------------------------------------------------------------------------------

void SoldierStateShoot::EnterState(StateType /*pLastState*/) {
  if (!mArrowLoaded) {
    // Once per soldier: its type and level never change.
    mArrowPrefab = ResourceManager::Instance()->LoadRes<mf::Prefab>(
        Const::Path::GetBullet(mMaster->BType, mMaster->Level));
    mReleaseFx = ResourceManager::Instance()->LoadRes<mf::Prefab>(
        Const::Path::GetAtkFx(mMaster->BType, mMaster->Level));
    mArrowLoaded = true;
  }
  mAtkAniLength = Utils::GetAtkAniLength(mMaster->BType, mMaster->Level);
  EnsureTimer(mShootTimer, mMaster);
  EnsureTimer(mActiveTimer, mMaster);
  ShootOnce();
}

void SoldierStateShoot::ExitState(StateType /*pNextState*/) {
  CancelTimer(mShootTimer);
  CancelTimer(mActiveTimer);
}

void SoldierStateShoot::ShootOnce() {
  if (!StillFighting(*mMaster)) return;
  SoldierUnit& me = *mMaster;
  me.ShootTarget = NearestEnemy(me, me.AtkDistance);
  if (!me.ShootTarget || me.ShootTarget->IsDead()) {
    ChangeState<SoldierStateIdle>();
    return;
  }
  me.LookToTarget(me.ShootTarget->RelativePos(me.GetTransform().Position()));
  const AttackTiming timing = GetAttackTiming(mAtkAniLength, me.AtkInterval);
  me.SetACTrigger(SoldierACTrigger::TriggerAttack, timing.speed);
  mf::Ref<mf::Object> owner(mMaster);
  mShootTimer->StartTimer(
      owner, [this] { ReleaseArrow(); }, timing.hitDelay, 1, false, false);
  mActiveTimer->StartTimer(
      owner, [this] { ShootOnce(); }, timing.repeatDelay, 1, false, false);
}

void SoldierStateShoot::ReleaseArrow() {
  if (!StillFighting(*mMaster)) return;
  SoldierUnit& me = *mMaster;
  // The target may have died since the shot began (the arrow still flies and lands
  // harmlessly), but a destroyed one has no place to aim at.
  WarUnit* target = me.ShootTarget.Get();
  if (!mArrowPrefab || !target) return;
  mf::GameObject* obj = mf::ObjectPool::Current().Spawn(mArrowPrefab);
  if (!obj) return;
  Arrow* arrow = obj->GetComponent<Arrow>();
  if (!arrow) arrow = obj->GetComponentInChildren<Arrow>(true);
  if (!arrow) {
    mf::Log::Warning("Arrow template " + Const::Path::GetBullet(me.BType, me.Level) +
                     " has no Arrow component");
    mf::GameObject::Destroy(obj);
    return;
  }
  const mf::Vec3 start =
      me.AtkTrans ? me.AtkTrans->Position() : me.GetTransform().Position() + mf::Vec3::Up();
  arrow->Init(me.Group, Utils::CountDamage(me.Level, target->Level, me.Damage), start,
              target->RelativePos(start), target);
  if (mReleaseFx) {
    if (mf::GameObject* fx = mf::ObjectPool::Current().Spawn(mReleaseFx)) {
      fx->GetTransform().SetPosition(start);
      fx->GetTransform().SetRotation(me.GetTransform().Rotation());
    }
  }
}

// --- Win, Dead -------------------------------------------------------------------------------

void SoldierStateWin::EnterState(StateType /*pLastState*/) {
  mMaster->SetACTrigger(SoldierACTrigger::TriggerWin, 1);
}

void SoldierStateDead::EnterState(StateType /*pLastState*/) {
  mMaster->SetACTrigger(SoldierACTrigger::TriggerDie, 1);
}
