// Utils: scene objects put back to their parent's origin, and shown or hidden after a delay.
#include "core/TimerManager.h"
#include "core/Utils.h"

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
  mf::Ref<mf::GameObject> ref(pGob);
  TimerManager::Instance()->Schedule(
      ref, [ref] { ref->SetActive(true); }, pDelay, 1, false);
}

void Utils::DelayHideObject(mf::GameObject* pGob, float pDelay) {
  if (!pGob) return;
  mf::Ref<mf::GameObject> ref(pGob);
  TimerManager::Instance()->Schedule(
      ref, [ref] { ref->SetActive(false); }, pDelay, 1, false);
}
