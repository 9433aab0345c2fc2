#include "battle/EnemyManager.h"

#include "battle/SoldierUnit.h"
#include "core/PlayerData.h"
#include "core/Utils.h"

void EnemyManager::AddSoldier(SoldierUnit* pUnit, GroupManager* pAgainstGroup) {
  if (!pUnit) return;
  pUnit->Group = GroupType::Enemy;
  pUnit->AgainstGroup = pAgainstGroup;
  WarUnitAttr attr = Utils::GetWarUnitAttrFromCard(pUnit->BType, pUnit->Level);
  // The first three levels are easier: the enemy hits and lasts 0.8 times as much.
  if (PlayerData::Instance()->CurrentLevel() <= 3) {
    attr.MaxHP = Utils::EasyEnemyValue(attr.MaxHP);
    attr.Damage = Utils::EasyEnemyValue(attr.Damage);
  }
  pUnit->InitAttr(attr);
  GroupManager::AddSoldier(pUnit);
}
