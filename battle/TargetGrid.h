#pragma once
// The nearest-target query of an army group, accelerated: a uniform grid over x and z of the
// group's living soldiers, searched ring by ring outwards from the query point. It answers
// exactly what the single pass over the list answers (GroupManager::GetNearestTargetSinglePass),
// ties and limits included: every candidate it looks at is measured and filtered by the same
// code, the winner is the smallest squared distance and on equal ones the earliest in the list,
// and a ring is left unsearched only when a conservative bound proves that nothing in it or
// beyond can reach the best distance or the limit.
//
// The grid is a snapshot of positions: its owner rebuilds it whenever positions may have
// changed (see GroupManager). Building reuses its storage, so a warm grid allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class SoldierUnit;
class WarUnit;

class TargetGrid {
 public:
  // Takes the living soldiers of pList with their positions now.
  void Build(const std::vector<mf::Ref<SoldierUnit>>& pList);
  // The nearest living soldier to pRefPos, as the single pass finds it.
  WarUnit* Nearest(mf::Vec3 pRefPos, float pLimit) const;

  int CellsX() const { return mNx; }
  int CellsZ() const { return mNz; }
  double CellSize() const { return mCell; }
  size_t EntryCount() const { return mEntries.size(); }

 private:
  struct Entry {
    SoldierUnit* unit = nullptr;
    int listIndex = 0;  // the soldier's place in the group's list: the tie-break
    mf::Vec3 pos;       // its position at the build (positions do not change until the next)
  };
  int CellX(double pX) const;
  int CellZ(double pZ) const;

  double mOriginX = 0;
  double mOriginZ = 0;
  double mCell = 1;
  double mInvCell = 1;
  int mNx = 0;
  int mNz = 0;
  std::vector<Entry> mEntries;    // by cell, each cell's soldiers in list order
  std::vector<int> mCellStart;    // mCellStart[c] .. mCellStart[c + 1] in mEntries
  std::vector<Entry> mScratch;    // the living soldiers before sorting by cell
  std::vector<int> mScratchCell;  // their cells
  std::vector<mf::Vec3> mScratchPos;
  std::vector<int> mCursor;  // the next free place of each cell while sorting
};

// The filter and measure both queries share: the squared 3D distance from pRefPos to pPos, or
// false when a limit above 0 rules the soldier out (the smaller of |dx| and |dy| beyond it, or
// the squared distance beyond its square).
bool MeasureTarget(mf::Vec3 pPos, mf::Vec3 pRefPos, float pLimit, float* pSqrDistance);
