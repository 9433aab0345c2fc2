/*
 * Gives a soldier its opponents, side and card attributes before handing it to the base group;
 * null is ignored.
 */
#include "battle/PlayerManager.h"

#include "battle/SoldierUnit.h"
#include "core/Utils.h"

void PlayerManager::AddSoldier(SoldierUnit* pUnit, GroupManager* pAgainstGroup) {
  if (!pUnit) return;
  pUnit->AgainstGroup = pAgainstGroup;
  pUnit->Group = GroupType::Player;
  pUnit->InitAttr(Utils::GetWarUnitAttrFromCard(pUnit->BType, pUnit->Level));
  GroupManager::AddSoldier(pUnit);
}
