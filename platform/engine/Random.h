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

// The second stream of an engine (in its home): draws that only change what is shown, such as
// a particle's direction or a camera jitter. Kept apart from the game's source so that skipping
// them (nothing shows the frames) or drawing more of them never shifts the game's own draws.
// Seeded at the engine's start from the engine's seed by CosmeticSeed.
struct CosmeticRandom {
  RandomSource source{1};  // reseeded by the engine at its start
  // A fixed derivation: the game's seed XOR a constant. The source's SplitMix seeding spreads
  // the one changed word over its whole state, so the two streams share no draws.
  static constexpr uint64_t kSeedMask = 0xC05E71C0FFEE5EEDull;
  static constexpr uint64_t CosmeticSeed(uint64_t pGameSeed) { return pGameSeed ^ kSeedMask; }
};

// Static access to the current engine's random source.
struct Random {
  static int Range(int pMin, int pMax) { return Source().Range(pMin, pMax); }
  static float Range(float pMin, float pMax) { return Source().Range(pMin, pMax); }
  static float Value() { return Source().Value(); }
  static RandomSource& Source();
  // The current engine's cosmetic stream (see CosmeticRandom).
  static RandomSource& Cosmetic();
};

}  // namespace mf
