#pragma once
// A clickable widget with its listeners and its looks.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/Bind.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace mf {

class Graphic;

// A clickable widget. The pointer router sends it the press, the release and the click (a
// release over the same button that took the press); it clicks only while interactable, also
// through its fade groups. Its target graphic (the image on its own object unless set) shows
// the normal, pressed and disabled looks through its tint.
class Button : public Component {
 public:
  using Listener = std::function<void()>;
  // Listeners run in the order they were added. One given an owner is skipped (and dropped)
  // once the owner is gone; an owner that is already gone (or null) adds nothing.
  void AddListener(Listener pListener) { mOnClick.Add(std::move(pListener)); }
  void AddListener(Ref<Object> pOwner, Listener pListener) {
    mOnClick.Add(std::move(pOwner), std::move(pListener));
  }
  // A bound call (mf::Bind) is owned by the owner it binds.
  template <class TCall>
  requires kIsBoundCall<TCall>
  void AddListener(TCall&& pCall) { mOnClick.Add(std::forward<TCall>(pCall)); }
  void RemoveAllListeners() { mOnClick.Clear(); }
  // The listeners that would run (owned ones whose owner is gone are not counted).
  size_t ListenerCount() const { return mOnClick.Count(); }
  // Runs the listeners, as a click does (when the button is interactable in its hierarchy and
  // active); returns whether it did. The driver's click command uses it. A click runs the
  // listeners present when it began: one added during the click waits for the next one, one
  // removed (RemoveAllListeners) does not run. The rest still run when a listener deactivates
  // or destroys the button (destruction waits for the end of the frame): a close button's
  // action hides its panel, and its click sound, the next listener, still plays.
  bool Click();

  bool Interactable() const { return mInteractable; }
  void SetInteractable(bool pOn);
  // Interactable, on an active object, enabled, and no fade group above it says otherwise.
  bool IsInteractableInHierarchy() const;
  bool IsPressed() const { return mPressed; }

  // The graphic that shows the look: the one set (null once it is gone), else the image on the
  // button's own object.
  Graphic* TargetGraphic() const;
  // Null goes back to the own image. The old target loses the button's tint.
  void SetTargetGraphic(Graphic* pGraphic);
  Color NormalColor() const { return mNormalColor; }
  Color PressedColor() const { return mPressedColor; }
  Color DisabledColor() const { return mDisabledColor; }
  void SetColors(Color pNormal, Color pPressed, Color pDisabled);
  // Puts the look on the target graphic again: disabled while not interactable in the
  // hierarchy, pressed while held, normal otherwise. Fade groups call it when they change; a
  // button moved under another group shows the change at its next press, release or refresh.
  void RefreshLook();
  bool HandlesPointer() const override { return true; }

 protected:
  void OnEnable() override;
  void OnStart() override { RefreshLook(); }
  uint32_t HookMask() const override { return kHookStart | kHookEvents; }
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& pEvent) override;
  void OnPointerUp(const PointerEvent& pEvent) override;
  void OnPointerClick(const PointerEvent& pEvent) override;

 private:
  // A click raises it: the listeners present when it began, in order (see mf::Event).
  Event<> mOnClick;
  Ref<Graphic> mTargetGraphic;
  bool mTargetSet = false;
  bool mInteractable = true;
  bool mPressed = false;
  Color mNormalColor = Color::White();
  Color mPressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color mDisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace mf
