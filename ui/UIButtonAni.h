#pragma once
// The pressed look of a button played by an animator: the trigger "Pressed" when the pointer
// goes down on the button, "Normal" when it comes up.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class Animator;
}

class UIButtonAni : public mf::Component {
 public:
  static constexpr const char* kPressed = "Pressed";
  static constexpr const char* kNormal = "Normal";

  // The animator on the same object, taken when the component starts.
  mf::Ref<mf::Animator> anim;

  // It wants the press even on an object without a button of its own.
  bool HandlesPointer() const override { return true; }

 protected:
  void OnStart() override;
  uint32_t HookMask() const override { return kHookStart | kHookEvents; }
  void OnPointerDown(const mf::PointerEvent& pEvent) override;
  void OnPointerUp(const mf::PointerEvent& pEvent) override;
  // It keeps the frame hooks: the pointer reaches only components that take them.

 private:
  void Trigger(const char* pName);
};
