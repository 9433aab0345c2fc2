#pragma once
// The enemy's army group: its soldiers fight on the enemy's side, 0.8 times as strong on the
// first three levels (Utils::EasyEnemyValue).
#include "battle/GroupManager.h"

class EnemyManager : public GroupManager {
 public:
  using GroupManager::AddSoldier;
  void AddSoldier(SoldierUnit* pUnit, GroupManager* pAgainstGroup) override;
};
