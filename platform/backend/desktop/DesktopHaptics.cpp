#include "platform/backend/desktop/DesktopHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"

namespace mf::desktop {

DesktopHaptics::~DesktopHaptics() { Close(); }

bool DesktopHaptics::Open() {
  Close();
  mOpen = true;
  mToldNone = false;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
  mSubsystem = true;
  for (int i = 0; i < SDL_NumHaptics() && !mDevice; ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (!device) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      mDevice = device;
      const char* name = SDL_HapticName(i);
      Log::Info(std::string("haptics: ") + (name ? name : "a device") + " rumbles");
    } else {
      SDL_HapticClose(device);
    }
  }
  return mDevice != nullptr;
}

void DesktopHaptics::Close() {
  if (mDevice) SDL_HapticClose(mDevice);
  mDevice = nullptr;
  if (mSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  mSubsystem = false;
  mOpen = false;
}

void DesktopHaptics::Vibrate(long pMilliseconds) {
  if (!mOpen) return;
  if (!mDevice) {
    if (!mToldNone) Log::Info("haptics: no device rumbles here; vibrations are not felt");
    mToldNone = true;
    return;
  }
  if (pMilliseconds <= 0) return;
  // SDL takes the length as 32 bits; a minute is far past any vibration of ours.
  const auto length = static_cast<Uint32>(std::min(pMilliseconds, 60'000L));
  SDL_HapticRumblePlay(mDevice, kStrength, length);
}

}  // namespace mf::desktop
