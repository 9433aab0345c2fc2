#include "device/VibrateManager.h"

void VibrateManager::SetVibrateOn(bool pIsOn) { mIsVibrateOn = pIsOn; }
