#include "platform/ui/CanvasGroup.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiIndex.h"

namespace mf {

float CanvasGroup::EffectiveAlpha(const GameObject& pObject) {
  float alpha = 1.0f;
  for (const Transform* t = &pObject.GetTransform(); t; t = t->GetParent())
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
      if (group->mInEffect) alpha *= group->mAlpha;
  return alpha;
}

bool CanvasGroup::InteractableInHierarchy(const GameObject& pObject) {
  for (const Transform* t = &pObject.GetTransform(); t; t = t->GetParent())
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
      if (group->mInEffect && !group->mInteractable) return false;
  return true;
}

void CanvasGroup::OnEnable() {
  mInEffect = true;
  GetEngine().Get<UiIndex>().AddGroup(this);
  RefreshButtonsBelow();
}

void CanvasGroup::OnDisable() {
  mInEffect = false;
  GetEngine().Get<UiIndex>().RemoveGroup(this);
  RefreshButtonsBelow();
}

void CanvasGroup::SetInteractable(bool pOn) {
  if (mInteractable == pOn) return;
  mInteractable = pOn;
  RefreshButtonsBelow();
}

void CanvasGroup::RefreshButtonsBelow() {
  // Inactive ones too: they show the right look when they come back.
  for (Button* button : GetGameObject().GetComponentsInChildren<Button>(true))
    button->RefreshLook();
}

bool CanvasGroup::RaycastsBlocked(const GameObject& pObject) {
  for (const Transform* t = &pObject.GetTransform(); t; t = t->GetParent())
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
      if (group->mInEffect && !group->mBlocksRaycasts) return true;
  return false;
}

}  // namespace mf
