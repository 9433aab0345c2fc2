#include "battle/SoldierUnit.h"

#include <algorithm>

#include "battle/BattleMath.h"
#include "battle/GroupManager.h"
#include "battle/SoldierStates.h"
#include "battle/TeamLook.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "device/VibrateManager.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "ui/HudHp.h"
#include "ui/PanelGame.h"
#include "ui/UIManager.h"

namespace {
// A soldier's machine can make the six states; registering is idempotent, so once per process
// is only a saving (the factories hold nothing of a run).
void RegisterSoldierStates() {
  static const bool gRegistered = [] {
    FSM<SoldierUnit>::RegisterState<SoldierStateIdle>();
    FSM<SoldierUnit>::RegisterState<SoldierStateRun>();
    FSM<SoldierUnit>::RegisterState<SoldierStateAttack>();
    FSM<SoldierUnit>::RegisterState<SoldierStateShoot>();
    FSM<SoldierUnit>::RegisterState<SoldierStateWin>();
    FSM<SoldierUnit>::RegisterState<SoldierStateDead>();
    return true;
  }();
  (void)gRegistered;
}

// The fight panel when it is open; bars are made only over a running fight.
PanelGame* OpenPanelGame() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return nullptr;
  PanelGame* panel = ui->GetUI<PanelGame>();
  if (!panel || !panel->GetGameObject().ActiveInHierarchy()) return nullptr;
  return panel;
}
}  // namespace

bool SoldierUnit::HasAttackableTarget() const {
  return !AttackTarget.empty() && static_cast<bool>(AttackTarget.front());
}

void SoldierUnit::AwakeInit() {
  AttackTarget.clear();
  // Room for the enemies a soldier in a press touches at once (circles of one size touch at most
  // six, and a dead one waits for the next blow to drop it), so that a fight's contacts do not
  // grow the list.
  AttackTarget.reserve(8);
  mBody = GetGameObject().GetComponent<mf::Rigidbody>();
  mCollider = GetGameObject().GetComponent<mf::CapsuleCollider>();
  RegisterSoldierStates();
  mFSM = std::make_unique<FSM<SoldierUnit>>(this);
  mAvatar = GetGameObject().AddComponent<AvatarGroup>();
  Freeze();
}

void SoldierUnit::Freeze() {
  mActive = false;
  if (mBody) mBody->SetIsKinematic(true);
  if (mCollider) mCollider->SetEnabled(false);
}

void SoldierUnit::Active() {
  mActive = true;
  if (mBody) mBody->SetIsKinematic(false);
  if (mCollider) mCollider->SetEnabled(true);
  mFSM->ChangeState<SoldierStateRun>();
  // One bar for the soldier's life, even if it is activated again.
  if (!mHpBar) {
    if (PanelGame* panel = OpenPanelGame()) {
      mHpBar = panel->CreateHudHp(&GetTransform(), Utils::GetHpHOffset(BType, Level),
                                  Group == GroupType::Enemy, Utils::GetHpScale(BType, Level));
    }
  }
  // Hidden until the first hurt.
  if (mHpBar) mHpBar->GetGameObject().SetActive(false);
  // The look follows the side the soldier fights for; its ground cue shows while it fights.
  if (TeamLook* look = GetGameObject().GetComponent<TeamLook>()) {
    look->SetTeam(Group);
    look->ShowGroundCue(true);
  }
}

// mActive stays set, so the steps go on; attack timers do nothing because they check for the win
// state.
void SoldierUnit::Win() { mFSM->ChangeState<SoldierStateWin>(); }

void SoldierUnit::SetACTrigger(SoldierACTrigger pTrigger, float pSpeed) {
  if (mAvatar) mAvatar->SetACTrigger(pTrigger, pSpeed);
}

void SoldierUnit::LookToTarget(mf::Vec3 pTargetPos) {
  mf::Transform& trans = GetTransform();
  mf::Quat rot;
  if (battle_math::YawRotation(pTargetPos - trans.Position(), &rot)) trans.SetRotation(rot);
}

