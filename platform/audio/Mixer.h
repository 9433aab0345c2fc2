#pragma once
// The software mixer behind a sound device: every voice (one-shots and sources) mixed into
// interleaved float frames. The game thread gives it commands through AudioOutput while the
// device's audio thread pulls frames with Mix; one mutex, held for a command or for one pull,
// keeps the two apart. No device here: the desktop's DesktopAudio pulls it, tests call Mix.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace mf {

class Mixer : public AudioOutput {
 public:
  // The most voices at once; a one-shot or a source beyond them is not started. A device that
  // stops pulling can then never make the list grow without end. One-shots of the same clip
  // given before the same pull are one voice (see PlayOneShot).
  static constexpr size_t kMaxVoices = 256;

  // A one-shot of a clip that another one-shot given since the last pull already plays (the
  // same clip object) joins that voice: the two would start on the same sample and sound as
  // one blow at the sum of their volumes, so the voice takes the square root of the sum of
  // their squares instead, the loudness of blows a few milliseconds apart.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& pClip, float pVolume) override;
  VoiceId StartSource(const std::shared_ptr<const AudioClip>& pClip, float pVolume,
                      bool pLoop) override;
  void StopSource(VoiceId pVoice) override;
  void SetPaused(bool pPaused) override;
  bool IsPaused() const override;

  // The audio thread's pull: pFrames frames of pChannels interleaved samples, each channel
  // the sum of every voice's sample times its volume (clips are mono), clamped to -1..1. A
  // voice moves on by the frames mixed; a one-shot or a source that does not loop ends after
  // its last frame, a loop wraps to its beginning. While paused it writes silence and no
  // voice moves.
  void Mix(float* pOut, int pFrames, int pChannels);

  // The voices still playing (ended ones are gone after the pull that ended them).
  size_t VoiceCount() const;

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    size_t frames = 0;  // the clip's Frames(), read once
    float volume = 1;
    bool loop = false;
    bool oneShot = false;
    size_t position = 0;
  };
  VoiceId Add(const std::shared_ptr<const AudioClip>& pClip, float pVolume, bool pLoop,
              bool pOneShot);

  mutable std::mutex mMutex;
  std::vector<Voice> mVoices;
  VoiceId mNextId = 1;
  bool mPaused = false;
};

}  // namespace mf
