#include "platform/backend/headless/AudioRecorder.h"

namespace mf {

void AudioRecorder::PlayOneShot(const std::shared_ptr<const AudioClip>& pClip, float pVolume) {
  if (!pClip) return;
  mLog.Add({Request::Kind::OneShot, pClip->name, pVolume, false, 0, pClip});
}

VoiceId AudioRecorder::StartSource(const std::shared_ptr<const AudioClip>& pClip, float pVolume,
                                   bool pLoop) {
  if (!pClip) return 0;
  const VoiceId voice = mNextVoice++;
  mPlaying.insert(voice);
  mLog.Add({Request::Kind::Start, pClip->name, pVolume, pLoop, voice, pClip});
  return voice;
}

void AudioRecorder::StopSource(VoiceId pVoice) {
  if (mPlaying.erase(pVoice) == 0) return;
  mLog.Add({Request::Kind::Stop, {}, 0, false, pVoice, nullptr});
}

void AudioRecorder::SetPaused(bool pPaused) {
  if (pPaused == mPaused) return;
  mPaused = pPaused;
  mLog.Add({pPaused ? Request::Kind::Pause : Request::Kind::Resume, {}, 0, false, 0, nullptr});
}

}  // namespace mf
