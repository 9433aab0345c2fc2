#pragma once
// Plays the game's sound effects by kind. The sound switch (start-up, settings) enables or
// disables the effects source: when off, no effect plays. Clips and the engine's audio sources
// arrive with the audio layer; until then a request finds no clip and plays nothing, but every
// request is still made and can be watched (RecentRequests), so the game's sound points are
// tested now and need no change later.
#include <deque>
#include <memory>
#include <string>

#include "core/base/Singletons.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

enum class AudioClipType {
  None = -1,
  Click = 0,
  BuyUnit = 1,
  MergeUnit = 2,
  NewCard = 3,
  GameWin = 4,
  GameLose = 5,
  PrizeWheel = 6,
  GetCoin = 7
};

class AudioManager : public D_MonoSingleton<AudioManager> {
 public:
  struct Request {
    AudioClipType type = AudioClipType::None;
    float volumeScale = 1.0f;
    bool effectsOn = true;  // the effects source was enabled (the sound switch) at the request
    bool played = false;    // a clip was found and the effects source was enabled
    bool loop = false;      // PlaySoundLoop: a looping source was asked for
    std::string clip;       // PlaySound with a given clip: its name ("" for none)
  };
  // The most requests RecentRequests keeps (oldest dropped first).
  static constexpr size_t kRequestHistory = 64;

  // Enables or disables the effects source: when off, no effect plays.
  void SetSoundOn(bool pIsOn);
  bool IsSoundOn() const { return mEffectsEnabled; }

  // Plays one clip of the kind once at pVolumeScale when the kind has a clip and the effects
  // source is enabled.
  void PlaySound(AudioClipType pType, float pVolumeScale);
  // The same for a given clip (a soldier's attack, an arrow's release and impact); none plays
  // nothing. Recorded with the kind None and the clip's name.
  void PlaySound(const std::shared_ptr<const mf::AudioClip>& pClip, float pVolumeScale);

  // A new looping source on the manager's object playing a clip of the kind at pVolumeScale,
  // started only when the effects source is enabled (silent otherwise); the caller stops it.
  // None when the kind has no clip.
  mf::Ref<mf::AudioSource> PlaySoundLoop(AudioClipType pType, float pVolumeScale);
  // Stops the source and removes it; none is ignored.
  void StopSoundLoop(mf::Ref<mf::AudioSource> pAudioSrc);

  // The last requests, oldest first.
  const std::deque<Request>& RecentRequests() const { return mRequests; }

 private:
  // One clip of the kind, or none.
  std::shared_ptr<const mf::AudioClip> GetClip(AudioClipType pType) const;
  void Record(const Request& pRequest);

  bool mEffectsEnabled = true;
  std::deque<Request> mRequests;
};
