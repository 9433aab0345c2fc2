#pragma once
// One side's army group for one battle: its soldiers (each block's and all in joining order),
// the nearest of them to a point for the other side's soldiers, the overflow of a killing blow
// passed on to the killed soldier's block mates, the damage its soldiers took, and the report
// of its last death. The player's group is a PlayerManager, the enemy's an EnemyManager; they
// differ only in how a soldier is prepared when it joins.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/TargetGrid.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class SoldierUnit;
class WarUnit;

class GroupManager : public mf::Component {
 public:
  // After every death in the group.
  mf::Event<> DelSoldierDie;
  // When the group's count of soldiers reaches 0.
  mf::Event<> DelSoldierClear;

  // Each block's soldiers by GroupID (the block's slot); dead soldiers stay.
  std::map<int, std::vector<mf::Ref<SoldierUnit>>> mSoldierGroupDic;
  // The living soldiers in the order they joined.
  std::vector<mf::Ref<SoldierUnit>> mSoldierList;

  int SoldierCount() const { return mSoldierCount; }
  int TotalDamage() const { return mTotalDamage; }

  virtual void Init() {}
  // Prepares pUnit for this side (side, opposing group, attributes), then it joins. Empty here.
  virtual void AddSoldier(SoldierUnit* /*pUnit*/, GroupManager* /*pAgainstGroup*/) {}
  // Joining: binds the soldier's three events to this group and lists it.
  void AddSoldier(SoldierUnit* pUnit);
  // Activates every listed soldier whose object is active and which is alive, in order.
  void ActiveAllSoldier();
  // Every listed soldier whose object is active and which is alive cheers.
  void Win();

  // The living soldier nearest to pRefPos (squared 3D distance), within pLimit when pLimit > 0;
  // on equal distances the one that joined first. None when there is none. Answered from the
  // target grid, built at the first query after each physics step (soldiers move in the
  // physics step only) or after a soldier joined; a death needs no new grid.
  WarUnit* GetNearestTarget(mf::Vec3 pRefPos, float pLimit);
  // The same answer from one pass over the living list: the definition the grid must match.
  WarUnit* GetNearestTargetSinglePass(mf::Vec3 pRefPos, float pLimit) const;
  // Soldiers were moved by code, not by a physics step (a test, a tool placing them): the next
  // query rebuilds the grid. In the game nothing moves a soldier during a fight but its body.
  void MarkPositionsDirty() { mGridValid = false; }
  // How often the grid was built (for tests of the rebuild rule).
  int GridBuildCount() const { return mGridBuilds; }
  const TargetGrid& Grid() const { return mGrid; }

  void OnSoldierDie(WarUnit* pUnit);
  void OnSoldierHurt(int pDamage);
  void OnSoldierSplash(WarUnit* pUnit, int pOverflowDamage);

 protected:
  // Just before DelSoldierClear is raised. Empty here.
  virtual void HandleSoldierClear() {}

  int mSoldierCount = 0;
  int mTotalDamage = 0;

 private:
  // The physics steps the grid has seen: it holds until the next one moves the bodies.
  int64_t PhysicsSteps() const;

  TargetGrid mGrid;
  int64_t mGridSteps = -1;
  bool mGridValid = false;
  int mGridBuilds = 0;
};
