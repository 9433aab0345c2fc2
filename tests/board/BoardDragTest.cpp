// The player's hands through the real input: the test's finger is reported to the engine's
// pointer at the screen points of the slots, the router sends the slot's hooks, and the board's
// handlers cast their own rays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/AudioManager.h"
#include "platform/physics/BoxCollider.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/TestSounds.h"
#include "ui/PanelNewCard.h"

namespace {

using BoardDragTest = mf::test::BoardTest;

int SoundsOf(AudioClipType pType) { return mf::test::OneShotsOf(pType); }

TEST_F(BoardDragTest, DropsMoveSwapOrMerge) {
  struct Case {
    const char* what;
    std::string army;
    int from, to;
    std::string after;
    int bpChange;
  };
  const std::vector<Case> cases = {
      {"onto an empty slot: a move", "12_0_1", 12, 11, "11_0_1", 0},
      {"onto the other type: a swap", "11_1_2;12_0_2", 12, 11, "11_0_2;12_1_2", 0},
      {"onto another level: a swap", "11_0_3;12_0_2", 12, 11, "11_0_2;12_0_3", 0},
      {"onto an equal unit: a merge where the finger was lifted", "6_1_3;12_1_3", 12, 6, "6_1_4",
       138 - 2 * 56},
      {"two of the highest level: a swap", "11_0_10;12_0_10", 12, 11, "11_0_10;12_0_10", 0},
      {"onto its own slot: back home", "12_0_1", 12, 12, "12_0_1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mPlayer->ClearAll();
    mPlayer->CreateBlocksByData(c.army);
    const int bp = mPlayer->BP();
    const int merges = SoundsOf(AudioClipType::MergeUnit);
    BlockUnit* moved = UnitOn(c.from);
    DragSlots(c.from, c.to);
    EXPECT_EQ(mPlayer->SaveBlocksAsData(), c.after);
    EXPECT_EQ(PlayerData::Instance()->ArmyStr(), c.after) << "every drop saves";
    EXPECT_EQ(mPlayer->BP() - bp, c.bpChange);
    const bool merged = c.bpChange != 0;
    EXPECT_EQ(SoundsOf(AudioClipType::MergeUnit) - merges, merged ? 1 : 0);
    if (!merged) {
      // The same unit, standing on its new slot.
      EXPECT_EQ(UnitOn(c.to), moved);
      EXPECT_EQ(moved->GroupID(), c.to);
      EXPECT_EQ(moved->GetTransform().LocalPosition(), mf::Vec3::Zero());
    }
    EXPECT_EQ(mPlayer->PickedBlock(), nullptr);
    for (BlockSlot* slot : mPlayer->Blocks()) EXPECT_EQ(slot->State(), BlockState::Normal);
    Frames(60);  // let the merge's pop-in finish before the next case clears the board
  }
}

TEST_F(BoardDragTest, TheSlotUnderTheFingerSaysWhatADropWouldDo) {
  mPlayer->CreateBlocksByData("10_0_10;11_0_10;12_1_3;13_1_3;14_0_3");
  mPlayer->SetForbidden(true, std::vector<int>{10, 11, 12, 13, 14, 2});
  struct Step {
    int over;
    BlockState shown;
  };
  Press(ScreenOfSlot(12));
  EXPECT_EQ(Slot(12)->State(), BlockState::Picked);
  const std::vector<Step> steps = {
      {13, BlockState::Mergable}, {14, BlockState::Movable},  {3, BlockState::Forbidden},
      {2, BlockState::Movable},   {13, BlockState::Mergable},
  };
  for (const Step& s : steps) {
    Hover(ScreenOfSlot(s.over));
    EXPECT_EQ(mPlayer->TouchedBlock(), Slot(s.over));
    EXPECT_EQ(Slot(s.over)->State(), s.shown) << "over " << s.over;
    // Only one slot is highlighted besides the picked one.
    for (int i = 0; i < 15; ++i) {
      if (i == 12 || i == s.over) continue;
      EXPECT_EQ(Slot(i)->State(), BlockState::Normal) << i;
    }
  }
  // Leaving a highlighted slot gives a light shake; staying over it does not.
  size_t shakes = mf::test::Recorders().haptics->Vibrations().size();
  Hover(ScreenOfSlot(13), 3);
  EXPECT_EQ(mf::test::Recorders().haptics->Vibrations().size(), shakes);
  Hover(ScreenOfSlot(14), 1);
  ASSERT_EQ(mf::test::Recorders().haptics->Vibrations().size(), shakes + 1);
  EXPECT_EQ(mf::test::Recorders().haptics->Vibrations().back(), 10) << "Light at intensity 1";
  // Over the picked slot itself nothing else is lit.
  Hover(ScreenOfSlot(12));
  EXPECT_EQ(mPlayer->TouchedBlock(), nullptr);
  Release(ScreenOfSlot(12));
  EXPECT_EQ(Slot(12)->State(), BlockState::Normal);
  EXPECT_EQ(UnitOn(12)->Level(), 3);

  // A top-level unit over its equal shows a swap, not a merge.
  Press(ScreenOfSlot(10));
  Hover(ScreenOfSlot(11));
  EXPECT_EQ(Slot(11)->State(), BlockState::Movable);
  Release(ScreenOfSlot(11));
}

TEST_F(BoardDragTest, TheUnitFollowsTheGroundUnderTheFingerTwoUnitsUp) {
  mPlayer->CreateBlocksByData("12_0_1");
  BlockUnit* unit = UnitOn(12);
  Press(ScreenOfSlot(12));
  // Off the board, over the bare ground beside it.
  const mf::Vec3 ground{-12, 0, -8};
  Hover(ScreenOf(ground));
  const mf::Vec3 at = unit->GetTransform().Position();
  EXPECT_NEAR(at.x, ground.x, 0.01);
  EXPECT_NEAR(at.y, 2.0, 0.01);
  EXPECT_NEAR(at.z, ground.z, 0.01);
  EXPECT_EQ(mPlayer->TouchedBlock(), nullptr);
  // Released there, outside every slot: back home.
  Release(ScreenOf(ground));
  EXPECT_EQ(UnitOn(12), unit);
  EXPECT_EQ(unit->GetTransform().Position(), Slot(12)->GetTransform().Position());
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "12_0_1");
}

TEST_F(BoardDragTest, AForbiddenTargetSendsTheUnitBackAndStillSaves) {
  mPlayer->CreateBlocksByData("12_0_1");
  mPlayer->SetForbidden(true, std::vector<int>{12});
  PlayerData::Instance()->SetArmyStr("stale");
  DragSlots(12, 11);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "12_0_1");
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "12_0_1");
  EXPECT_EQ(Slot(11)->State(), BlockState::Normal);
}

