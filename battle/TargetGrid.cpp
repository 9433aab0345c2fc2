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
  // Out of reach on two axes is out of reach: skipped before any multiplication.
  if (pLimit > 0 && std::min(std::fabs(dx), std::fabs(dy)) > pLimit) return false;
  const float sqr = dx * dx + dy * dy + dz * dz;
  if (pLimit > 0 && sqr > pLimit * pLimit) return false;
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
// are within a few parts in 10^7 of the exact ones).
constexpr double kBoundShrink = 1.0 - 1e-4;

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
    mScratch.push_back({unit, static_cast<int>(i), p});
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
  for (size_t i = 0; i < n; ++i) mEntries[mCursor[mScratchCell[i]]++] = mScratch[i];
}

WarUnit* TargetGrid::Nearest(mf::Vec3 pRefPos, float pLimit) const {
  // From a point that is not finite every squared distance is infinite or not a number, and
  // the single pass takes none of them.
  if (mEntries.empty() || !Finite(pRefPos)) return nullptr;
  const int cx = CellX(pRefPos.x);
  const int cz = CellZ(pRefPos.z);
  const int maxRing = std::max(std::max(cx, mNx - 1 - cx), std::max(cz, mNz - 1 - cz));

  SoldierUnit* best = nullptr;
  float bestSqr = FLT_MAX;
  int bestIndex = INT_MAX;
  auto visit = [&](int pCell) {
    for (int e = mCellStart[pCell]; e < mCellStart[pCell + 1]; ++e) {
      const Entry& entry = mEntries[e];
      // Died since the build: the single pass skips the dead too.
      if (entry.unit->IsDead()) continue;
      float sqr = 0;
      // The position the build took: the owner rebuilds whenever positions may have moved, so
      // it is what RelativePos would answer now, without walking the transform tree again.
      if (!MeasureTarget(entry.pos, pRefPos, pLimit, &sqr)) continue;
      // The single pass starts from the largest float and needs a strictly smaller one.
      if (!(sqr < FLT_MAX)) continue;
      if (!best || sqr < bestSqr || (sqr == bestSqr && entry.listIndex < bestIndex)) {
        best = entry.unit;
        bestSqr = sqr;
        bestIndex = entry.listIndex;
      }
    }
  };

  for (int ring = 0; ring <= maxRing; ++ring) {
    // Every soldier in this ring or beyond is at least (ring - 1) cells away on x or on z.
    const double gap = std::max(0, ring - 1) * mCell * kBoundShrink;
    if (best && gap * gap > static_cast<double>(bestSqr)) break;
    if (pLimit > 0 && gap > static_cast<double>(pLimit)) break;
    const int x0 = cx - ring, x1 = cx + ring, z0 = cz - ring, z1 = cz + ring;
    for (int z = std::max(z0, 0); z <= std::min(z1, mNz - 1); ++z) {
      const bool edgeRow = z == z0 || z == z1;
      if (edgeRow) {
        for (int x = std::max(x0, 0); x <= std::min(x1, mNx - 1); ++x) visit(z * mNx + x);
      } else {
        if (x0 >= 0) visit(z * mNx + x0);
        if (x1 < mNx && x1 != x0) visit(z * mNx + x1);
      }
    }
  }
  return best;
}
