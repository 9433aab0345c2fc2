#pragma once
// One tab of the card book: a button that reports its index, with a selected and an unselected
// look.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class GameObject;
}

class TabButton : public mf::Component {
 public:
  std::function<void(int)> DelClick;
  // Set by the scene.
  int mIndex = 0;
  mf::Ref<mf::GameObject> mGobOn, mGobOff;

  void OnClick();
  void SetOn(bool pIsOn);

 protected:
  // Binds the button on the same object (with the click sound).
  void OnCreate() override;
  uint32_t HookMask() const override { return 0; }
};
