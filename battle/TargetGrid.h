#pragma once
// The nearest-target query of an army group, accelerated: a uniform grid over x and z of the
// group's living soldiers, searched ring by ring outwards from the query point. It answers
// exactly what the single pass over the list answers (GroupManager::GetNearestTargetSinglePass),
// ties and limits included: every candidate it looks at is measured and filtered by the same
// code, the winner is the smallest squared distance and on equal ones the earliest in the list,
// and the walk stops at the first ring from which a conservative bound proves that nothing in
// it or beyond can reach the best distance or the limit (a cell of a ring that cannot is
// skipped too). The bounds are the true distances from the query point to the cells, so a
// point far outside the grid (a ranged runner behind its army) measures nobody out of reach.
//
// The grid is a snapshot of positions: its owner rebuilds it whenever positions may have
// changed (see GroupManager). Soldiers that die after the build are skipped, so deaths need no
// rebuild. Building reuses its storage, so a warm grid allocates nothing.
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
  // Soldiers the last query measured (for tests of how far a walk goes).
  int LastMeasured() const { return mMeasured; }

 private:
  struct Entry {
    // A handle: the grid is kept across frames, and a soldier destroyed meanwhile reads null.
    mf::Ref<SoldierUnit> unit;
    int listIndex = 0;  // the soldier's place in the group's list: the tie-break
    mf::Vec3 pos;       // its position at the build (positions do not change until the next)
  };
  int CellX(double pX) const;
  int CellZ(double pZ) const;
  // A lower bound of the distance from (pX, pZ) to anything in cells [pX0, pX1] x [pZ0, pZ1]
  // (clipped to the grid; infinite when nothing is left), shrunk by a factor and by pSlack so
  // that the float squared distance of a soldier there always exceeds its square.
  double BoundToCells(double pX, double pZ, double pSlack, int pX0, int pX1, int pZ0,
                      int pZ1) const;

  double mOriginX = 0;
  double mOriginZ = 0;
  // Absolute slack of the bounds at the grid's magnitude (the query adds its own).
  double mSlack = 0;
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
  mutable int mMeasured = 0;
};

// The filter and measure both queries share: the squared 3D distance from pRefPos to pPos, or
// false when a limit above 0 rules the soldier out (the smaller of |dx| and |dz|, the offsets
// on the ground, beyond it, or the squared distance beyond its square).
bool MeasureTarget(mf::Vec3 pPos, mf::Vec3 pRefPos, float pLimit, float* pSqrDistance);
