#pragma once
// The vibration motor.
namespace mf {

class Haptics {
 public:
  virtual ~Haptics() = default;
  // A vibration of pMilliseconds (0 or less: none, though a recorder still keeps the request).
  virtual void Vibrate(long pMilliseconds) = 0;
};

}  // namespace mf