TEST_F(BoardDragTest, AForbiddenPickedSlotNeverMoves) {
  mPlayer->CreateBlocksByData("12_0_1");
  mPlayer->SetForbidden(true, std::vector<int>{11});
  BlockUnit* unit = UnitOn(12);
  Press(ScreenOfSlot(12));
  EXPECT_EQ(Slot(12)->State(), BlockState::Forbidden);
  Hover(ScreenOfSlot(11));
  EXPECT_EQ(unit->GetTransform().Position(), Slot(12)->GetTransform().Position());
  EXPECT_EQ(mPlayer->TouchedBlock(), nullptr);
  Release(ScreenOfSlot(11));
  EXPECT_EQ(UnitOn(12), unit);
  EXPECT_EQ(Slot(12)->State(), BlockState::Normal);
}

TEST_F(BoardDragTest, EmptySlotsArePickedButCarryNothing) {
  mPlayer->CreateBlocksByData("12_0_1");
  PlayerData::Instance()->SetArmyStr("untouched");
  DragSlots(11, 12);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "12_0_1");
  EXPECT_EQ(Slot(11)->State(), BlockState::Normal);
  EXPECT_EQ(Slot(12)->State(), BlockState::Normal);
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "untouched") << "nothing valid picked: no save";
}

TEST_F(BoardDragTest, NoTouchIsHeardWhileInteractionIsOff) {
  mPlayer->CreateBlocksByData("12_0_1");
  mPlayer->EnableInteraction(false);
  for (BlockSlot* slot : mPlayer->Blocks()) EXPECT_FALSE(slot->mCol->IsEnabled());
  const size_t shakes = mf::test::Recorders().haptics->Vibrations().size();
  // Straight to the handlers as well as through the finger.
  mPlayer->OnPickUpSlot(12);
  mPlayer->OnDropDownSlot(12);
  DragSlots(12, 11);
  EXPECT_EQ(mf::test::Recorders().haptics->Vibrations().size(), shakes) << "not even a shake";
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "12_0_1");
  EXPECT_EQ(mPlayer->PickedBlock(), nullptr);
  mPlayer->EnableInteraction(true);
  DragSlots(12, 11);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "11_0_1");
}

