#include "battle/AutoRotate.h"

#include "platform/engine/Time.h"

void AutoRotate::OnCreate() { mTrans = &GetTransform(); }

void AutoRotate::OnUpdate() {
  if (!mTrans) return;
  // About the object's own axes: the step's turn is applied after (inside) the current one.
  mTrans->SetLocalRotation(mTrans->LocalRotation() *
                           mf::Quat::Euler(mRotateSpeed * mf::Time::Delta()));
}
