#pragma once
// Tweens whose path has a shape of its own rather than a straight line from start to end:
// jumps (hops on top of a move), punches (a decaying swing about the start) and shakes (random
// jolts about the start). Punches and shakes end exactly where they started; jumps land exactly
// on their end.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/tween/PropertyTweener.h"
#include "platform/tween/TweenCore.h"

namespace mf::tween_detail {

inline Vec2 UpOf(Vec2) { return {0, 1}; }
inline Vec3 UpOf(Vec3) { return Vec3::Up(); }

template <class TAccess>
class ShapedTweener : public TweenCore {
 public:
  using Value = typename TAccess::Value;
  ShapedTweener(TweenRunner& pRunner, TweenProperty pProperty, TAccess pAccess, double pDuration)
      : TweenCore(pRunner, pProperty, pDuration), mAccess(std::move(pAccess)) {}

 protected:
  bool TargetAlive() const override { return mAccess.Alive(); }
  bool Capture() override { return mAccess.Read(mStart) && Prepare(); }
  bool Render(int /*pLoop*/, double pFraction, bool /*pFire*/) override {
    const float linear = static_cast<float>(pFraction);
    return mAccess.Write(ValueAt(Evaluate(mEase, linear), linear));
  }
  virtual bool Prepare() { return true; }
  // The value at eased progress pEased (linear progress pLinear).
  virtual Value ValueAt(float pEased, float pLinear) const = 0;

  TAccess mAccess;
  Value mStart{};
};

// Moves to the end along the tween's ease, with pJumps hops of height pPower on top, evenly
// spaced in time (the hops follow time, not the ease, so each takes as long as the next).
template <class TAccess>
class JumpTweener final : public ShapedTweener<TAccess> {
 public:
  using Value = typename TAccess::Value;
  JumpTweener(TweenRunner& pRunner, TAccess pAccess, Value pEnd, float pPower, int pJumps,
              double pDuration)
      : ShapedTweener<TAccess>(pRunner, TweenProperty::Position, std::move(pAccess), pDuration),
        mGiven(pEnd),
        mPower(pPower),
        mJumps(pJumps < 1 ? 1 : pJumps) {}

 protected:
  bool SupportsRelative() const override { return true; }
  bool Prepare() override {
    mEnd = this->mRelative ? Add(this->mStart, mGiven) : mGiven;
    return true;
  }
  Value ValueAt(float pEased, float pLinear) const override {
    const float phase = pLinear * static_cast<float>(mJumps);
    float within = phase - std::floor(phase);
    if (pLinear >= 1.0f) within = 0.0f;
    const float hop = 4.0f * within * (1.0f - within);
    return Interpolate(this->mStart, mEnd, pEased) + UpOf(mEnd) * (mPower * hop);
  }

 private:
  Value mGiven;
  Value mEnd{};
  float mPower;
  int mJumps;
};

// Swings about the start towards pPunch and back, pOscillations times, fading to nothing at the
// end. Elasticity 1 swings as far to the other side; 0 never passes the start.
template <class TAccess>
class PunchTweener final : public ShapedTweener<TAccess> {
 public:
  using Value = typename TAccess::Value;
  PunchTweener(TweenRunner& pRunner, TweenProperty pProperty, TAccess pAccess, Value pPunch,
               int pOscillations, float pElasticity, double pDuration)
      : ShapedTweener<TAccess>(pRunner, pProperty, std::move(pAccess), pDuration),
        mPunch(pPunch),
        mOscillations(pOscillations),
        mElasticity(pElasticity) {}

 protected:
  Value ValueAt(float pEased, float /*pLinear*/) const override {
    constexpr float kTwoPi = 2.0f * kPi;
    float wave = std::sin(kTwoPi * static_cast<float>(mOscillations) * pEased);
    if (wave < 0) wave *= mElasticity;
    return this->mStart + mPunch * ((1.0f - pEased) * wave);
  }

 private:
  Value mPunch;
  int mOscillations;
  float mElasticity;
};

// Runs through precomputed offsets about the start (drawn when the tween was made, from the
// engine's seeded source), the first and last of them zero.
template <class TAccess>
class ShakeTweener final : public ShapedTweener<TAccess> {
 public:
  using Value = typename TAccess::Value;
  ShakeTweener(TweenRunner& pRunner, TweenProperty pProperty, TAccess pAccess,
               std::vector<Value> pOffsets, double pDuration)
      : ShapedTweener<TAccess>(pRunner, pProperty, std::move(pAccess), pDuration),
        mOffsets(std::move(pOffsets)) {}

 protected:
  Value ValueAt(float pEased, float /*pLinear*/) const override {
    const int segments = static_cast<int>(mOffsets.size()) - 1;
    const float along = std::clamp(pEased, 0.0f, 1.0f) * static_cast<float>(segments);
    const int index = std::min(static_cast<int>(along), segments - 1);
    return this->mStart +
           Interpolate(mOffsets[index], mOffsets[index + 1], along - static_cast<float>(index));
  }

 private:
  std::vector<Value> mOffsets;
};

// How many swings or jolts a punch or shake of pSeconds makes: pVibrato a second, at least
// pMinimum.
int ShapeCount(int pVibrato, double pSeconds, int pMinimum);
// The offsets of a shake: pSegments + 1 keys, zero at both ends. Each jolt turns about half way
// round from the last, give or take up to pRandomness degrees (0..180); with pFadeOut they
// shrink to nothing.
std::vector<Vec2> ShakeOffsets(RandomSource& pRandom, Vec2 pStrength, int pSegments,
                               float pRandomness, bool pFadeOut);
std::vector<Vec3> ShakeOffsets(RandomSource& pRandom, Vec3 pStrength, int pSegments,
                               float pRandomness, bool pFadeOut);

}  // namespace mf::tween_detail
