#pragma once
// Haptic feedback. A plain singleton that lives for the whole run; the switch is written by
// start-up and the settings.
#include "core/base/Singletons.h"

enum class VibrateType { Light = 0, Medium = 1, Heavy = 2 };

class VibrateManager : public NormalSingleton<VibrateManager> {
 public:
  void SetVibrateOn(bool pIsOn);
  // When the switch is on, NativeTool::Shake(pType, pIntensity); otherwise nothing.
  void Vibrate(VibrateType pType, float pIntensity);
  // When the switch is on, the device's own default vibration; otherwise nothing.
  void Shake();

  bool mIsVibrateOn = true;
};
