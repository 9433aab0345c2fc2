// Utils: scene objects put back to their parent's origin, and shown or hidden after a delay.
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "platform/engine/Bind.h"

void Utils::NormalizeObject(mf::GameObject* pGob) {
  if (!pGob) return;
  mf::Transform& t = pGob->GetTransform();
  t.SetLocalPosition(mf::Vec3::Zero());
  t.SetLocalRotation(mf::Quat::Identity());
  t.SetLocalScale(mf::Vec3::One());
}

void Utils::DelayShowObject(mf::GameObject* pGob, float pDelay) {
  if (!pGob) return;
  pGob->SetActive(false);
  // Owned by the object: when it is destroyed first, the timer goes without calling back.
  TimerManager::Instance()->Schedule(mf::Bind(pGob, &mf::GameObject::SetActive, true), pDelay);
}

void Utils::DelayHideObject(mf::GameObject* pGob, float pDelay) {
  if (!pGob) return;
  TimerManager::Instance()->Schedule(mf::Bind(pGob, &mf::GameObject::SetActive, false), pDelay);
}
