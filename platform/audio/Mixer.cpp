#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace mf {

namespace {
// A volume that is not a number or below zero is silence, never a sign flip or a NaN that
// would poison every voice mixed with it.
float CleanVolume(float pVolume) { return pVolume > 0 && std::isfinite(pVolume) ? pVolume : 0; }
}  // namespace

VoiceId Mixer::Add(const std::shared_ptr<const AudioClip>& pClip, float pVolume, bool pLoop,
                   bool pOneShot) {
  if (!pClip) return 0;
  Voice voice;
  voice.clip = pClip;
  voice.frames = pClip->Frames();
  voice.volume = CleanVolume(pVolume);
  voice.loop = pLoop;
  voice.oneShot = pOneShot;
  std::lock_guard<std::mutex> lock(mMutex);
  if (pOneShot) {
    // One-shots of one clip that start in the same pull are sample for sample the same: added,
    // a volley of twenty blows would be twenty times one blow, and clamp. They join into one
    // voice with the loudness they would have a few milliseconds apart (the square root of
    // the sum of their volumes' squares).
    for (Voice& v : mVoices)
      if (v.oneShot && v.position == 0 && v.clip == pClip) {
        v.volume = std::sqrt(v.volume * v.volume + voice.volume * voice.volume);
        return 0;
      }
  }
  if (mVoices.size() >= kMaxVoices) return 0;
  voice.id = mNextId++;
  mVoices.push_back(std::move(voice));
  return mVoices.back().id;
}

void Mixer::PlayOneShot(const std::shared_ptr<const AudioClip>& pClip, float pVolume) {
  Add(pClip, pVolume, false, true);
}

VoiceId Mixer::StartSource(const std::shared_ptr<const AudioClip>& pClip, float pVolume,
                           bool pLoop) {
  return Add(pClip, pVolume, pLoop, false);
}

void Mixer::StopSource(VoiceId pVoice) {
  if (pVoice == 0) return;
  std::lock_guard<std::mutex> lock(mMutex);
  auto it = std::find_if(mVoices.begin(), mVoices.end(),
                         [pVoice](const Voice& v) { return v.id == pVoice; });
  if (it != mVoices.end()) mVoices.erase(it);
}

void Mixer::SetPaused(bool pPaused) {
  std::lock_guard<std::mutex> lock(mMutex);
  mPaused = pPaused;
}

bool Mixer::IsPaused() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mPaused;
}

size_t Mixer::VoiceCount() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mVoices.size();
}

void Mixer::Mix(float* pOut, int pFrames, int pChannels) {
  if (!pOut || pFrames <= 0 || pChannels <= 0) return;
  const size_t frames = static_cast<size_t>(pFrames);
  const size_t channels = static_cast<size_t>(pChannels);
  std::fill(pOut, pOut + frames * channels, 0.0f);
  std::lock_guard<std::mutex> lock(mMutex);
  if (mPaused) return;
  for (Voice& v : mVoices) {
    const std::vector<float>& samples = v.clip->samples;
    // A clip without samples is silence for its length: only its position moves.
    const bool silent = samples.empty() || v.volume == 0;
    size_t f = 0;
    while (f < frames) {
      if (v.position >= v.frames) {
        // An empty loop stays silent until it is stopped.
        if (!v.loop || v.frames == 0) break;
        v.position = 0;
      }
      const size_t run = std::min(frames - f, v.frames - v.position);
      if (!silent) {
        for (size_t i = 0; i < run; ++i) {
          const float s = samples[v.position + i] * v.volume;
          float* frame = pOut + (f + i) * channels;
          for (size_t c = 0; c < channels; ++c) frame[c] += s;
        }
      }
      f += run;
      v.position += run;
    }
  }
  // Ended voices go now; a loop never ends by itself.
  mVoices.erase(std::remove_if(mVoices.begin(), mVoices.end(),
                               [](const Voice& v) { return !v.loop && v.position >= v.frames; }),
                mVoices.end());
  for (size_t i = 0; i < frames * channels; ++i) {
    const float s = pOut[i];
    // A NaN sample in a clip is a fault of the clip; it must not reach the speaker as noise.
    pOut[i] = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
  }
}

}  // namespace mf
