#pragma once
// An on/off switch: a button that flips its state, shows the look of the state (when the scene
// gave one) and tells its subscribers.
#include <functional>
#include <utility>
#include <vector>

#include "device/AudioManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class Button;
class GameObject;
}  // namespace mf

class UIToggleSwap : public mf::Component {
 public:
  // Any number of subscribers, called in the order they subscribed. Add returns the id that
  // Remove takes.
  class SwitchEvent {
   public:
    using Handler = std::function<void(bool)>;
    int Add(Handler pHandler);
    void Remove(int pId);
    // Runs the handlers present when it began; one removed meanwhile does not run.
    void Raise(bool pIsOn);
    size_t Count() const { return mHandlers.size(); }

   private:
    std::vector<std::pair<int, Handler>> mHandlers;
    int mNextId = 1;
  };

  SwitchEvent OnSwitch;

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
