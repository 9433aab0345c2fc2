#include "battle/TargetGrid.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "battle/SoldierUnit.h"

bool MeasureTarget(mf::Vec3 pPos, mf::Vec3 pRefPos, float pLimit, float* pSqrDistance) {
  const float dx = pPos.x - pRefPos.x;
  const float dy = pPos.y - pRefPos.y;
  const float dz = pPos.z - pRefPos.z;
  if (pLimit > 0) {
    const float limitSqr = pLimit * pLimit;
    // Out of reach on both ground axes is out of reach: skipped before the distance is
    // squared. Exact: each of dx² and dz² then rounds to at least limitSqr, so their sum
    // exceeds it. Only a limit so small that its square is 0 could be met by offsets beyond
    // it, and such a limit skips the shortcut.
    if (limitSqr > 0 && std::min(std::fabs(dx), std::fabs(dz)) > pLimit) return false;
    const float sqr = dx * dx + dy * dy + dz * dz;
    if (sqr > limitSqr) return false;
    *pSqrDistance = sqr;
    return true;
  }
  const float sqr = dx * dx + dy * dy + dz * dz;
  *pSqrDistance = sqr;
  return true;
}

namespace {
// Cells per soldier, about: enough that a ring holds few soldiers, few enough that empty rings
// stay cheap to walk.
constexpr double kCellsPerSoldier = 1.0;
constexpr int kMaxCellsPerAxis = 1024;
// Never finer than this many world units: soldiers are bodies about a unit across that do not
// overlap, so a cell this size holds a handful even in the thickest crowd, and a query within a
// reach of 12 walks a bounded number of cells however large the armies grow (a finer grid
// would make the ranged soldiers' misses cost more as the armies grow).
constexpr double kMinCell = 2.0;
// The bounds are computed in double from float positions; this factor keeps them below the
// float distances they stand for, whatever the rounding of either (float squared distances
// are within a few parts in 10^7 of the exact ones), and the slack below covers the rounding
// of the cells' edges (parts in 10^16 of the coordinates).
constexpr double kBoundShrink = 1.0 - 1e-4;
constexpr double kSlackPerUnit = 1e-9;

bool Finite(mf::Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

int TargetGrid::CellX(double pX) const {
  // Clamped to one cell outside the grid: farther out the ring bounds only get smaller, so
  // they stay conservative.
  const double c = std::floor((pX - mOriginX) * mInvCell);
  return static_cast<int>(std::clamp(c, -1.0, static_cast<double>(mNx)));
}

int TargetGrid::CellZ(double pZ) const {
  const double c = std::floor((pZ - mOriginZ) * mInvCell);
  return static_cast<int>(std::clamp(c, -1.0, static_cast<double>(mNz)));
}

void TargetGrid::Build(const std::vector<mf::Ref<SoldierUnit>>& pList) {
  mScratch.clear();
  mScratchPos.clear();
  mEntries.clear();
  double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  for (size_t i = 0; i < pList.size(); ++i) {
    SoldierUnit* unit = pList[i].Get();
    if (!unit || unit->IsDead()) continue;
    const mf::Vec3 p = unit->RelativePos(mf::Vec3::Zero());
    // A soldier with a position that is not finite is never nearest to anything (its squared
    // distance is infinite or not a number), so the grid leaves it out.
    if (!Finite(p)) continue;
    if (mScratch.empty()) {
      minX = maxX = p.x;
      minZ = maxZ = p.z;
    } else {
      minX = std::min(minX, static_cast<double>(p.x));
      maxX = std::max(maxX, static_cast<double>(p.x));
      minZ = std::min(minZ, static_cast<double>(p.z));
      maxZ = std::max(maxZ, static_cast<double>(p.z));
    }
    mScratch.push_back({pList[i], static_cast<int>(i), p});
    mScratchPos.push_back(p);
  }
  const size_t n = mScratch.size();
  mOriginX = minX;
  mOriginZ = minZ;
  const double extent = std::max(maxX - minX, maxZ - minZ);
  const double perAxis = std::ceil(std::sqrt(static_cast<double>(n) * kCellsPerSoldier));
  // Never more than kMaxCellsPerAxis cells on an axis, so no position is clamped into a cell
  // that is not its own (the ring bounds rely on it).
  const double divisions = std::min(perAxis, static_cast<double>(kMaxCellsPerAxis - 1));
  mCell = extent > 0 && divisions > 0 ? extent / divisions : 1.0;
  if (!(mCell > 0) || !std::isfinite(mCell)) mCell = 1.0;
  mCell = std::max(mCell, kMinCell);
  mInvCell = 1.0 / mCell;
  mSlack = kSlackPerUnit *
           (1.0 + std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minZ), std::fabs(maxZ)}));
  mNx = static_cast<int>(std::clamp(std::floor((maxX - minX) * mInvCell) + 1, 1.0,
                                    static_cast<double>(kMaxCellsPerAxis)));
  mNz = static_cast<int>(std::clamp(std::floor((maxZ - minZ) * mInvCell) + 1, 1.0,
                                    static_cast<double>(kMaxCellsPerAxis)));
  if (n == 0) mNx = mNz = 0;

  const int cells = mNx * mNz;
  mCellStart.assign(static_cast<size_t>(cells) + 1, 0);
  mScratchCell.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Inside the grid by construction; the clamp only guards the last cell's rounding.
    const int cx = std::clamp(CellX(mScratchPos[i].x), 0, mNx - 1);
    const int cz = std::clamp(CellZ(mScratchPos[i].z), 0, mNz - 1);
    const int c = cz * mNx + cx;
    mScratchCell[i] = c;
    ++mCellStart[static_cast<size_t>(c) + 1];
  }
  for (int c = 0; c < cells; ++c) mCellStart[c + 1] += mCellStart[c];
  // A stable counting sort: each cell keeps its soldiers in list order.
  mCursor.assign(mCellStart.begin(), mCellStart.end() - 1);
  mEntries.resize(n);
  // Moved, not copied: each handle is copied once per build, from the group's list.
  for (size_t i = 0; i < n; ++i) mEntries[mCursor[mScratchCell[i]]++] = std::move(mScratch[i]);
}

