#pragma once
// Keeps a second material of a board floor (its slot tiles) dissolving with the floor's own
// material, whose "_Dissolve" the board animates when the battle hides the floor.
#include <memory>

#include "platform/engine/Component.h"

namespace mf {
class Material;
}

namespace content::board {

class FloorDissolveLink : public mf::Component {
 public:
  std::shared_ptr<mf::Material> mSource;
  std::shared_ptr<mf::Material> mTarget;

 protected:
  // Late, after the frame's updates; the floor's tween runs after it, so the tiles follow one
  // frame behind, which nobody sees in a one-second dissolve.
  void OnLateUpdate() override;
  uint32_t HookMask() const override { return kHookLateUpdate | kHookEvents; }
};

}  // namespace content::board
