#include "device/AudioManager.h"

#include "device/AudioConfig.h"
#include "platform/audio/AudioOutput.h"
#include "platform/device/Devices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

void AudioManager::Initialize() {
  mAudioDic.clear();
  const AudioConfig* config = AudioConfig::Instance();
  if (!config) return;
  for (const AudioPack& pack : config->AudioPacks) mAudioDic[pack.myType] = pack.myClips;
}

void AudioManager::SetSoundOn(bool pIsOn) { mEffectsEnabled = pIsOn; }

std::shared_ptr<const mf::AudioClip> AudioManager::GetClip(AudioClipType pType) const {
  auto it = mAudioDic.find(pType);
  if (it == mAudioDic.end() || it->second.empty()) return nullptr;
  const auto& clips = it->second;
  if (clips.size() == 1) return clips.front();
  return clips[static_cast<size_t>(
      mf::Random::Cosmetic().Range(0, static_cast<int>(clips.size())))];
}

void AudioManager::PlayOneShot(const std::shared_ptr<const mf::AudioClip>& pClip,
                               float pVolumeScale) {
  // The effects source plays at full volume: the request's scale is the voice's volume.
  if (!pClip || !mEffectsEnabled) return;
  if (const auto& output = mf::Devices::Of(GetEngine()).audio)
    output->PlayOneShot(pClip, pVolumeScale);
}

void AudioManager::PlaySound(AudioClipType pType, float pVolumeScale) {
  PlayOneShot(GetClip(pType), pVolumeScale);
}

void AudioManager::PlaySound(const std::shared_ptr<const mf::AudioClip>& pClip,
                             float pVolumeScale) {
  PlayOneShot(pClip, pVolumeScale);
}

mf::Ref<mf::AudioSource> AudioManager::PlaySoundLoop(AudioClipType pType, float pVolumeScale) {
  std::shared_ptr<const mf::AudioClip> clip = GetClip(pType);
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
