/*
 * Forwards vibration requests to NativeTool unless switched off.
 */
#include "device/VibrateManager.h"

#include "device/NativeTool.h"

void VibrateManager::SetVibrateOn(bool pIsOn) { mIsVibrateOn = pIsOn; }

void VibrateManager::Vibrate(VibrateType pType, float pIntensity) {
  if (!mIsVibrateOn) return;
  // The enum's value enters the duration: Medium (1) at intensity 1 gives 20 + 20 = 40 ms.
  NativeTool::Shake(static_cast<int>(pType), pIntensity);
}
