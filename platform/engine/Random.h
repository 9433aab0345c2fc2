#pragma once
// The one seeded random source of the game. Its draws are defined here, not by the standard
// library's distributions, so a seed gives the same run on every platform.
#include <cstdint>

namespace mf {

class RandomSource {
 public:
  explicit RandomSource(uint64_t pSeed = 1) { Seed(pSeed); }
  void Seed(uint64_t pSeed);
  uint64_t Seed() const { return mSeed; }
  uint64_t NextU64();
  // Uniform integer in [pMin, pMax); pMin when the range is empty.
  int Range(int pMin, int pMax);
  // Uniform float in [pMin, pMax].
  float Range(float pMin, float pMax);
  // Uniform float in [0, 1].
  float Value();

 private:
  uint64_t mSeed = 1;
  uint64_t mState[4] = {};
};

// Static access to the current engine's random source.
struct Random {
  static int Range(int pMin, int pMax) { return Source().Range(pMin, pMax); }
  static float Range(float pMin, float pMax) { return Source().Range(pMin, pMax); }
  static float Value() { return Source().Value(); }
  static RandomSource& Source();
};

}  // namespace mf
