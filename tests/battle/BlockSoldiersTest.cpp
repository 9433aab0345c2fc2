// A unit model hands out its soldiers for the fight, each carrying the block's type, level and
// slot.
#include <gtest/gtest.h>

#include "board/BlockUnit.h"
#include "tests/battle/BattleTestSupport.h"

namespace {

class BlockSoldiersTest : public mf::test::BattleTest {};

// Builds a small hierarchy under one block and checks both which soldiers GetAllSoldier returns
// and what it writes into them.
TEST_F(BlockSoldiersTest, EverySoldierOfTheModelInHierarchyOrderTakesTheBlocksValues) {
  mf::GameObject* root = mf::GameObject::Create("BlockHuman_03");
  auto* unit = root->AddComponent<BlockUnit>(BlockType::Human, 3);
  // Set before the soldiers are asked for, since they are expected to carry this slot.
  unit->SetGroupID(4);
  auto soldierUnder = [](mf::Transform* pParent, bool pActive) {
    mf::GameObject* go = pActive ? mf::GameObject::Create("Soldier", pParent)
                                 : mf::GameObject::CreateInactive("Soldier", pParent);
    return go->AddComponent<SoldierUnit>();
  };
  SoldierUnit* a = soldierUnder(&root->GetTransform(), true);
  mf::GameObject::Create("Shadow", &root->GetTransform());
  // An inactive soldier counts too; a search of active objects alone would lose it.
  SoldierUnit* hidden = soldierUnder(&root->GetTransform(), false);
  mf::GameObject* rig = mf::GameObject::Create("Rig", &root->GetTransform());
  // Sits one level deeper, under a child that is no soldier itself, so the search must descend
  // past direct children.
  SoldierUnit* nested = soldierUnder(&rig->GetTransform(), true);
  const std::vector<SoldierUnit*> got = unit->GetAllSoldier();
  // Compares order as well as content: Shadow and Rig hold no soldier and leave no gap.
  ASSERT_EQ(got, (std::vector<SoldierUnit*>{a, hidden, nested}));
  for (SoldierUnit* s : got) {
    EXPECT_EQ(s->BType, BlockType::Human);
    EXPECT_EQ(s->Level, 3);
    EXPECT_EQ(s->GroupID, 4);
  }
}

}  // namespace
