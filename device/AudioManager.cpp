#include "device/AudioManager.h"

#include "platform/engine/GameObject.h"

void AudioManager::SetSoundOn(bool pIsOn) { mEffectsEnabled = pIsOn; }

std::shared_ptr<const mf::AudioClip> AudioManager::GetClip(AudioClipType /*pType*/) const {
  // No kind has clips until the audio layer brings them.
  return nullptr;
}

void AudioManager::Record(const Request& pRequest) {
  mRequests.push_back(pRequest);
  if (mRequests.size() > kRequestHistory) mRequests.pop_front();
}

void AudioManager::PlaySound(AudioClipType pType, float pVolumeScale) {
  // Nothing plays yet, but the request is still recorded, switch and all.
  const bool hasClip = GetClip(pType) != nullptr;
  Record({pType, pVolumeScale, mEffectsEnabled, hasClip && mEffectsEnabled, false, {}});
}

void AudioManager::PlaySound(const std::shared_ptr<const mf::AudioClip>& pClip,
                             float pVolumeScale) {
  Request request{AudioClipType::None,      pVolumeScale, mEffectsEnabled,
                  pClip && mEffectsEnabled, false,        {}};
  if (pClip) request.clip = pClip->name;
  Record(request);
}

mf::Ref<mf::AudioSource> AudioManager::PlaySoundLoop(AudioClipType pType, float pVolumeScale) {
  std::shared_ptr<const mf::AudioClip> clip = GetClip(pType);
  Record({pType, pVolumeScale, mEffectsEnabled, clip && mEffectsEnabled, true, {}});
  if (!clip) return nullptr;
  auto* source = GetGameObject().AddComponent<mf::AudioSource>();
  if (!source) return nullptr;
  source->clip = clip;
  source->loop = true;
  source->volume *= pVolumeScale;
  // With the sound switch off the loop exists but stays silent, so the caller's stop still
  // has something to stop.
  if (mEffectsEnabled) source->Play();
  return source;
}

void AudioManager::StopSoundLoop(mf::Ref<mf::AudioSource> pAudioSrc) {
  mf::AudioSource* source = pAudioSrc.Get();
  if (!source) return;
  source->Stop();
  mf::GameObject::Destroy(source);
}
