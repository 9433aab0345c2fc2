#pragma once
// The turns the battle's objects make: facing a point, as a camera-free "look at".
#include "platform/engine/Math.h"

namespace battle_math {

// The rotation whose forward axis points along pDirection (world up kept up: yaw, then pitch,
// no roll). A zero or non-finite direction has none: false, and pOut is left alone.
bool LookRotation(mf::Vec3 pDirection, mf::Quat* pOut);

// The rotation about the vertical axis only that faces the horizontal part of pDirection.
bool YawRotation(mf::Vec3 pDirection, mf::Quat* pOut);

}  // namespace battle_math
