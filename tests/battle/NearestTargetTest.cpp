// The army group's nearest target: the single pass's rules (strict order, first joiner on ties,
// limits) and the grid that must answer exactly as the single pass does.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "tests/battle/BattleTestSupport.h"

namespace {

using mf::Vec3;

class NearestTargetTest : public mf::test::BattleTest {
 protected:
  SoldierUnit* Enemy(Vec3 pAt) { return MakeSoldier(GroupType::Enemy, pAt, Attr(10, 1)); }
  // Both queries, checked to agree, so every case below also tests the grid.
  WarUnit* Nearest(Vec3 pFrom, float pLimit) {
    WarUnit* single = mEnemies->GetNearestTargetSinglePass(pFrom, pLimit);
    WarUnit* grid = mEnemies->GetNearestTarget(pFrom, pLimit);
    EXPECT_EQ(grid, single) << "grid and single pass differ";
    return single;
  }
};

TEST_F(NearestTargetTest, EqualDistancesGoToTheFirstJoinerWhereverTheyStand) {
  // The first joiner stands on the far side, in another cell of the grid than the second.
  SoldierUnit* first = Enemy({-5, 0, 0});
  SoldierUnit* second = Enemy({5, 0, 0});
  SoldierUnit* third = Enemy({0, 0, 5});
  Enemy({9, 0, 9});
  EXPECT_EQ(Nearest({0, 0, 0}, -1), first);
  // Two on the same spot: the first of them.
  SoldierUnit* sameSpotA = Enemy({20, 0, 20});
  Enemy({20, 0, 20});
  EXPECT_EQ(Nearest({20, 0, 20.5f}, -1), sameSpotA);
  // A dead one is no candidate; the next joiner at that distance takes over.
  first->Die();
  EXPECT_EQ(Nearest({0, 0, 0}, -1), second);
  second->Die();
  EXPECT_EQ(Nearest({0, 0, 0}, -1), third);
}

TEST_F(NearestTargetTest, LimitsAboveZeroRuleOutTheFarOnesAndOthersDoNot) {
  SoldierUnit* near = Enemy({13, 0, 0});
  Enemy({0, 0, 20});
  const struct {
    float limit;
    bool found;
  } cases[] = {{12, false}, {13, true}, {12.99f, false}, {-1, true}, {0, true}, {1e30f, true}};
  for (const auto& c : cases)
    EXPECT_EQ(Nearest({0, 0, 0}, c.limit), c.found ? near : nullptr) << "limit " << c.limit;
  // The height counts in the distance, as in 3D.
  EXPECT_EQ(Nearest({13, 12.5f, 0}, 12), nullptr);
  EXPECT_EQ(Nearest({13, 11.5f, 0}, 12), near);
}

TEST_F(NearestTargetTest, NoneWithoutLivingSoldiers) {
  EXPECT_EQ(Nearest({0, 0, 0}, -1), nullptr);
  SoldierUnit* only = Enemy({1, 0, 1});
  only->Die();
  EXPECT_EQ(Nearest({0, 0, 0}, -1), nullptr);
  EXPECT_EQ(mEnemies->mSoldierList.size(), 0u);
}

// Many random worlds: positions on a coarse lattice (exact ties, duplicates), some fine ones,
// a few far-flung ones, dead soldiers in the list, queries from soldiers' own spots, from
// anywhere around and from far outside the grid, every kind of limit.
TEST_F(NearestTargetTest, TheGridAnswersExactlyAsTheSinglePassInRandomWorlds) {
  mf::RandomSource rnd(20240611);
  std::vector<SoldierUnit*> units;
  for (int i = 0; i < 160; ++i) units.push_back(Enemy({0, 0, 0}));
  const float limits[] = {-1, 0, 12, 1e-3f, 1e30f, 3.5f, FLT_MAX};
  int compared = 0, found = 0;
  for (int world = 0; world < 120; ++world) {
    const int living = rnd.Range(1, static_cast<int>(units.size()) + 1);
    const float spread = world % 3 == 0 ? 4.0f : world % 3 == 1 ? 40.0f : 400.0f;
    for (size_t i = 0; i < units.size(); ++i) {
      SoldierUnit* u = units[i];
      Vec3 p;
      switch (rnd.Range(0, 4)) {
        case 0:
        case 1:  // the lattice: many exact ties
          p = {static_cast<float>(rnd.Range(-4, 5)) * spread / 4, 0,
               static_cast<float>(rnd.Range(-4, 5)) * spread / 4};
          break;
        case 2:
          p = {rnd.Range(-spread, spread), rnd.Range(-1.0f, 1.0f), rnd.Range(-spread, spread)};
          break;
        default:  // a duplicate of an earlier one, or far away
          if (i > 0 && rnd.Value() < 0.8f)
            p = units[rnd.Range(0, static_cast<int>(i))]->GetTransform().Position();
          else
            p = {rnd.Range(-1e20f, 1e20f), 0, rnd.Range(-1e6f, 1e6f)};
      }
      u->GetTransform().SetPosition(p);
      u->InitAttr(Attr(static_cast<int>(i) < living && rnd.Value() < 0.85f ? 10 : 0, 1));
    }
    mEnemies->MarkPositionsDirty();
    for (int q = 0; q < 40; ++q) {
      Vec3 from;
      if (q % 4 == 0) {
        from = units[rnd.Range(0, static_cast<int>(units.size()))]->GetTransform().Position();
      } else if (q % 4 == 1) {
        // Far outside the grid on one axis or both (a runner behind its army).
        const float away = spread * rnd.Range(3.0f, 30.0f);
        from = {rnd.Value() < 0.5f ? -away : rnd.Range(-spread, spread), rnd.Range(-1.0f, 1.0f),
                rnd.Value() < 0.5f ? away : rnd.Range(-spread, spread)};
      } else {
        from = {rnd.Range(-spread * 1.5f, spread * 1.5f), 0,
                rnd.Range(-spread * 1.5f, spread * 1.5f)};
      }
      const float limit = q % 8 == 7 ? rnd.Range(0.0f, spread) : limits[q % 7];
      WarUnit* single = mEnemies->GetNearestTargetSinglePass(from, limit);
      WarUnit* grid = mEnemies->GetNearestTarget(from, limit);
      ASSERT_EQ(grid, single) << "world " << world << " query " << q << " limit " << limit;
      ++compared;
      if (single) ++found;
    }
  }
  // The worlds were not trivially empty: most queries found someone, some found none.
  EXPECT_GT(found, compared / 2);
  EXPECT_LT(found, compared);
}

TEST_F(NearestTargetTest, TheGridIsBuiltOncePerStepAndNoticesThePhysicsMovingSoldiers) {
  SoldierUnit* a = Enemy({0, 0, 0});
  SoldierUnit* b = Enemy({10, 0, 0});
  Steps(1);
  EXPECT_EQ(mEnemies->GetNearestTarget({6, 0, 0}, -1), b);
  const int builds = mEnemies->GridBuildCount();
  for (int i = 0; i < 5; ++i) mEnemies->GetNearestTarget({1, 0, 0}, -1);
  EXPECT_EQ(mEnemies->GridBuildCount(), builds);
  // Frames without a physics step (the frame's timers, a zero step) keep the grid: only a
  // step moves soldiers.
  Frames(3, 0.0);
  EXPECT_EQ(mEnemies->GetNearestTarget({1, 0, 0}, -1), a);
  EXPECT_EQ(mEnemies->GridBuildCount(), builds);
  // A death needs no new grid: the dead are skipped, the others keep their order.
  a->Die();
  EXPECT_EQ(mEnemies->GetNearestTarget({1, 0, 0}, -1), b);
  EXPECT_EQ(mEnemies->GridBuildCount(), builds);
  // A joiner does.
  SoldierUnit* c = Enemy({2, 0, 0});
  EXPECT_EQ(mEnemies->GetNearestTarget({1, 0, 0}, -1), c);
  EXPECT_EQ(mEnemies->GridBuildCount(), builds + 1);
  // Each step makes one new grid, however often the frame and its steps ask.
  const int before = mEnemies->GridBuildCount();
  for (int i = 0; i < 4; ++i) {
    Steps(1);
    for (int q = 0; q < 3; ++q) mEnemies->GetNearestTarget({1, 0, 0}, -1);
  }
  EXPECT_EQ(mEnemies->GridBuildCount(), before + 4);
  // The body of b moves through the physics (dynamic, with a velocity): no mark is needed.
  c->Die();
  b->Body()->SetIsKinematic(false);
  b->Body()->SetVelocity({-5, 0, 0});
  Steps(80);
  ASSERT_LT(b->GetTransform().Position().x, 4.0f);
  EXPECT_EQ(mEnemies->GetNearestTarget({0, 0, 0}, -1), b);
  EXPECT_EQ(mEnemies->GetNearestTarget({6, 0, 0}, -1),
            mEnemies->GetNearestTargetSinglePass({6, 0, 0}, -1));
}

TEST_F(NearestTargetTest, ASoldierDestroyedSinceTheBuildIsNoAnswer) {
  SoldierUnit* near = Enemy({1, 0, 0});
  SoldierUnit* far = Enemy({9, 0, 0});
  EXPECT_EQ(Nearest({0, 0, 0}, -1), near);
  // Gone without dying (its block removed): the single pass skips a null handle, and the grid,
  // which holds handles, does too.
  mf::GameObject::Destroy(&near->GetGameObject());
  Frames(1, 0.0);
  EXPECT_EQ(Nearest({0, 0, 0}, -1), far);
}

// A runner far behind its own army, outside the enemies' grid: its ranged check measures
// nobody when everyone is out of reach, and its search at any distance measures only the
// soldiers near the grid's near edge. The answers stay the single pass's.
TEST_F(NearestTargetTest, AQueryFarOutsideTheGridMeasuresOnlyWhatCanBeInReach) {
  std::vector<SoldierUnit*> army;
  for (int row = 0; row < 20; ++row)
    for (int col = 0; col < 20; ++col)
      army.push_back(Enemy({static_cast<float>(col) * 1.5f, 0, 30 + static_cast<float>(row)}));
  const struct {
    Vec3 from;
    float limit;
    bool found;
    int measuredAtMost;
  } cases[] = {
      {{10, 0, -40}, 12, false, 0},  // behind, out of reach
      {{-80, 0, 40}, 12, false, 0},  // beside, out of reach
      {{10, 0, -40}, -1, true, 40},  // behind, at any distance: the near rows only
      {{10, 0, 22}, 12, true, 120},  // in reach of the front rows
      {{15, 0, 40}, 3, true, 40},    // in the middle, a short reach
      {{400, 0, 400}, 1e30f, true, 40},
  };
  for (const auto& c : cases) {
    WarUnit* got = Nearest(c.from, c.limit);
    EXPECT_EQ(got != nullptr, c.found) << c.from.x << "," << c.from.z << " limit " << c.limit;
    EXPECT_LE(mEnemies->Grid().LastMeasured(), c.measuredAtMost)
        << c.from.x << "," << c.from.z << " limit " << c.limit;
  }
}

TEST_F(NearestTargetTest, TheReachCheckLooksAtTheGroundAxes) {
  SoldierUnit* at = Enemy({0, 0, 0});
  const struct {
    Vec3 from;
    float limit;
    bool found;
  } cases[] = {
      {{12, 0, 12}, 12, false},    // beyond on x and z
      {{8, 0, 8}, 12, true},       // within on both (11.3)
      {{13, 0, 0}, 12, false},     // beyond on x alone
      {{0, 0, 11.9f}, 12, true},   // within on z alone
      {{0, 12.5f, 0}, 12, false},  // the height still counts
      // A reach so short that its square is 0: the soldier 1e-29 away on both axes squares to
      // 0 as well, so the full check finds it and the shortcut must not rule it out.
      {{1e-29f, 0, 1e-29f}, 1e-30f, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Nearest(c.from, c.limit), c.found ? at : nullptr)
        << c.from.x << "," << c.from.y << "," << c.from.z << " limit " << c.limit;
}

}  // namespace
