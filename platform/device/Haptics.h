#pragma once
// The vibration motor.
namespace mf {

class Haptics {
 public:
  // The length of the device's own default vibration: a phone's plain buzz, longer than any
  // of the game's feedback taps.
  static constexpr long kDefaultMilliseconds = 400;

  virtual ~Haptics() = default;
  // A vibration of pMilliseconds (0 or less: none, though a recorder still keeps the request).
  virtual void Vibrate(long pMilliseconds) = 0;
  // The device's default vibration.
  void VibrateDefault() { Vibrate(kDefaultMilliseconds); }
};

}  // namespace mf
