#include "device/VibrateManager.h"

#include "device/NativeTool.h"
#include "platform/device/Devices.h"
#include "platform/device/Haptics.h"
#include "platform/device/VibrationHistory.h"

void VibrateManager::SetVibrateOn(bool pIsOn) { mIsVibrateOn = pIsOn; }

void VibrateManager::Vibrate(VibrateType pType, float pIntensity) {
  if (!mIsVibrateOn) return;
  // The enum's value enters the duration: Medium (1) at intensity 1 gives 20 + 20 = 40 ms.
  NativeTool::Shake(static_cast<int>(pType), pIntensity);
}

void VibrateManager::Shake() {
  if (!mIsVibrateOn) return;
  mf::VibrationHistory::Request(mf::Haptics::kDefaultMilliseconds);
}
