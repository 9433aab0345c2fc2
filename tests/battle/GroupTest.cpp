// Army groups: the overflow of a killing blow passed to block mates, the damage total, the
// clear event, and the easier enemy of the first levels.
#include <gtest/gtest.h>

#include "core/PlayerData.h"
#include "core/Utils.h"
#include "tests/battle/BattleTestSupport.h"

namespace {

using mf::Vec3;

class GroupTest : public mf::test::BattleTest {
 protected:
  // A block of pCount enemies with pHp each, in slot pGroupID.
  std::vector<SoldierUnit*> Block(int pCount, int pHp, int pGroupID) {
    std::vector<SoldierUnit*> out;
    for (int i = 0; i < pCount; ++i)
      out.push_back(MakeSoldier(GroupType::Enemy, {static_cast<float>(i), 0, 5}, Attr(pHp, 1),
                                BlockType::Monster, 1, pGroupID));
    return out;
  }
};

TEST_F(GroupTest, AKillingBlowPassesItsOverflowToTheBlockMatesInJoiningOrder) {
  std::vector<SoldierUnit*> other = Block(2, 10, 3);
  std::vector<SoldierUnit*> block = Block(4, 10, 0);
  EXPECT_EQ(block[0]->Hurt(35, true), 25);
  EXPECT_TRUE(block[0]->IsDead());
  EXPECT_TRUE(block[1]->IsDead());
  EXPECT_TRUE(block[2]->IsDead());
  EXPECT_EQ(block[3]->CurHp(), 5);
  EXPECT_EQ(mEnemies->TotalDamage(), 35);
  EXPECT_EQ(mEnemies->SoldierCount(), 3);
  // Never into another block.
  for (SoldierUnit* s : other) EXPECT_EQ(s->CurHp(), 10);
  // The dead stay in the block's list, not in the living one.
  EXPECT_EQ(mEnemies->mSoldierGroupDic[0].size(), 4u);
  EXPECT_EQ(mEnemies->mSoldierList.size(), 3u);
}

TEST_F(GroupTest, NothingIsPassedOnWhenTheStruckSoldierIsTheLastOfItsBlock) {
  std::vector<SoldierUnit*> block = Block(3, 10, 0);
  std::vector<SoldierUnit*> other = Block(1, 10, 1);
  block[1]->Die();
  block[2]->Die();
  EXPECT_EQ(block[0]->Hurt(35, true), 25);
  EXPECT_EQ(other[0]->CurHp(), 10);
  // Only the hit points actually lost count.
  EXPECT_EQ(mEnemies->TotalDamage(), 10);
  // Without splash nothing passes on either.
  std::vector<SoldierUnit*> pair = Block(2, 10, 2);
  pair[0]->Hurt(15, false);
  EXPECT_EQ(pair[1]->CurHp(), 10);
}

TEST_F(GroupTest, TheLastDeathRaisesTheClearEventExactlyOnce) {
  std::vector<SoldierUnit*> block = Block(3, 10, 0);
  int deaths = 0, clears = 0, countAtClear = -1;
  mEnemies->DelSoldierDie.Add([&] { ++deaths; });
  mEnemies->DelSoldierClear.Add([&] {
    ++clears;
    countAtClear = mEnemies->SoldierCount();
  });
  block[1]->Hurt(10, true);
  EXPECT_EQ(clears, 0);
  // One blow kills the other two (the overflow reaches the last): one clear.
  block[0]->Hurt(40, true);
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(countAtClear, 0);
  // A late hit on the dead changes nothing.
  block[2]->Hurt(10, true);
  block[2]->Die();
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(mEnemies->SoldierCount(), 0);
}

TEST_F(GroupTest, JoiningBindsTheEventsToTheGroupOnceAndListsTheSoldier) {
  SoldierUnit* s = Block(1, 10, 4)[0];
  int earlier = 0;
  s->DelHurt.Add([&](int) { ++earlier; });
  // Joining again replaces the bindings (the earlier subscriber goes) and lists it once per
  // block but again in the living list, as the rule says.
  mEnemies->AddSoldier(s);
  EXPECT_EQ(s->DelHurt.Count(), 1u);
  EXPECT_EQ(mEnemies->mSoldierGroupDic[4].size(), 1u);
  EXPECT_EQ(mEnemies->mSoldierList.size(), 2u);
  EXPECT_EQ(mEnemies->SoldierCount(), 2);
  s->Hurt(3, false);
  EXPECT_EQ(earlier, 0);
  EXPECT_EQ(mEnemies->TotalDamage(), 3);
}

TEST_F(GroupTest, SoldiersThatOutliveTheirGroupTellItNothing) {
  std::vector<SoldierUnit*> block = Block(2, 10, 0);
  ASSERT_EQ(block[0]->DelHurt.Count(), 1u);
  // The group goes first (its scene is unloading); its soldiers are still there this frame.
  mf::GameObject::Destroy(&mEnemies->GetGameObject());
  Frames(1);
  for (SoldierUnit* s : block) {
    EXPECT_TRUE(s->DelHurt.Empty());
    EXPECT_TRUE(s->DelDie.Empty());
    EXPECT_TRUE(s->DelSplash.Empty());
  }
  // A killing blow with splash: nobody counts the death or passes the overflow on.
  EXPECT_EQ(block[0]->Hurt(15, true), 5);
  EXPECT_TRUE(block[0]->IsDead());
  EXPECT_EQ(block[1]->CurHp(), 10);
}

// The enemy's soldiers are 0.8 times as strong on levels 1 to 3 (hit points and damage,
// truncated); the player's never are.
TEST_F(GroupTest, TheEnemyIsEasierOnTheFirstThreeLevelsOnly) {
  auto* enemies = mf::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
  auto* players = mf::GameObject::Create("Players")->AddComponent<PlayerManager>();
  const WarUnitAttr card = Utils::GetWarUnitAttrFromCard(BlockType::Monster, 5);
  ASSERT_GT(card.MaxHP, 4);
  ASSERT_GT(card.Damage, 1);
  const struct {
    int level;
    bool easier;
  } cases[] = {{1, true}, {3, true}, {4, false}, {12, false}};
  for (const auto& c : cases) {
    PlayerData::Instance()->SetCurrentLevel(c.level);
    SoldierUnit* e = MakeSoldier(GroupType::Player, {0, 0, 0}, Attr(1, 1), BlockType::Monster, 5);
    SoldierUnit* p = MakeSoldier(GroupType::Enemy, {0, 0, 0}, Attr(1, 1), BlockType::Monster, 5);
    enemies->AddSoldier(e, players);
    players->AddSoldier(p, enemies);
    EXPECT_EQ(e->Group, GroupType::Enemy);
    EXPECT_EQ(e->AgainstGroup.Get(), players);
    EXPECT_EQ(p->Group, GroupType::Player);
    EXPECT_EQ(p->AgainstGroup.Get(), enemies);
    const int hp = c.easier ? static_cast<int>(static_cast<float>(card.MaxHP) * 0.8f) : card.MaxHP;
    const int dmg =
        c.easier ? static_cast<int>(static_cast<float>(card.Damage) * 0.8f) : card.Damage;
    EXPECT_EQ(e->MaxHP, hp) << "level " << c.level;
    EXPECT_EQ(e->CurHp(), hp) << "level " << c.level;
    EXPECT_EQ(e->Damage, dmg) << "level " << c.level;
    EXPECT_EQ(e->MoveSpeed, card.MoveSpeed);
    EXPECT_EQ(e->AtkInterval, card.AtkInterval);
    EXPECT_EQ(p->MaxHP, card.MaxHP) << "level " << c.level;
    EXPECT_EQ(p->Damage, card.Damage) << "level " << c.level;
  }
  EXPECT_EQ(Utils::EasyEnemyValue(25), 20);
  EXPECT_EQ(Utils::EasyEnemyValue(7), 5);
  EXPECT_EQ(Utils::EasyEnemyValue(1), 0);
}

}  // namespace
