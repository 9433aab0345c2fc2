#include "board/BlockSlot.h"

#include "board/BlockUnit.h"
#include "core/Const.h"
#include "core/ResourceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

void BlockSlot::OnCreate() {
  // A slot authored with a unit already standing on it starts holding that unit.
  if (auto* unit = GetGameObject().GetComponentInChildren<BlockUnit>(true)) mUnit = unit;
}

void BlockSlot::Init(int pIndex, Handler pDelPickUp, Handler pDelMove, Handler pDelDropDown) {
  if (!mCol) mCol = GetGameObject().GetComponent<mf::BoxCollider>();
  mIndex = pIndex;
  SetDelegate(std::move(pDelPickUp), std::move(pDelMove), std::move(pDelDropDown));
  SetState(BlockState::Normal);
}

void BlockSlot::SetDelegate(Handler pDelPickUp, Handler pDelMove, Handler pDelDropDown) {
  mDelPickUp = std::move(pDelPickUp);
  mDelMove = std::move(pDelMove);
  mDelDrowDown = std::move(pDelDropDown);
  // Without a pick-up handler nothing may start on this slot, so it stops catching touches
  // altogether (and the pointer falls through to what lies behind it).
  if (mCol) mCol->SetEnabled(static_cast<bool>(mDelPickUp));
}

void BlockSlot::ShowFloor(bool pShow) {
  if (mRdrFloor) mRdrFloor->SetEnabled(pShow);
}

void BlockSlot::SetUnit(BlockUnit* pUnit) {
  mUnit = pUnit;
  if (!pUnit) return;
  pUnit->SetGroupID(mIndex);
  mf::Transform& t = pUnit->GetTransform();
  t.SetParent(&GetTransform(), false);
  t.SetLocalPosition(mf::Vec3::Zero());
  t.SetLocalRotation(mf::Quat::Identity());
  t.SetLocalScale(mf::Vec3::One());
  pUnit->PlaceBadge();
}

void BlockSlot::SetState(BlockState pState) {
  mState = pState;
  if (!mRdrFloor) return;
  if (auto mat =
          ResourceManager::Instance()->LoadRes<mf::Material>(Const::Path::GetBlockMat(pState)))
    mRdrFloor->SetMaterial(std::move(mat));
  // The highlight plane's object carries the state; its renderer's own switch belongs to
  // ShowFloor, so hiding the floor for the battle and a state change never undo each other.
  mf::GameObject& plane = mRdrFloor->GetGameObject();
  const bool show = pState != BlockState::Normal;
  if (&plane == &GetGameObject())
    mRdrFloor->SetEnabled(show);
  else
    plane.SetActive(show);
}

// Each handler is copied before the call: a handler may replace the slot's handlers (turning
// interaction off drops the drag first), which must not destroy the function while it runs.
void BlockSlot::OnPointerDown(const mf::PointerEvent& /*pEvent*/) {
  if (Handler h = mDelPickUp) h(mIndex);
}

void BlockSlot::OnPointerDrag(const mf::PointerEvent& /*pEvent*/) {
  if (Handler h = mDelMove) h(mIndex);
}

void BlockSlot::OnPointerUp(const mf::PointerEvent& /*pEvent*/) {
  if (Handler h = mDelDrowDown) h(mIndex);
}
