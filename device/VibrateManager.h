#pragma once
// Haptic feedback. A plain singleton that lives for the whole run; the switch is written by
// start-up and the settings.
#include <memory>

class VibrateManager {
 public:
  static VibrateManager* Instance() {
    if (!mInstance) mInstance = std::make_unique<VibrateManager>();
    return mInstance.get();
  }
  void SetVibrateOn(bool pIsOn);

  bool mIsVibrateOn = true;

 private:
  static inline std::unique_ptr<VibrateManager> mInstance;
};
