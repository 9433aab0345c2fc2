#include "device/AudioManager.h"

void AudioManager::SetSoundOn(bool pIsOn) { mEffectsEnabled = pIsOn; }
