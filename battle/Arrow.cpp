#include "battle/Arrow.h"

#include "battle/BattleMath.h"
#include "battle/WarUnit.h"
#include "device/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Time.h"

void Arrow::OnCreate() { mTrans = &GetTransform(); }

void Arrow::ResetForReuse() {
  // What a flight changed; the template's speed, impact and sounds stay.
  mTrans = &GetTransform();
  mMasterGroup = GroupType::Player;
  mAtkVal = 0;
  mTimer = 0;
  mInitPos = {};
  mTargetPos = {};
  mDirection = {};
  mTarget = nullptr;
  mIsActive = false;
}

void Arrow::Init(GroupType pGroup, int pAtkVal, mf::Vec3 pInitPos, mf::Vec3 pTargetPos,
                 WarUnit* pTarget) {
  if (!mTrans) mTrans = &GetTransform();
  mMasterGroup = pGroup;
  mAtkVal = pAtkVal;
  mInitPos = pInitPos;
  mTargetPos = pTargetPos;
  // Aimed at the body, not the feet: the target's height now, one unit up.
  if (pTarget) mTargetPos.y = pTarget->GetTransform().Position().y + 1;

  mTrans->SetPosition(mInitPos);
  mDirection = mf::Normalize(mTargetPos - mInitPos);
  mf::Quat rot;
  if (battle_math::LookRotation(mTargetPos - mInitPos, &rot)) mTrans->SetRotation(rot);

  mTarget = pTarget;
  // A template without speed cannot fly: it lands at once (the next frame) instead of never.
  mTimer = mSpeed > 0 ? mf::Distance(mInitPos, mTargetPos) / mSpeed : 0;

  AudioManager::Instance()->PlaySound(mShootSound, 0.6f);
  mIsActive = true;
}

void Arrow::OnUpdate() {
  if (!mIsActive) return;
  const float dt = mf::Time::Delta();
  mTrans->SetPosition(mTrans->Position() + mDirection * (mSpeed * dt));
  mTimer -= dt;
  if (mTimer <= 0) Hit();
}

void Arrow::Hit() {
  if (mPfbExplode) {
    if (mf::GameObject* fx = mf::ObjectPool::Current().Spawn(mPfbExplode)) {
      fx->GetTransform().SetPosition(mTargetPos);
      fx->GetTransform().SetRotation(mf::Quat::Identity());
    }
  }
  AudioManager::Instance()->PlaySound(mHitSound, 0.6f);
  mIsActive = false;
  // Where the target stands now does not matter: the arrow always lands on it. A dead target
  // takes nothing.
  if (mTarget) mTarget->Hurt(mAtkVal, true);
  mf::GameObject::Destroy(&GetGameObject());
}
