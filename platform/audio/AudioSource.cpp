#include "platform/audio/AudioSource.h"

#include <utility>

#include "platform/audio/PlayedOneShots.h"
#include "platform/device/Devices.h"

namespace mf {

AudioSource::~AudioSource() { EndVoice(); }

void AudioSource::Play() {
  EndVoice();
  mPlaying = clip != nullptr && IsActiveAndEnabled();
  if (!mPlaying) return;
  const std::shared_ptr<AudioOutput>& output = Devices::Of(GetEngine()).audio;
  if (!output) return;
  mOutput = output;
  mVoice = output->StartSource(clip, volume, loop);
}

void AudioSource::Stop() {
  EndVoice();
  mPlaying = false;
}

bool AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& pClip, float pVolumeScale,
                              std::string pLabel) {
  if (!pClip || !IsActiveAndEnabled()) return false;
  const float voiceVolume = volume * pVolumeScale;
  if (const std::shared_ptr<AudioOutput>& output = Devices::Of(GetEngine()).audio)
    output->PlayOneShot(pClip, voiceVolume);
  PlayedOneShots::Of(GetEngine()).Add(std::move(pLabel), pClip, voiceVolume);
  return true;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::EndVoice() {
  if (mVoice != 0)
    if (std::shared_ptr<AudioOutput> output = mOutput.lock()) output->StopSource(mVoice);
  mVoice = 0;
  mOutput.reset();
}

}  // namespace mf
