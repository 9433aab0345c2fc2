#pragma once
// Vibrations through SDL's haptics on the first device that can rumble. Most desktops have
// none: then the first vibration asked for says so in one log line, and every vibration goes
// nowhere. Closed (or never opened), vibrations go nowhere without a word.
#include "platform/device/Haptics.h"

struct _SDL_Haptic;

namespace mf::desktop {

class DesktopHaptics : public Haptics {
 public:
  // How strongly a vibration rumbles (0..1): a phone's motor has one strength, only lengths.
  static constexpr float kStrength = 0.75f;

  DesktopHaptics() = default;
  ~DesktopHaptics() override;
  DesktopHaptics(const DesktopHaptics&) = delete;
  DesktopHaptics& operator=(const DesktopHaptics&) = delete;

  // Looks for a device that rumbles; false when there is none (never fatal).
  bool Open();
  // Lets go of the device; vibrations go nowhere from then on (the backend closes SDL).
  void Close();
  bool HasDevice() const { return mDevice != nullptr; }

  void Vibrate(long pMilliseconds) override;

 private:
  _SDL_Haptic* mDevice = nullptr;
  bool mOpen = false;
  bool mSubsystem = false;
  bool mToldNone = false;
};

}  // namespace mf::desktop
