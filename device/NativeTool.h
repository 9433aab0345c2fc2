#pragma once
// The calls into the publisher's native layer that device services make. A vibration goes to
// the engine's haptics (see mf::Devices): the desktop's motor where there is one, the headless
// recorder, or nowhere.
struct NativeTool {
  // d = (pType + 1) x pIntensity x 10 in single precision, truncated, + pType x pType x 20;
  // then mShake(d).
  static void Shake(int pType, float pIntensity);
  static void mShake(long mMilliSeconds);
};
