#include "device/AudioManager.h"

void AudioManager::SetSoundOn(bool pIsOn) { mEffectsEnabled = pIsOn; }

void AudioManager::PlaySound(AudioClipType pType, float pVolumeScale) {
  // No kind has clips until the audio layer brings them, so nothing plays yet; the request is
  // still recorded, switch and all.
  const bool hasClip = false;
  mRequests.push_back({pType, pVolumeScale, mEffectsEnabled, hasClip && mEffectsEnabled});
  if (mRequests.size() > kRequestHistory) mRequests.pop_front();
}
