#include "battle/BattleMath.h"

#include <cmath>

#include "platform/engine/Trig.h"

namespace battle_math {
namespace {
constexpr float kRad2Deg = 57.29577951308232f;

bool Usable(mf::Vec3 pV) {
  return std::isfinite(pV.x) && std::isfinite(pV.y) && std::isfinite(pV.z) &&
         mf::Dot(pV, pV) > 1e-12f;
}
}  // namespace

bool LookRotation(mf::Vec3 pDirection, mf::Quat* pOut) {
  if (!Usable(pDirection)) return false;
  const mf::Vec3 d = mf::Normalize(pDirection);
  // Euler angles apply Z, then X, then Y: a pitch about x tilts the forward axis down for
  // positive angles, then the yaw about y swings it round.
  const float pitch = mf::Asin(std::fmax(-1.0f, std::fmin(1.0f, -d.y))) * kRad2Deg;
  const float yaw = mf::Atan2(d.x, d.z) * kRad2Deg;
  *pOut = mf::Quat::Euler({pitch, yaw, 0});
  return true;
}

bool YawRotation(mf::Vec3 pDirection, mf::Quat* pOut) {
  pDirection.y = 0;
  if (!Usable(pDirection)) return false;
  *pOut = mf::Quat::Euler({0, mf::Atan2(pDirection.x, pDirection.z) * kRad2Deg, 0});
  return true;
}

}  // namespace battle_math
