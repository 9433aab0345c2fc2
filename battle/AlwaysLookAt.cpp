/*
 * Caches both transforms at creation, then turns the object toward the target on each update; when
 * the two positions coincide, the last rotation stays.
 */
#include "battle/AlwaysLookAt.h"

#include "battle/BattleMath.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

void AlwaysLookAt::OnCreate() {
  mTrans = &GetTransform();
  if (!mLookTrans) {
    if (mf::Camera* cam = mf::Camera::Main()) mLookTrans = &cam->GetTransform();
  }
}

void AlwaysLookAt::OnUpdate() {
  if (!mLookTrans || !mTrans) return;
  mf::Quat rot;
  if (battle_math::LookRotation(mLookTrans->Position() - mTrans->Position(), &rot))
    mTrans->SetRotation(rot);
}
