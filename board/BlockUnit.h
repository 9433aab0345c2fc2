#pragma once
// The root of a unit model: a group of soldiers of one type and level standing on a slot. The
// type and level are authored in each model and never change.
#include <vector>

#include "core/BlockType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace mf {
class Transform;
}  // namespace mf

class SoldierUnit;

class BlockUnit : public mf::Component {
 public:
  // Where the level badge stands from the unit's root, in the world's axes, so it is on the
  // same side of the slot on both boards (the enemy's slots are turned round). Facing the
  // enemy (the player's board, seen from close above): the slot's corner nearest the camera on
  // the left, clear of the formation. Turned round (the enemy's board, seen from farther and
  // lower): the left edge a little towards the camera, where the heads of the row in front
  // would cover that corner.
  static constexpr mf::Vec3 kBadgeOffset{-0.9f, 0.03f, -0.9f};
  static constexpr mf::Vec3 kBadgeOffsetTurned{-1.05f, 0.03f, -0.55f};

  // Authored with the model: the level badge (the level's number on a disc), a child of the
  // unit's root, so it moves and hides with the unit. Drawing only; nothing reads it back.
  mf::Ref<mf::Transform> mTsfBadge;

  BlockUnit() = default;
  BlockUnit(BlockType pBType, int pLevel) : mBType(pBType), mLevel(pLevel) {}

  BlockType BType() const { return mBType; }
  int Level() const { return mLevel; }
  int GroupID() const { return mGroupID; }
  void SetGroupID(int pGroupID) { mGroupID = pGroupID; }
  // Same type, same level, and both below GameConfig.BlockMaxLevel.
  bool IsMergable(const BlockUnit* pOtherUnit) const;
  // The soldiers of the model in their child order (children that carry a SoldierUnit), each
  // given this block's type, level and GroupID.
  std::vector<SoldierUnit*> GetAllSoldier() const;
  // Puts the badge at kBadgeOffset (kBadgeOffsetTurned when the unit faces -z) from the root,
  // unturned in the world (BlockSlot::SetUnit calls it whenever the unit lands on a slot).
  void PlaceBadge();
  void ShowBadge(bool pShow);

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  BlockType mBType = BlockType::Monster;
  int mLevel = 1;
  int mGroupID = 0;
};
