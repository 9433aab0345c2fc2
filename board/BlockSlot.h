#pragma once
// One of a board's 15 slots: holds at most one unit, shows a highlight, and passes the touches
// on its box collider to the board's three handlers (always with its own index: the slot where
// the touch began).
#include <functional>

#include "core/BlockType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class BoxCollider;
class MeshRenderer;
}  // namespace mf
class BlockUnit;

class BlockSlot : public mf::Component {
 public:
  using Handler = std::function<void(int)>;

  Handler mDelPickUp, mDelMove, mDelDrowDown;
  // Authored: the highlight plane's renderer and the slot's box collider.
  mf::Ref<mf::MeshRenderer> mRdrFloor;
  mf::Ref<mf::BoxCollider> mCol;

  void Init(int pIndex, Handler pDelPickUp, Handler pDelMove, Handler pDelDropDown);
  // Enables the collider exactly when a pick-up handler is given.
  void SetDelegate(Handler pDelPickUp, Handler pDelMove, Handler pDelDropDown);
  void ShowFloor(bool pShow);
  // Stores the unit; a given unit gets this slot's index as its group and is put on the slot
  // (parented, local pose reset). Null empties the slot.
  void SetUnit(BlockUnit* pUnit);
  void SetState(BlockState pState);

  BlockUnit* MyUnit() const { return mUnit.Get(); }
  bool HasUnit() const { return static_cast<bool>(mUnit); }
  int Index() const { return mIndex; }
  BlockState State() const { return mState; }

 protected:
  // Takes a BlockUnit found among the descendants, if any.
  void OnCreate() override;
  uint32_t HookMask() const override { return kHookStart | kHookEvents; }
  void OnPointerDown(const mf::PointerEvent& pEvent) override;
  void OnPointerDrag(const mf::PointerEvent& pEvent) override;
  void OnPointerUp(const mf::PointerEvent& pEvent) override;
  // No per-frame work, but the pointer hooks are sent only to components that take frame
  // hooks, so the default (true) stays.

 private:
  mf::Ref<BlockUnit> mUnit;
  int mIndex = 0;
  BlockState mState = BlockState::Normal;
};
