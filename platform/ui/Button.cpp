#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace mf {

bool Button::IsInteractableInHierarchy() const {
  return mInteractable && IsActiveAndEnabled() && !IsDestroyPending() &&
         CanvasGroup::InteractableInHierarchy(GetGameObject());
}

bool Button::Click() {
  if (!IsInteractableInHierarchy()) return false;
  mOnClick.Raise();
  return true;
}

void Button::SetInteractable(bool pOn) {
  mInteractable = pOn;
  RefreshLook();
}

Graphic* Button::TargetGraphic() const {
  if (mTargetSet) return mTargetGraphic.Get();
  return GetGameObject().GetComponent<Image>();
}

void Button::SetTargetGraphic(Graphic* pGraphic) {
  Graphic* old = TargetGraphic();
  if (old && old != pGraphic) old->SetTint(Color::White());
  mTargetGraphic = pGraphic;
  mTargetSet = pGraphic != nullptr;
  RefreshLook();
}

void Button::SetColors(Color pNormal, Color pPressed, Color pDisabled) {
  mNormalColor = pNormal;
  mPressedColor = pPressed;
  mDisabledColor = pDisabled;
  RefreshLook();
}

void Button::RefreshLook() {
  const bool interactable = mInteractable && CanvasGroup::InteractableInHierarchy(GetGameObject());
  // A press on a button that stopped taking clicks is over: it cannot click at its release.
  if (!interactable) mPressed = false;
  Graphic* g = TargetGraphic();
  if (!g) return;
  if (!interactable)
    g->SetTint(mDisabledColor);
  else
    g->SetTint(mPressed ? mPressedColor : mNormalColor);
}

void Button::OnEnable() { RefreshLook(); }

void Button::OnDisable() {
  mPressed = false;
  RefreshLook();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!IsInteractableInHierarchy()) return;
  mPressed = true;
  RefreshLook();
}

void Button::OnPointerUp(const PointerEvent&) {
  mPressed = false;
  RefreshLook();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace mf
