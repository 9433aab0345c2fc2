#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioOutput.h"
#include "platform/device/Devices.h"

namespace mf {

void AudioListener::SetPause(Engine& pEngine, bool pPaused) {
  if (const std::shared_ptr<AudioOutput>& output = Devices::Of(pEngine).audio)
    output->SetPaused(pPaused);
}

bool AudioListener::IsPaused(Engine& pEngine) {
  const std::shared_ptr<AudioOutput>& output = Devices::Of(pEngine).audio;
  return output && output->IsPaused();
}

}  // namespace mf
