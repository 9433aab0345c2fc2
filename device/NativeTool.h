#pragma once
// The calls into the publisher's native layer that device services make. On the desktop and
// headless a vibration becomes a record of its duration (RecentShakes), which tests and the
// driver read.
#include <cstddef>
#include <deque>

struct NativeTool {
  // The most shakes RecentShakes keeps (oldest dropped first).
  static constexpr size_t kShakeHistory = 64;
  // d = (pType + 1) x pIntensity x 10 in single precision, truncated, + pType x pType x 20;
  // then mShake(d).
  static void Shake(int pType, float pIntensity);
  static void mShake(long mMilliSeconds);
  // The durations asked for, oldest first (this run's engine).
  static const std::deque<long>& RecentShakes();
};