double TargetGrid::BoundToCells(double pX, double pZ, double pSlack, int pX0, int pX1, int pZ0,
                                int pZ1) const {
  pX0 = std::max(pX0, 0);
  pZ0 = std::max(pZ0, 0);
  pX1 = std::min(pX1, mNx - 1);
  pZ1 = std::min(pZ1, mNz - 1);
  if (pX0 > pX1 || pZ0 > pZ1) return HUGE_VAL;
  const double left = mOriginX + pX0 * mCell, right = mOriginX + (pX1 + 1) * mCell;
  const double bottom = mOriginZ + pZ0 * mCell, top = mOriginZ + (pZ1 + 1) * mCell;
  const double ax = std::max({0.0, left - pX, pX - right});
  const double az = std::max({0.0, bottom - pZ, pZ - top});
  return std::max(0.0, std::sqrt(ax * ax + az * az) * kBoundShrink - pSlack);
}

WarUnit* TargetGrid::Nearest(mf::Vec3 pRefPos, float pLimit) const {
  // From a point that is not finite every squared distance is infinite or not a number, and
  // the single pass takes none of them.
  mMeasured = 0;
  if (mEntries.empty() || !Finite(pRefPos)) return nullptr;
  const double px = pRefPos.x, pz = pRefPos.z;
  const int cx = CellX(px);
  const int cz = CellZ(pz);
  const double slack = mSlack + kSlackPerUnit * (std::fabs(px) + std::fabs(pz));

  SoldierUnit* best = nullptr;
  float bestSqr = FLT_MAX;
  int bestIndex = INT_MAX;
  // Whether something at least pBound away can still win or tie: not beyond the limit, and
  // (once there is a best) not beyond the best distance.
  auto reachable = [&](double pBound) {
    if (pLimit > 0 && pBound > static_cast<double>(pLimit)) return false;
    return !best || pBound * pBound <= static_cast<double>(bestSqr);
  };
  auto visit = [&](int pX, int pZ) {
    if (!reachable(BoundToCells(px, pz, slack, pX, pX, pZ, pZ))) return;
    const int cell = pZ * mNx + pX;
    for (int e = mCellStart[cell]; e < mCellStart[cell + 1]; ++e) {
      const Entry& entry = mEntries[e];
      SoldierUnit* unit = entry.unit.Get();
      // Died (or gone) since the build: the single pass skips the dead too.
      if (!unit || unit->IsDead()) continue;
      float sqr = 0;
      ++mMeasured;
      // The position the build took: the owner rebuilds whenever positions may have moved, so
      // it is what RelativePos would answer now, without walking the transform tree again.
      if (!MeasureTarget(entry.pos, pRefPos, pLimit, &sqr)) continue;
      // The single pass starts from the largest float and needs a strictly smaller one.
      if (!(sqr < FLT_MAX)) continue;
      if (!best || sqr < bestSqr || (sqr == bestSqr && entry.listIndex < bestIndex)) {
        best = unit;
        bestSqr = sqr;
        bestIndex = entry.listIndex;
      }
    }
  };

  for (int ring = 0;; ++ring) {
    // Everything in this ring or beyond lies in the cells at least ring cells from the
    // centre on x or on z: four blocks of whole rows and columns, whose nearest point bounds
    // them all. Nothing left, or nothing that can win: done.
    const double beyond = std::min({BoundToCells(px, pz, slack, 0, cx - ring, 0, mNz - 1),
                                    BoundToCells(px, pz, slack, cx + ring, mNx - 1, 0, mNz - 1),
                                    BoundToCells(px, pz, slack, 0, mNx - 1, 0, cz - ring),
                                    BoundToCells(px, pz, slack, 0, mNx - 1, cz + ring, mNz - 1)});
    if (beyond == HUGE_VAL || !reachable(beyond)) break;
    const int x0 = cx - ring, x1 = cx + ring, z0 = cz - ring, z1 = cz + ring;
    for (int z = std::max(z0, 0); z <= std::min(z1, mNz - 1); ++z) {
      const bool edgeRow = z == z0 || z == z1;
      if (edgeRow) {
        for (int x = std::max(x0, 0); x <= std::min(x1, mNx - 1); ++x) visit(x, z);
      } else {
        if (x0 >= 0) visit(x0, z);
        if (x1 < mNx && x1 != x0) visit(x1, z);
      }
    }
  }
  return best;
}
