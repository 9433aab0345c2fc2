#include "platform/engine/Random.h"

#include "platform/engine/Engine.h"

namespace mf {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomSource::Seed(uint64_t pSeed) {
  mSeed = pSeed;
  uint64_t x = pSeed;
  // SplitMix advances x on each call and maps different x to different words, so at most one word
  // is zero; xoshiro would stay stuck on an all-zero state.
  for (auto& s : mState) s = SplitMix(x);
}

// xoshiro256**
uint64_t RandomSource::NextU64() {
  uint64_t* s = mState;
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int RandomSource::Range(int pMin, int pMax) {
  // An empty range uses up no draw.
  if (pMax <= pMin) return pMin;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(pMax) - pMin);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextU64();
  while (r >= limit);
  return static_cast<int>(pMin + static_cast<int64_t>(r % span));
}

float RandomSource::Value() {
  // 24 random bits over 2^24 - 1 reach both ends of [0, 1].
  return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

// Takes one draw even when both ends are equal.
float RandomSource::Range(float pMin, float pMax) { return pMin + (pMax - pMin) * Value(); }

// The facades reach the current engine's sources.
RandomSource& Random::Source() { return Engine::Current().GetRandom(); }
RandomSource& Random::Cosmetic() { return Engine::Current().Get<CosmeticRandom>().source; }

}  // namespace mf
