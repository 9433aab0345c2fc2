#pragma once
// A fade group over a UI subtree: alpha, interactable, blocks-raycasts.
#include <string>

#include "platform/engine/Component.h"

namespace mf {

// A fade group: its alpha multiplies the alpha of every graphic below it (groups nest by
// multiplying); with blocks-raycasts off nothing below it is hit by the UI ray cast; with
// interactable off no button below it clicks, and those buttons show their disabled look.
// Alpha never matters to the ray cast: a panel faded to 0 still catches presses.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return mAlpha; }
  // Kept in 0..1 (NaN gives 0).
  void SetAlpha(float pAlpha) { mAlpha = pAlpha > 0.0f ? (pAlpha < 1.0f ? pAlpha : 1.0f) : 0.0f; }
  bool Interactable() const { return mInteractable; }
  // Also refreshes the look of the buttons below.
  void SetInteractable(bool pOn);
  bool BlocksRaycasts() const { return mBlocksRaycasts; }
  void SetBlocksRaycasts(bool pOn) { mBlocksRaycasts = pOn; }
  // The product of the alphas of the enabled groups on pObject and its ancestors. (A group
  // counts from its enable hook to its disable hook, so one being destroyed stops counting
  // as its hooks run.)
  static float EffectiveAlpha(const GameObject& pObject);
  // False when an enabled group on pObject or an ancestor has interactable (or blocks-raycasts,
  // for RaycastsBlocked) switched off.
  static bool InteractableInHierarchy(const GameObject& pObject);
  static bool RaycastsBlocked(const GameObject& pObject);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshButtonsBelow();
  bool mInEffect = false;  // between the enable and the disable hook
  float mAlpha = 1.0f;
  bool mInteractable = true;
  bool mBlocksRaycasts = true;
};

}  // namespace mf
