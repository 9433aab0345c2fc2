#pragma once
// A sound source on an object: the clip it holds, whether it loops, its volume and whether it
// is playing. Playing starts a voice on its engine's audio output (see Devices); stopping,
// disabling the source, or its destruction ends that voice. Without an output the source still
// keeps its settings and its playing flag, and no sound is made. A source that is not enabled
// on an active object is silent: it neither plays nor sends one-shots.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Component.h"

namespace mf {

class AudioSource : public Component {
 public:
  // A source that goes (at the end of its destruction frame, or with the world) ends its voice:
  // a loop must not sound on with nobody left to stop it.
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;

  // Starts the clip from its beginning with the loop flag and the volume as they are now (a
  // voice it played before ends first); nothing without a clip or while the source is not
  // enabled on an active object.
  void Play();
  void Stop();
  // Asked to play and not stopped since (a clip that does not loop still reads as playing
  // after its end).
  bool IsPlaying() const { return mPlaying; }

  // pClip once at this source's volume times pVolumeScale, overlapping whatever else plays;
  // the source's own clip and voice are left alone. True when the source sent it (a clip, and
  // the source enabled on an active object), whether or not the run has an output to hear it;
  // then it joins the engine's PlayedOneShots under pLabel.
  bool PlayOneShot(const std::shared_ptr<const AudioClip>& pClip, float pVolumeScale,
                   std::string pLabel = {});

 protected:
  // No per-frame work: the output plays the voice.
  uint32_t HookMask() const override { return 0; }
  // Switched off, a source falls silent: its voice ends and it no longer reads as playing.
  void OnDisable() override;

 private:
  void EndVoice();

  bool mPlaying = false;
  // The output the voice plays on, which need not outlive the source.
  std::weak_ptr<AudioOutput> mOutput;
  VoiceId mVoice = 0;
};

}  // namespace mf
