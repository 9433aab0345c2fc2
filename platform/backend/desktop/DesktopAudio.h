#pragma once
// The audio device: 44.1 kHz stereo float, pulled by SDL's audio thread. Until a mixer is
// plugged in it plays silence. A machine without sound is normal (servers, CI): opening
// fails with one warning and the game runs silent.
#include <cstdint>
#include <functional>
#include <string>

namespace mf::desktop {

class DesktopAudio {
 public:
  // Fills pFrames frames of pChannels interleaved samples in -1..1. Runs on the audio
  // thread: it must not touch the scene.
  using Mixer = std::function<void(float* pSamples, int pFrames, int pChannels)>;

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
  // Safe to call while the device plays; an empty function means silence.
  void SetMixer(Mixer pMixer);

 private:
  static void Callback(void* pUser, uint8_t* pStream, int pBytes);
  uint32_t mDevice = 0;
  bool mSubsystem = false;
  int mSampleRate = 0;
  int mChannels = 0;
  Mixer mMixer;
};

}  // namespace mf::desktop
