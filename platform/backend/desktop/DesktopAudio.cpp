#include "platform/backend/desktop/DesktopAudio.h"

#include <SDL.h>

#include <cstring>

#include "platform/engine/Log.h"

namespace mf::desktop {

DesktopAudio::~DesktopAudio() { Close(); }

bool DesktopAudio::Open() {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio unavailable, the game runs silent: ") + SDL_GetError());
    return false;
  }
  mSubsystem = true;
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &DesktopAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device wants, so the mixer always
  // writes the format above.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    Log::Warning(std::string("audio unavailable, the game runs silent: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mSubsystem = false;
    return false;
  }
  mDevice = device;
  mSampleRate = have.freq;
  mChannels = have.channels;
  SDL_PauseAudioDevice(mDevice, 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info("audio: " + std::string(driver ? driver : "unknown") + " device open at " +
            std::to_string(mSampleRate) + " Hz, " + std::to_string(mChannels) + " channels");
  return true;
}

void DesktopAudio::Close() {
  // The device goes before its subsystem; once it is closed, SDL no longer calls into this object.
  if (mDevice) SDL_CloseAudioDevice(mDevice);
  mDevice = 0;
  if (mSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mSubsystem = false;
}

void DesktopAudio::SetMixer(std::shared_ptr<Mixer> pMixer) {
  if (mDevice) SDL_LockAudioDevice(mDevice);
  mMixer = std::move(pMixer);
  if (mDevice) SDL_UnlockAudioDevice(mDevice);
}

void DesktopAudio::Callback(void* pUser, uint8_t* pStream, int pBytes) {
  auto* self = static_cast<DesktopAudio*>(pUser);
  std::memset(pStream, 0, static_cast<size_t>(pBytes));
  if (!self->mMixer || self->mChannels <= 0) return;
  int frames = pBytes / static_cast<int>(sizeof(float)) / self->mChannels;
  self->mMixer->Mix(reinterpret_cast<float*>(pStream), frames, self->mChannels);
}

}  // namespace mf::desktop
