#pragma once
// The headless audio output: nothing is heard, every request is kept. Time does not pass for
// it, so a source plays from its start until it is stopped, whether it loops or not.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/AudioOutput.h"
#include "platform/backend/headless/RequestLog.h"

namespace mf {

class AudioRecorder : public AudioOutput {
 public:
  struct Request {
    enum class Kind { OneShot, Start, Stop, Pause, Resume };
    Kind kind = Kind::OneShot;
    std::string_view clip;  // the clip's name (OneShot, Start): a view of clipAsset's
    float volume = 0;       // OneShot, Start
    bool loop = false;      // Start
    VoiceId voice = 0;      // Start, Stop
    // Held so that the view stays good; a fight's one-shots copy no name.
    std::shared_ptr<const AudioClip> clipAsset;
  };

  void PlayOneShot(const std::shared_ptr<const AudioClip>& pClip, float pVolume) override;
  VoiceId StartSource(const std::shared_ptr<const AudioClip>& pClip, float pVolume,
                      bool pLoop) override;
  void StopSource(VoiceId pVoice) override;
  void SetPaused(bool pPaused) override;
  bool IsPaused() const override { return mPaused; }

  // Every request that reached the output, oldest first (a request without a clip, a stop of
  // no voice and a pause that changes nothing are not requests).
  const RequestLog<Request>::History& Requests() const { return mLog.Entries(); }
  // Whether pVoice was started here and has not been stopped.
  bool IsPlaying(VoiceId pVoice) const { return mPlaying.count(pVoice) != 0; }
  size_t PlayingSources() const { return mPlaying.size(); }

 private:
  RequestLog<Request> mLog;
  std::set<VoiceId> mPlaying;
  VoiceId mNextVoice = 1;
  bool mPaused = false;
};

}  // namespace mf
