#pragma once
// A tween of one value from a start to an end: positions, rotations, scales, colours, alphas,
// fields of view, material floats and the caller's numbers. The start is read when the tween
// starts (after its delay), so tweens one after another in a sequence chain up.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/tween/TweenCore.h"

namespace mf::tween_detail {

// Value arithmetic. Interpolation is a*(1-t) + b*t, which gives the ends exactly.
inline float Interpolate(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline Vec2 Interpolate(Vec2 a, Vec2 b, float t) { return a * (1.0f - t) + b * t; }
inline Vec3 Interpolate(Vec3 a, Vec3 b, float t) { return a * (1.0f - t) + b * t; }
inline Color Interpolate(Color a, Color b, float t) {
  return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t),
          Interpolate(a.a, b.a, t)};
}
inline int ClampToInt(double pValue) {
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  if (!(pValue > kMin)) return std::numeric_limits<int>::min();  // NaN too
  if (pValue >= kMax) return std::numeric_limits<int>::max();
  return static_cast<int>(std::llround(pValue));
}
// Rounded to the nearest whole number; an overshooting curve stays inside the int range.
inline int Interpolate(int a, int b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  return ClampToInt(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
}
// Shortest path; exact at the ends.
Quat Interpolate(Quat a, Quat b, float t);

inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline int Add(int a, int b) { return ClampToInt(static_cast<double>(a) + b); }
// A relative rotation turns the start further about its own axes.
inline Quat Add(Quat a, Quat b) { return a * b; }

// Where loop pLoop of an incremental tween adds to: pLoop times the change of one loop.
inline float Increment(float a, float b, int pLoop) { return (b - a) * static_cast<float>(pLoop); }
inline Vec2 Increment(Vec2 a, Vec2 b, int pLoop) { return (b - a) * static_cast<float>(pLoop); }
inline Vec3 Increment(Vec3 a, Vec3 b, int pLoop) { return (b - a) * static_cast<float>(pLoop); }
inline Color Increment(Color a, Color b, int pLoop) {
  const float k = static_cast<float>(pLoop);
  return {(b.r - a.r) * k, (b.g - a.g) * k, (b.b - a.b) * k, (b.a - a.a) * k};
}
inline int Increment(int a, int b, int pLoop) {
  return ClampToInt((static_cast<double>(b) - a) * pLoop);
}

template <class TAccess>
class PropertyTweener final : public TweenCore {
 public:
  using Value = typename TAccess::Value;
  static constexpr bool kIncremental = !std::is_same_v<Value, Quat>;

  PropertyTweener(TweenRunner& pRunner, TweenProperty pProperty, TAccess pAccess, Value pEnd,
                  double pDuration)
      : TweenCore(pRunner, pProperty, pDuration), mAccess(std::move(pAccess)), mGiven(pEnd) {}

  // The start is given (numbers tweened from a value), not read.
  void FixStart(Value pStart) {
    mStart = pStart;
    mStartFixed = true;
  }

 protected:
  bool TargetAlive() const override { return mAccess.Alive(); }
  bool Capture() override {
    if (mFrom) return true;  // both ends were settled when From was asked for
    if (!mStartFixed && !mAccess.Read(mStart)) return false;
    mEnd = mRelative ? Add(mStart, mGiven) : mGiven;
    return true;
  }
  bool Render(int pLoop, double pFraction, bool /*pFire*/) override {
    Value value = Interpolate(mStart, mEnd, Evaluate(mEase, static_cast<float>(pFraction)));
    if constexpr (kIncremental) {
      if (mLoopType == LoopType::Incremental && pLoop > 0)
        value = Add(value, Increment(mStart, mEnd, pLoop));
    }
    return mAccess.Write(value);
  }
  bool SupportsRelative() const override { return true; }
  bool ApplyFrom(bool pRelative) override {
    Value now{};
    if (mStartFixed || !mAccess.Read(now)) return false;
    mStart = pRelative ? Add(now, mGiven) : mGiven;
    mEnd = now;
    mFrom = true;
    return mAccess.Write(mStart);
  }

 private:
  TAccess mAccess;
  Value mGiven;  // the end as given: absolute, or an offset when relative
  Value mStart{};
  Value mEnd{};
  bool mStartFixed = false;
  bool mFrom = false;
};

}  // namespace mf::tween_detail
