#pragma once
// The player's army group: its soldiers fight on the player's side with their cards' values.
#include "battle/GroupManager.h"

class PlayerManager : public GroupManager {
 public:
  using GroupManager::AddSoldier;
  void AddSoldier(SoldierUnit* pUnit, GroupManager* pAgainstGroup) override;
};
