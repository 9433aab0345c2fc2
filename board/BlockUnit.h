#pragma once
// The root of a unit model: a group of soldiers of one type and level standing on a slot. The
// type and level are authored in each model and never change.
#include <vector>

#include "core/BlockType.h"
#include "platform/engine/Component.h"

class SoldierUnit;

class BlockUnit : public mf::Component {
 public:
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

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  BlockType mBType = BlockType::Monster;
  int mLevel = 1;
  int mGroupID = 0;
};
