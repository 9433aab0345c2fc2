#pragma once
// Plays the game's sound effects by kind, through the engine's audio output (see
// mf::Devices). The sound switch (start-up, settings) enables or disables the effects source:
// when off, no effect plays. The clips of each kind come from AudioConfig.
#include <map>
#include <memory>
#include <vector>

#include "core/base/Singletons.h"
#include "device/AudioClipType.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

class AudioManager : public D_MonoSingleton<AudioManager> {
 public:
  // Reads the clips of each kind from AudioConfig (none without the asset).
  void Initialize() override;

  // Enables or disables the effects source: when off, no effect plays.
  void SetSoundOn(bool pIsOn);
  bool IsSoundOn() const { return mEffectsEnabled; }

  // Plays one clip of the kind once at pVolumeScale when the kind has a clip and the effects
  // source is enabled.
  void PlaySound(AudioClipType pType, float pVolumeScale);
  // The same for a given clip (a soldier's attack, an arrow's release and impact); none plays
  // nothing.
  void PlaySound(const std::shared_ptr<const mf::AudioClip>& pClip, float pVolumeScale);

  // A new looping source on the manager's object playing a clip of the kind at pVolumeScale,
  // started only when the effects source is enabled (silent otherwise); the caller stops it.
  // None when the kind has no clip.
  mf::Ref<mf::AudioSource> PlaySoundLoop(AudioClipType pType, float pVolumeScale);
  // Stops the source and removes it; none is ignored.
  void StopSoundLoop(mf::Ref<mf::AudioSource> pAudioSrc);

  // One clip of the kind: none for a kind without clips, the clip itself for a kind with one,
  // else one chosen uniformly from the cosmetic stream, so sound never moves the game's draws.
  std::shared_ptr<const mf::AudioClip> GetClip(AudioClipType pType) const;

 private:
  void PlayOneShot(const std::shared_ptr<const mf::AudioClip>& pClip, float pVolumeScale);

  bool mEffectsEnabled = true;
  std::map<AudioClipType, std::vector<std::shared_ptr<const mf::AudioClip>>> mAudioDic;
};