TEST_F(BoardDragTest, SwitchingOffDuringADragDropsWhereTheFingerIs) {
  mPlayer->CreateBlocksByData("12_0_1");
  Press(ScreenOfSlot(12));
  Hover(ScreenOfSlot(11));
  ASSERT_EQ(Slot(11)->State(), BlockState::Movable);
  mPlayer->EnableInteraction(false);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "11_0_1");
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "11_0_1");
  EXPECT_EQ(Slot(11)->State(), BlockState::Normal);
  // The finger goes on and is lifted: nothing more happens.
  Hover(ScreenOfSlot(13));
  Release(ScreenOfSlot(13));
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "11_0_1");
  // Switching off with no drag in progress drops nothing and shakes nothing.
  mPlayer->EnableInteraction(true);
  const size_t shakes = mf::test::Recorders().haptics->Vibrations().size();
  mPlayer->EnableInteraction(false);
  EXPECT_EQ(mf::test::Recorders().haptics->Vibrations().size(), shakes);
}

TEST_F(BoardDragTest, MergingToANewLevelFindsItsCard) {
  mPlayer->CreateBlocksByData("6_1_3;12_1_3;0_0_1;1_0_1");
  PlayerData* player = PlayerData::Instance();
  ASSERT_FALSE(player->HasCard("Human_04"));
  const int cards = SoundsOf(AudioClipType::NewCard);
  DragSlots(12, 6);
  EXPECT_TRUE(player->HasCard("Human_04")) << "recorded at once";
  EXPECT_EQ(mPlayer->NewCardID(), "Human_04");
  // Shown 0.3 s of game time later.
  Frames(16);
  EXPECT_EQ(SoundsOf(AudioClipType::NewCard), cards);
  Frames(4);
  EXPECT_EQ(SoundsOf(AudioClipType::NewCard), cards + 1);
  // A level the player has had before shows nothing.
  player->GetCard("Monster_02");
  DragSlots(0, 1);
  EXPECT_EQ(UnitOn(1)->Level(), 2);
  EXPECT_EQ(mPlayer->NewCardID(), "");
  Frames(30);
  EXPECT_EQ(SoundsOf(AudioClipType::NewCard), cards + 1);
}

TEST_F(BoardDragTest, TheNewCardPanelOpensWithTheCardAfterTheMerge) {
  BuildCanvas();
  auto* panel = mUi->GetUI<PanelNewCard>();
  ASSERT_NE(panel, nullptr);
  mPlayer->CreateBlocksByData("0_0_1;1_0_1");
  DragSlots(0, 1);
  EXPECT_FALSE(panel->IsOpened());
  Frames(20);
  EXPECT_TRUE(panel->IsOpened());
  EXPECT_EQ(panel->CardID(), "Monster_02");
  // The board is covered while the panel shows: the level flow switches it off through the
  // main panel's focus; here the board itself is left as it was.
  mUi->CloseUI(panel);
}

TEST_F(BoardDragTest, TheEnemysMergesShowNothing) {
  mEnemy->CreateBlocksByData("0_0_1;1_0_1");
  const int bp = mEnemy->BP();
  mEnemy->MergeBlock(mEnemy->Blocks()[0], mEnemy->Blocks()[1]);
  EXPECT_EQ(mEnemy->BP(), bp + 24 - 20);
  EXPECT_EQ(mEnemy->SaveBlocksAsData(), "1_0_2");
  EXPECT_FLOAT_EQ(mEnemy->Blocks()[1]->MyUnit()->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(mEnemy->NewCardID(), "");
  EXPECT_FALSE(PlayerData::Instance()->HasCard("Monster_02"));
}

}  // namespace
