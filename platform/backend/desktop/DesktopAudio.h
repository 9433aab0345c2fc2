#pragma once
// The audio device: stereo float at the clips' rate (AudioClip::kSampleRate), pulled by SDL's
// audio thread from a mixer. Until a mixer is plugged in it plays silence. A machine without
// sound is normal (servers, CI): opening fails with one warning and the game runs silent.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/Mixer.h"

namespace mf::desktop {

class DesktopAudio {
 public:
  DesktopAudio() = default;
  ~DesktopAudio();
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

  // Never fatal: false (and a logged warning with SDL's reason) when there is no device.
  bool Open();
  void Close();
  bool IsOpen() const { return mDevice != 0; }
  int SampleRate() const { return mSampleRate; }
  int Channels() const { return mChannels; }
  // The mixer the audio thread pulls (Mixer::Mix runs there); safe to call while the device
  // plays; none means silence.
  void SetMixer(std::shared_ptr<Mixer> pMixer);

 private:
  static void Callback(void* pUser, uint8_t* pStream, int pBytes);
  uint32_t mDevice = 0;
  bool mSubsystem = false;
  int mSampleRate = 0;
  int mChannels = 0;
  std::shared_ptr<Mixer> mMixer;
};

}  // namespace mf::desktop