void SoldierUnit::MoveToTarget(float pDeltaTime) {
  if (!MoveTarget || MoveTarget->IsDead()) return;
  mMovePos = MoveTarget->RelativePos(GetTransform().Position());
  MoveToPos(pDeltaTime);
}

void SoldierUnit::MoveToPos(float pDeltaTime) {
  LookToTarget(mMovePos);
  mf::Vec3 dir = mMovePos - GetTransform().Position();
  // Height is dropped before normalizing, so a target on higher ground does not slow the run: an
  // offset of (3, 5, 4) gives the direction (0.6, 0, 0.8). With MoveSpeed 200 and a 0.02 s step
  // the speed is 4.
  dir.y = 0;
  mVelocity = mf::Normalize(dir) * (MoveSpeed * pDeltaTime);
}

void SoldierUnit::StopMoving() { mVelocity = mf::Vec3::Zero(); }

void SoldierUnit::HandleHurt(int /*pDamage*/) {
  if (mHpBar) {
    mHpBar->GetGameObject().SetActive(true);
    // 30 of 120 points gives 0.25; a maximum of zero shows an empty bar instead of dividing by
    // zero.
    mHpBar->RefreshHp(MaxHP > 0 ? static_cast<float>(mCurHp) / static_cast<float>(MaxHP) : 0.0f);
  }
  VibrateManager::Instance()->Vibrate(VibrateType::Light, 1);
}

void SoldierUnit::HandleDie() {
  Freeze();
  mFSM->ChangeState<SoldierStateDead>();
  if (mHpBar) mHpBar->GetGameObject().SetActive(false);
  // The fallen no longer stand for their side: only the living carry the cue in a crowd.
  if (TeamLook* look = GetGameObject().GetComponent<TeamLook>()) look->ShowGroundCue(false);
  // The body lies there a while; hidden, not destroyed (the groups still list it).
  TimerManager::Instance()->Schedule(mf::Bind(this, &SoldierUnit::HideBody), 3.0f);
}

void SoldierUnit::HideBody() { GetGameObject().SetActive(false); }

void SoldierUnit::OnFixedStep() {
  if (!mActive) return;
  // Inside the fixed step Delta() is the step's length (0.02 s × the time scale).
  mFSM->Execute(mf::Time::Delta());
  CurrentState = mFSM->CurrentState();
  if (mBody) {
    mBody->SetVelocity(mVelocity);
    // A request lasts one step: a state that does not ask again, such as an attack, brings the
    // soldier to a stand.
    mVelocity = mf::Vec3::Zero();
  }
}

namespace {

// The war unit on a contact partner's object. The soldier is the one concrete kind of war unit,
// so the exact type finds it at a fraction of the cost of casting every component before it (a
// big fight delivers a few hundred contacts a step); anything else is asked the general way.
WarUnit* WarUnitOn(const mf::GameObject& pObject) {
  if (SoldierUnit* soldier = pObject.GetComponentOfExactType<SoldierUnit>()) return soldier;
  return pObject.GetComponent<WarUnit>();
}

}  // namespace

void SoldierUnit::OnContactBegin(mf::Component& pOther) {
  WarUnit* unit = WarUnitOn(pOther.GetGameObject());
  if (!unit || unit->Group == Group) return;
  const bool known = std::any_of(AttackTarget.begin(), AttackTarget.end(),
                                 [unit](const mf::Ref<WarUnit>& r) { return r.Get() == unit; });
  if (!known) AttackTarget.push_back(unit);
}

void SoldierUnit::OnContactEnd(mf::Component& pOther) {
  WarUnit* unit = WarUnitOn(pOther.GetGameObject());
  if (!unit || unit->Group == Group) return;
  auto it = std::find_if(AttackTarget.begin(), AttackTarget.end(),
                         [unit](const mf::Ref<WarUnit>& r) { return r.Get() == unit; });
  if (it != AttackTarget.end()) AttackTarget.erase(it);
}
