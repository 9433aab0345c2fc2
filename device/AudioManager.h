#pragma once
// Plays the game's sound effects by kind, through the engine's audio output (see
// mf::Devices). It lives on an object of its own that survives scene loads, with three parts
// on it: the listener (the global pause), the music source and the effects source. The sound
// switch (start-up, settings) enables or disables the effects source: when off, no effect
// plays. The clips of each kind come from AudioConfig. Nothing in the game plays music; its
// operations are here for when it does.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Singletons.h"
#include "device/AudioClipType.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

class AudioManager : public D_MonoSingleton<AudioManager> {
 public:
  // A looping source made by PlaySoundLoop, and the kind it plays.
  struct SoundLoop {
    AudioClipType kind = AudioClipType::None;
    mf::Ref<mf::AudioSource> source;
  };
  // Reads the clips of each kind from AudioConfig (none without the asset), then adds the
  // listener, the music source and the effects source where they are missing.
  void Initialize() override;
  void CheckAudioListner();
  void CheckMusicPlayer();
  void CheckSoundPlayer();

  // Enables or disables the effects source: when off, no effect plays and new loops start
  // silent.
  void SetSoundOn(bool pIsOn);
  bool IsSoundOn() const;
  // Enables or disables the music source (disabled, it falls silent).
  void SetMusicOn(bool pIsOn);
  bool IsMusicOn() const;
  // Pauses everything the run's audio output plays when off, resumes it when on.
  void SetListenerOn(bool pIsOn);

  // Plays one clip of the kind once on the effects source at pVolumeScale, overlapping earlier
  // one-shots, when the kind has a clip and the effects source is enabled.
  void PlaySound(AudioClipType pType, float pVolumeScale);
  // The same for a given clip (a soldier's attack, an arrow's release and impact); none plays
  // nothing.
  void PlaySound(const std::shared_ptr<const mf::AudioClip>& pClip, float pVolumeScale);
  // One clip of the kind once on the given source at its full volume, when that source is
  // enabled; the sound switch is not asked.
  void PlaySound3D(mf::AudioSource* pAudioSrc, AudioClipType pType);

  // A new looping source on the manager's object playing a clip of the kind at pVolumeScale,
  // started only when the effects source is enabled (silent otherwise); the caller stops it.
  // None when the kind has no clip.
  mf::Ref<mf::AudioSource> PlaySoundLoop(AudioClipType pType, float pVolumeScale);
  // Stops the source and removes it; none is ignored, and so are the manager's own music and
  // effects sources.
  void StopSoundLoop(mf::Ref<mf::AudioSource> pAudioSrc);

  // A clip of the kind as the music source's looping clip at pVolumeScale, when the kind has a
  // clip and the music source is enabled.
  void PlayBGMusic(AudioClipType pType, float pVolumeScale);
  // When the music source is enabled: stops it and clears its clip.
  void StopBGMusic();

  // One clip of the kind: none for a kind without clips, the clip itself for a kind with one,
  // else one chosen uniformly from the cosmetic stream, so sound never moves the game's draws.
  std::shared_ptr<const mf::AudioClip> GetClip(AudioClipType pType) const;

  // The looping sources PlaySoundLoop made that still exist, oldest first.
  std::vector<SoundLoop> Loops() const;

  const mf::Ref<mf::AudioListener>& Listener() const { return mAudioListener; }
  const mf::Ref<mf::AudioSource>& MusicPlayer() const { return mMusicPlayer; }
  const mf::Ref<mf::AudioSource>& SoundPlayer() const { return mSoundPlayer; }

 private:
  void PlayOneShot(mf::AudioSource* pSource, AudioClipType pType,
                   const std::shared_ptr<const mf::AudioClip>& pClip, float pVolumeScale);

  mf::Ref<mf::AudioListener> mAudioListener;
  mf::Ref<mf::AudioSource> mMusicPlayer;
  mf::Ref<mf::AudioSource> mSoundPlayer;
  std::map<AudioClipType, std::vector<std::shared_ptr<const mf::AudioClip>>> mAudioDic;
  std::vector<SoundLoop> mLoops;
};
