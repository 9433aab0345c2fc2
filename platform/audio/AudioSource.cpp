#include "platform/audio/AudioSource.h"

#include "platform/device/Devices.h"

namespace mf {

AudioSource::~AudioSource() { EndVoice(); }

void AudioSource::Play() {
  EndVoice();
  mPlaying = clip != nullptr;
  if (!clip) return;
  const std::shared_ptr<AudioOutput>& output = Devices::Of(GetEngine()).audio;
  if (!output) return;
  mOutput = output;
  mVoice = output->StartSource(clip, volume, loop);
}

void AudioSource::Stop() {
  EndVoice();
  mPlaying = false;
}

void AudioSource::EndVoice() {
  if (mVoice != 0)
    if (std::shared_ptr<AudioOutput> output = mOutput.lock()) output->StopSource(mVoice);
  mVoice = 0;
  mOutput.reset();
}

}  // namespace mf
