#include "device/AudioManager.h"

#include <algorithm>

#include "device/AudioConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace {
// The music source's own volume, which PlayBGMusic's scale multiplies.
constexpr float kMusicVolume = 1.0f;
}  // namespace

void AudioManager::Initialize() {
  mAudioDic.clear();
  if (const AudioConfig* config = AudioConfig::Instance())
    for (const AudioPack& pack : config->AudioPacks) mAudioDic[pack.myType] = pack.myClips;
  CheckAudioListner();
  CheckMusicPlayer();
  CheckSoundPlayer();
}

void AudioManager::CheckAudioListner() {
  if (!mAudioListener) mAudioListener = GetGameObject().AddComponent<mf::AudioListener>();
}

void AudioManager::CheckMusicPlayer() {
  if (!mMusicPlayer) mMusicPlayer = GetGameObject().AddComponent<mf::AudioSource>();
}

void AudioManager::CheckSoundPlayer() {
  if (!mSoundPlayer) mSoundPlayer = GetGameObject().AddComponent<mf::AudioSource>();
}

void AudioManager::SetSoundOn(bool pIsOn) {
  CheckSoundPlayer();
  if (mSoundPlayer) mSoundPlayer->SetEnabled(pIsOn);
}

bool AudioManager::IsSoundOn() const { return mSoundPlayer && mSoundPlayer->IsEnabled(); }

void AudioManager::SetMusicOn(bool pIsOn) {
  CheckMusicPlayer();
  if (mMusicPlayer) mMusicPlayer->SetEnabled(pIsOn);
}

bool AudioManager::IsMusicOn() const { return mMusicPlayer && mMusicPlayer->IsEnabled(); }

void AudioManager::SetListenerOn(bool pIsOn) {
  CheckAudioListner();
  mf::AudioListener::SetPause(GetEngine(), !pIsOn);
}

std::shared_ptr<const mf::AudioClip> AudioManager::GetClip(AudioClipType pType) const {
  auto it = mAudioDic.find(pType);
  if (it == mAudioDic.end() || it->second.empty()) return nullptr;
  const auto& clips = it->second;
  if (clips.size() == 1) return clips.front();
  return clips[static_cast<size_t>(
      mf::Random::Cosmetic().Range(0, static_cast<int>(clips.size())))];
}

void AudioManager::PlayOneShot(mf::AudioSource* pSource, AudioClipType pType,
                               const std::shared_ptr<const mf::AudioClip>& pClip,
                               float pVolumeScale) {
  if (!pSource || !pClip) return;
  // The kind is the one-shot's label in the engine's history (the driver's dump shows it); a
  // clip given as it is has none.
  pSource->PlayOneShot(pClip, pVolumeScale,
                       pType == AudioClipType::None ? std::string() : ToString(pType));
}

void AudioManager::PlaySound(AudioClipType pType, float pVolumeScale) {
  CheckSoundPlayer();
  PlayOneShot(mSoundPlayer.Get(), pType, GetClip(pType), pVolumeScale);
}

void AudioManager::PlaySound(const std::shared_ptr<const mf::AudioClip>& pClip,
                             float pVolumeScale) {
  CheckSoundPlayer();
  PlayOneShot(mSoundPlayer.Get(), AudioClipType::None, pClip, pVolumeScale);
}

void AudioManager::PlaySound3D(mf::AudioSource* pAudioSrc, AudioClipType pType) {
  if (!pAudioSrc) return;
  PlayOneShot(pAudioSrc, pType, GetClip(pType), 1.0f);
}

mf::Ref<mf::AudioSource> AudioManager::PlaySoundLoop(AudioClipType pType, float pVolumeScale) {
  CheckSoundPlayer();
  std::shared_ptr<const mf::AudioClip> clip = GetClip(pType);
  if (!clip) return nullptr;
  auto* source = GetGameObject().AddComponent<mf::AudioSource>();
  if (!source) return nullptr;
  source->clip = clip;
  source->loop = true;
  source->volume *= pVolumeScale;
  // With the sound switch off the loop exists but stays silent, so the caller's stop still
  // has something to stop.
  if (IsSoundOn()) source->Play();
  std::erase_if(mLoops, [](const SoundLoop& l) { return !l.source; });
  mLoops.push_back({pType, source});
  return source;
}

void AudioManager::StopSoundLoop(mf::Ref<mf::AudioSource> pAudioSrc) {
  mf::AudioSource* source = pAudioSrc.Get();
  // The two players are the manager's own: removing the effects source would bring it back
  // enabled at the next sound, whatever the switch says.
  if (!source || source == mSoundPlayer.Get() || source == mMusicPlayer.Get()) return;
  source->Stop();
  mf::GameObject::Destroy(source);
  std::erase_if(mLoops, [source](const SoundLoop& l) { return !l.source || l.source == source; });
}

void AudioManager::PlayBGMusic(AudioClipType pType, float pVolumeScale) {
  CheckMusicPlayer();
  std::shared_ptr<const mf::AudioClip> clip = GetClip(pType);
  mf::AudioSource* music = mMusicPlayer.Get();
  if (!clip || !music || !music->IsEnabled()) return;
  music->clip = clip;
  music->loop = true;
  // From the source's own volume each time: a second call must not compound the first's scale.
  music->volume = kMusicVolume * pVolumeScale;
  music->Play();
}

void AudioManager::StopBGMusic() {
  mf::AudioSource* music = mMusicPlayer.Get();
  if (!music || !music->IsEnabled()) return;
  music->Stop();
  music->clip = nullptr;
}

std::vector<AudioManager::SoundLoop> AudioManager::Loops() const {
  std::vector<SoundLoop> live;
  for (const SoundLoop& l : mLoops)
    if (l.source && !l.source->IsDestroyPending()) live.push_back(l);
  return live;
}
