#include "platform/tween/PropertyTweener.h"

namespace mf::tween_detail {

Quat Interpolate(Quat a, Quat b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  // q and -q are the same rotation; the shorter way round is towards the nearer of the two.
  float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  Quat to = b;
  if (cosine < 0) {
    cosine = -cosine;
    to = {-b.x, -b.y, -b.z, -b.w};
  }
  float wa, wb;
  if (cosine > 0.9995f) {
    // Nearly the same rotation: a straight blend, normalised below, is as good and stable.
    wa = 1.0f - t;
    wb = t;
  } else {
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    wa = std::sin((1.0f - t) * angle) / sine;
    wb = std::sin(t * angle) / sine;
  }
  Quat q{a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb};
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length <= 0) return b;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace mf::tween_detail
