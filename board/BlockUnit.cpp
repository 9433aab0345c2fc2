#include "board/BlockUnit.h"

#include "core/GameConfig.h"

bool BlockUnit::IsMergable(const BlockUnit* pOtherUnit) const {
  if (!pOtherUnit) return false;
  const int maxLevel = GameConfig::Instance() ? GameConfig::Instance()->BlockMaxLevel : 10;
  return mLevel < maxLevel && pOtherUnit->mLevel < maxLevel && mLevel == pOtherUnit->mLevel &&
         mBType == pOtherUnit->mBType;
}
