#pragma once
// An on/off switch: a button that flips its state, shows the look of the state (when the scene
// gave one) and tells its subscribers.
#include "device/AudioManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace mf {
class Button;
class GameObject;
}  // namespace mf

class UIToggleSwap : public mf::Component {
 public:
  // Every change (and every setting of the same value), with the new state.
  mf::Event<bool> OnSwitch;

  // Set by the scene; the signs are optional.
  mf::Ref<mf::GameObject> mSignOn;
  mf::Ref<mf::GameObject> mSignOff;
  AudioClipType mClickSound = AudioClipType::None;

  bool IsOn() const { return mIsOn; }
  // Stores the value, shows its sign and raises OnSwitch, also when the value did not change.
  void SetIsOn(bool pIsOn);
  // Flips the state, then plays mClickSound (nothing for None).
  void OnClick();

 protected:
  // Binds the button on the same object.
  void OnCreate() override;
  uint32_t HookMask() const override { return 0; }

 private:
  mf::Ref<mf::Button> mBtnClick;
  bool mIsOn = false;
};
