/*
 * Works out the random offsets a shake runs through, and how many segments a shaped tween gets.
 * Both ShakeOffsets overloads leave the first and last key at zero and fill those between with
 * jolts that swing roughly opposite to the one before. They draw from the given source in a fixed
 * order, so adding or moving a draw changes the results for a given seed.
 */
#include "platform/tween/ShapedTweener.h"

#include <algorithm>
#include <cmath>

namespace mf::tween_detail {

int ShapeCount(int pVibrato, double pSeconds, int pMinimum) {
  // 10 a second for 0.5 s gives 5; a vibrato below 1 counts as 1.
  const double count = std::round(std::max(1, pVibrato) * std::max(0.0, pSeconds));
  // Bounded: a shake's offsets are kept, and no frame shows more than a few anyway.
  return static_cast<int>(std::clamp(count, static_cast<double>(pMinimum), 10000.0));
}

namespace {

// With 4 segments, keys 1 to 3 get 0.75, 0.5 and 0.25.
float Fade(int pIndex, int pSegments, bool pFadeOut) {
  return pFadeOut ? static_cast<float>(pSegments - pIndex) / static_cast<float>(pSegments) : 1.0f;
}

// A unit vector in a uniformly random direction.
Vec3 RandomDirection(RandomSource& pRandom) {
  // A uniform height plus a uniform angle covers the sphere evenly. The max below keeps rounding
  // from putting a negative number under the root.
  const float z = pRandom.Range(-1.0f, 1.0f);
  const float around = pRandom.Range(0.0f, 2.0f * kPi);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(around), ring * std::sin(around), z};
}

}  // namespace

std::vector<Vec2> ShakeOffsets(RandomSource& pRandom, Vec2 pStrength, int pSegments,
                               float pRandomness, bool pFadeOut) {
  // Two segments are the least that leave a key between the zero ends.
  pSegments = std::max(2, pSegments);
  const float spread = std::clamp(pRandomness, 0.0f, 180.0f);
  std::vector<Vec2> offsets(static_cast<size_t>(pSegments) + 1);
  float angle = pRandom.Range(0.0f, 360.0f);
  for (int i = 1; i < pSegments; ++i) {
    // From 30 degrees with a spread of 90, the next jolt points somewhere from 120 to 300.
    if (i > 1) angle += 180.0f + pRandom.Range(-spread, spread);
    const float radians = angle * kDeg2Rad;
    const float size = Fade(i, pSegments, pFadeOut);
    offsets[i] = {std::cos(radians) * pStrength.x * size, std::sin(radians) * pStrength.y * size};
  }
  return offsets;
}

std::vector<Vec3> ShakeOffsets(RandomSource& pRandom, Vec3 pStrength, int pSegments,
                               float pRandomness, bool pFadeOut) {
  pSegments = std::max(2, pSegments);
  const float spread = std::clamp(pRandomness, 0.0f, 180.0f);
  std::vector<Vec3> offsets(static_cast<size_t>(pSegments) + 1);
  Vec3 direction = RandomDirection(pRandom);
  for (int i = 1; i < pSegments; ++i) {
    if (i > 1) {
      // Back the other way, turned by up to the spread about an axis across the last jolt.
      Vec3 axis = Normalize(Cross(direction, RandomDirection(pRandom)));
      // The cross product vanishes when the random vector is parallel to the direction; if the
      // direction lies along Right as well, Up is certain to be across it.
      if (Length(axis) == 0) axis = Normalize(Cross(direction, Vec3::Right()));
      if (Length(axis) == 0) axis = Vec3::Up();
      direction = Quat::AngleAxis(pRandom.Range(-spread, spread), axis) * (-direction);
    }
    offsets[i] = Scale(direction, pStrength) * Fade(i, pSegments, pFadeOut);
  }
  return offsets;
}

}  // namespace mf::tween_detail
