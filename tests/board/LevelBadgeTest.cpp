// The level badge on the built boards: each occupied slot shows its unit's level as a number
// lying on the slot's corner, and the number goes where the unit goes (a drag, a move, a merge)
// and hides with it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/TextMesh.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using LevelBadgeTest = mf::test::BoardTest;

// Half a slot's square: the slots stand 2.7 apart, so a label inside belongs to this slot.
constexpr float kHalfSlot = 1.35f;

// The visible labels standing over pSlot's square, as the renderer would draw them.
std::vector<std::string> LabelsOn(const BlockSlot* pSlot) {
  const mf::Vec3 c = pSlot->GetTransform().Position();
  std::vector<std::string> out;
  for (mf::TextMesh* label : mf::TextMesh::Visible()) {
    const mf::Vec3 p = label->GetTransform().Position();
    if (std::abs(p.x - c.x) < kHalfSlot && std::abs(p.z - c.z) < kHalfSlot)
      out.push_back(label->GetText());
  }
  return out;
}

std::vector<std::string> Expected(const BlockSlot* pSlot) {
  if (!pSlot->HasUnit()) return {};
  return {std::to_string(pSlot->MyUnit()->Level())};
}

// The label of pUnit's badge (its only label).
mf::TextMesh* BadgeLabel(const BlockUnit* pUnit) {
  std::vector<mf::TextMesh*> labels =
      pUnit->GetGameObject().GetComponentsInChildren<mf::TextMesh>(true);
  return labels.size() == 1 ? labels[0] : nullptr;
}

TEST_F(LevelBadgeTest, EveryOccupiedSlotOfBothBoardsShowsItsLevelOnItsCameraSideCorner) {
  mPlayer->CreateBlocksByData(
      "0_0_1;1_0_2;2_0_3;3_0_4;4_0_5;5_0_6;6_1_1;7_1_2;8_1_3;9_1_4;10_1_5;11_1_6;13_0_10");
  mEnemy->CreateBlocksByData("0_1_1;1_1_2;2_1_3;3_1_4;4_1_5;5_1_6;6_0_1;7_0_2;8_0_3;14_1_10");
  Frames(60);  // the pop-in's bounce has settled
  for (BlockManager* board : {mPlayer, mEnemy}) {
    SCOPED_TRACE(board->IsPlayer() ? "player" : "enemy");
    for (BlockSlot* slot : board->Blocks()) {
      SCOPED_TRACE(slot->GetGameObject().Name());
      EXPECT_EQ(LabelsOn(slot), Expected(slot));
      if (!slot->HasUnit()) continue;
      // In the world's axes (the enemy's slots are turned round): left of the formation and
      // towards the camera, clear of the soldiers' middle.
      mf::TextMesh* label = BadgeLabel(slot->MyUnit());
      ASSERT_NE(label, nullptr);
      const mf::Vec3 d = label->GetTransform().Position() - slot->GetTransform().Position();
      const mf::Vec3 want =
          board->IsPlayer() ? BlockUnit::kBadgeOffset : BlockUnit::kBadgeOffsetTurned;
      EXPECT_NEAR(d.x, want.x, 1e-4f);
      EXPECT_NEAR(d.z, want.z, 1e-4f);
      EXPECT_LT(d.x, -0.5f);
      EXPECT_LT(d.z, -0.5f);
    }
  }

  // The battle takes the soldiers: the numbers go from both boards; the units stay.
  mPlayer->ShowLevelBadges(false);
  mEnemy->ShowLevelBadges(false);
  for (mf::TextMesh* label : mf::TextMesh::Visible())
    EXPECT_TRUE(label->GetTransform().IsChildOf(&Sell()->GetTransform()))
        << "only the sell slot's labels are left: " << label->GetText();
  for (BlockManager* board : {mPlayer, mEnemy})
    for (BlockSlot* slot : board->Blocks()) EXPECT_TRUE(LabelsOn(slot).empty());
  mPlayer->ShowLevelBadges(true);
  EXPECT_EQ(LabelsOn(Slot(13)), std::vector<std::string>{"10"});
}

TEST_F(LevelBadgeTest, TheNumberFollowsADragAMoveAndAMergeAndHidesWithItsUnit) {
  mPlayer->CreateBlocksByData("6_1_3;12_1_3;11_0_2");
  Frames(60);

  // Held up in a drag, the number rides with the unit: the same offset from the unit's root.
  BlockUnit* dragged = UnitOn(11);
  Press(ScreenOfSlot(11));
  Hover(ScreenOfSlot(5), 6);
  const mf::Vec3 root = dragged->GetTransform().Position();
  ASSERT_GT(root.y, 1.0f) << "the unit hovers";
  const mf::Vec3 at = BadgeLabel(dragged)->GetTransform().Position();
  EXPECT_NEAR(at.x - root.x, BlockUnit::kBadgeOffset.x, 1e-4f);
  EXPECT_NEAR(at.z - root.z, BlockUnit::kBadgeOffset.z, 1e-4f);
  EXPECT_TRUE(LabelsOn(Slot(11)).empty()) << "nothing is left behind on the slot";
  // Dropped on the empty slot 10: a move.
  Hover(ScreenOfSlot(10), 3);
  Release(ScreenOfSlot(10));
  Frames(30);
  EXPECT_EQ(UnitOn(10), dragged);
  EXPECT_EQ(LabelsOn(Slot(10)), std::vector<std::string>{"2"});
  EXPECT_TRUE(LabelsOn(Slot(11)).empty());

  // Two level-3 humans merge on slot 6: one number, the new level's, where the finger let go.
  DragSlots(12, 6);
  Frames(60);
  ASSERT_EQ(mPlayer->SaveBlocksAsData(), "6_1_4;10_0_2");
  EXPECT_EQ(LabelsOn(Slot(6)), std::vector<std::string>{"4"});
  EXPECT_TRUE(LabelsOn(Slot(12)).empty());
  for (BlockSlot* slot : mPlayer->Blocks()) EXPECT_EQ(LabelsOn(slot), Expected(slot));

  // A swap carries both numbers.
  DragSlots(10, 6);
  Frames(30);
  EXPECT_EQ(LabelsOn(Slot(6)), std::vector<std::string>{"2"});
  EXPECT_EQ(LabelsOn(Slot(10)), std::vector<std::string>{"4"});

  // A unit switched off takes its number with it.
  UnitOn(6)->GetGameObject().SetActive(false);
  EXPECT_TRUE(LabelsOn(Slot(6)).empty());
  EXPECT_EQ(LabelsOn(Slot(10)), std::vector<std::string>{"4"});
}

}  // namespace
