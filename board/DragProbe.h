#pragma once
// What lies under the finger while a unit is dragged: the camera's ray through the finger, cast
// against the touch layers, gives the board's slot there, the sell slot and the ground point
// that the dragged unit hovers over.
#include <optional>

#include "platform/engine/Math.h"

namespace mf {
class Camera;
}  // namespace mf
class BlockManager;
class BlockSlot;
class SellSlot;

struct DragProbe {
  // The nearest slot of the board the ray meets (the other board's slots never take a drop).
  BlockSlot* slot = nullptr;
  // The sell slot the ray meets, whichever board's it is.
  SellSlot* sellSlot = nullptr;
  // Where the ray meets the ground.
  std::optional<mf::Vec3> ground;

  // Casts pCamera's ray through pScreen (canvas pixels) for pBoard.
  static DragProbe Cast(const mf::Camera& pCamera, mf::Vec2 pScreen, const BlockManager& pBoard);
};
