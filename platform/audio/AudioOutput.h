#pragma once
// Where the game's sounds go: the mixer behind the desktop's sound device, the headless
// recorder, or nothing (see Devices). Called on the game thread only.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace mf {

// A source's voice on an output, to stop it by; 0 is no voice.
using VoiceId = uint64_t;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Plays pClip once at pVolume; one-shots overlap and add. Nothing without a clip.
  virtual void PlayOneShot(const std::shared_ptr<const AudioClip>& pClip, float pVolume) = 0;
  // Starts a source's voice: pClip from its beginning at pVolume, once or looping until
  // stopped. 0 when nothing was started (no clip, or no room for another voice).
  virtual VoiceId StartSource(const std::shared_ptr<const AudioClip>& pClip, float pVolume,
                              bool pLoop) = 0;
  // Ends a source's voice; a voice that ended already, or 0, is ignored.
  virtual void StopSource(VoiceId pVoice) = 0;
  // The global pause: silence while paused, every voice resuming where it was.
  virtual void SetPaused(bool pPaused) = 0;
  virtual bool IsPaused() const = 0;
};

}  // namespace mf
