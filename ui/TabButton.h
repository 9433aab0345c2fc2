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
  std::string TypeName() const override { return "TabButton"; }

 protected:
  // Binds the button on the same object (with the click sound).
  void OnCreate() override;
  bool WantsFrameHooks() const override { return false; }
};
