#include "battle/GroupManager.h"

#include <algorithm>
#include <cfloat>

#include "battle/SoldierUnit.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

void GroupManager::AddSoldier(SoldierUnit* pUnit) {
  if (!pUnit) return;
  // Set: a soldier answers to one group, the last that took it in.
  pUnit->DelDie.Set(mf::Bind(this, &GroupManager::OnSoldierDie));
  pUnit->DelHurt.Set(mf::Bind(this, &GroupManager::OnSoldierHurt));
  pUnit->DelSplash.Set(mf::Bind(this, &GroupManager::OnSoldierSplash));
  auto& block = mSoldierGroupDic[pUnit->GroupID];
  const bool listed =
      std::any_of(block.begin(), block.end(),
                  [pUnit](const mf::Ref<SoldierUnit>& s) { return s.Get() == pUnit; });
  if (!listed) block.push_back(pUnit);
  mSoldierList.push_back(pUnit);
  ++mSoldierCount;
  mGridValid = false;
}

void GroupManager::ActiveAllSoldier() {
  // By index: an activation reaches the other side's group only, but a list that changed under
  // the walk must not be walked by a stale iterator.
  for (size_t i = 0; i < mSoldierList.size(); ++i) {
    SoldierUnit* unit = mSoldierList[i].Get();
    if (unit && unit->GetGameObject().ActiveInHierarchy() && !unit->IsDead()) unit->Active();
  }
}

void GroupManager::Win() {
  for (size_t i = 0; i < mSoldierList.size(); ++i) {
    SoldierUnit* unit = mSoldierList[i].Get();
    if (unit && unit->GetGameObject().ActiveInHierarchy() && !unit->IsDead()) unit->Win();
  }
}

WarUnit* GroupManager::GetNearestTargetSinglePass(mf::Vec3 pRefPos, float pLimit) const {
  WarUnit* best = nullptr;
  float bestSqr = FLT_MAX;
  for (const auto& ref : mSoldierList) {
    SoldierUnit* unit = ref.Get();
    if (!unit || unit->IsDead()) continue;
    float sqr = 0;
    if (!MeasureTarget(unit->RelativePos(pRefPos), pRefPos, pLimit, &sqr)) continue;
    // Strictly less, so a tie keeps the earlier joiner.
    if (sqr < bestSqr) {
      best = unit;
      bestSqr = sqr;
    }
  }
  return best;
}

int64_t GroupManager::PhysicsSteps() const {
  return GetEngine().Installed<mf::PhysicsWorld>().StepCount();
}

WarUnit* GroupManager::GetNearestTarget(mf::Vec3 pRefPos, float pLimit) {
  const int64_t steps = PhysicsSteps();
  if (!mGridValid || steps != mGridSteps) {
    mGrid.Build(mSoldierList);
    mGridSteps = steps;
    mGridValid = true;
    ++mGridBuilds;
  }
  return mGrid.Nearest(pRefPos, pLimit);
}

void GroupManager::OnSoldierDie(WarUnit* pUnit) {
  auto it = std::find_if(mSoldierList.begin(), mSoldierList.end(),
                         [pUnit](const mf::Ref<SoldierUnit>& s) { return s.Get() == pUnit; });
  // The grid skips the dead, and the living keep their order: it stays good.
  if (it != mSoldierList.end()) mSoldierList.erase(it);
  --mSoldierCount;
  DelSoldierDie.Raise();
  if (mSoldierCount <= 0) {
    HandleSoldierClear();
    DelSoldierClear.Raise();
  }
}

void GroupManager::OnSoldierHurt(int pDamage) { mTotalDamage += pDamage; }

void GroupManager::OnSoldierSplash(WarUnit* pUnit, int pOverflowDamage) {
  if (!pUnit) return;
  auto found = mSoldierGroupDic.find(pUnit->GroupID);
  // The struck soldier is in its own block, so a single entry means no mate.
  if (found == mSoldierGroupDic.end() || found->second.size() < 2) return;
  const auto& block = found->second;
  int remaining = pOverflowDamage;
  // By index: the hurts below kill and so change the living list, never the block's.
  for (size_t i = 0; i < block.size() && remaining > 0; ++i) {
    SoldierUnit* mate = block[i].Get();
    if (!mate || mate == pUnit || mate->IsDead()) continue;
    // What Hurt returns is carried to the next mate in joining order. Splash is off because this
    // loop already spreads the overflow; a mate's death must not spread it again.
    remaining = mate->Hurt(remaining, false);
  }
}
