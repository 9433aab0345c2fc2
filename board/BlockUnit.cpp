#include "board/BlockUnit.h"

#include "battle/SoldierUnit.h"
#include "core/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

bool BlockUnit::IsMergable(const BlockUnit* pOtherUnit) const {
  if (!pOtherUnit) return false;
  const int maxLevel = GameConfig::Instance() ? GameConfig::Instance()->BlockMaxLevel : 10;
  return mLevel < maxLevel && pOtherUnit->mLevel < maxLevel && mLevel == pOtherUnit->mLevel &&
         mBType == pOtherUnit->mBType;
}

void BlockUnit::PlaceBadge() {
  mf::Transform* badge = mTsfBadge.Get();
  if (!badge) return;
  const bool turned = GetTransform().Forward().z < 0;
  badge->SetPosition(GetTransform().Position() + (turned ? kBadgeOffsetTurned : kBadgeOffset));
  badge->SetRotation(mf::Quat::Identity());
}

void BlockUnit::ShowBadge(bool pShow) {
  if (mf::Transform* badge = mTsfBadge.Get()) badge->GetGameObject().SetActive(pShow);
}

std::vector<SoldierUnit*> BlockUnit::GetAllSoldier() const {
  // Inactive soldiers too, in hierarchy order: every soldier of the model fights as one group.
  std::vector<SoldierUnit*> soldiers = GetGameObject().GetComponentsInChildren<SoldierUnit>(true);
  // These are copies taken at the moment of the call: a later SetGroupID does not reach the
  // soldiers by itself.
  for (SoldierUnit* soldier : soldiers) {
    soldier->BType = mBType;
    soldier->Level = mLevel;
    soldier->GroupID = mGroupID;
  }
  return soldiers;
}
