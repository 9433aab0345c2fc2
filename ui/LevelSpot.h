#pragma once
// One dot of the level indicator: a passed look and a current look; the current dot pulses.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace mf {
class GameObject;
}

class LevelSpot : public mf::Component {
 public:
  // The pulse's scale at its widest, and the time of one way.
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 0.5f;

  // Set by the scene.
  mf::Ref<mf::GameObject> mGobPassed, mGobCurrent;

  // Shows the passed look when passed, the current look when current; the current dot starts
  // its endless back-and-forth scale.
  void InitSpot(bool pPassed, bool pCurrent);
  bool IsPulsing() const { return mPulse.IsActive(); }

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  mf::Tween mPulse;
};
