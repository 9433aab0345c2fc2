#pragma once
// Haptic feedback. A plain singleton that lives for the whole run; the switch is written by
// start-up and the settings.
#include "core/base/Singletons.h"

class VibrateManager : public NormalSingleton<VibrateManager> {
 public:
  void SetVibrateOn(bool pIsOn);

  bool mIsVibrateOn = true;
};
