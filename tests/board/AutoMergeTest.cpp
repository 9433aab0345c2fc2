// Automatic merging: the pair search, the glide, the chain, the stock, and the requests that
// wait for a pending merge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/AudioManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/support/TestSounds.h"

namespace {

// The tests put an army on the board from a string, start merging with CheckAutoMerge and let game
// time pass one glide at a time, then compare the saved army and the stock. Each entry of the
// string reads slot_type_level, with type 0 a monster and 1 a human. Two units of the same type
// and level pair up: the one on the lower slot glides to the higher slot, and one unit a level
// higher remains there. A merge takes one from the stock when its glide ends, and
// AfterPendingMerge holds back requests until then.
class AutoMergeTest : public mf::test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    OpenSelling();
  }
  static int Stock() { return PlayerData::Instance()->AutoMergeCount(); }
  static void SetStock(int pCount) { PlayerData::Instance()->SetAutoMergeCount(pCount); }
  // One glide is 0.3 s of game time: 18 frames of 1/60 s.
  void Glide() { Frames(18); }
};

// Two pairs are on offer, monsters on 1 and 7 and humans on 3 and 5. The pair whose second unit
// stands lowest goes first, so 5 beats 7 although slot 1 comes before slot 3.
TEST_F(AutoMergeTest, TheChainMergesTheLowestSecondUnitFirstUntilNothingMatches) {
  mPlayer->CreateBlocksByData("1_0_2;3_1_2;5_1_2;7_0_2");
  EXPECT_FALSE(mPlayer->IsAutoMerge()) << "loading the army starts no chain";
  const int stock = Stock();
  const int bp = mPlayer->BP();
  mPlayer->CheckAutoMerge();
  ASSERT_TRUE(mPlayer->IsAutoMerge());
  // The human on 3 glides to the one on 5, linearly.
  const mf::Vec3 from = Slot(3)->GetTransform().Position();
  const mf::Vec3 to = Slot(5)->GetTransform().Position();
  // Half of the 18 frames, so a linear glide must be at the average of both positions.
  Frames(9);
  const mf::Vec3 mid = UnitOn(3)->GetTransform().Position();
  EXPECT_NEAR(mid.x, (from.x + to.x) / 2, 0.01);
  EXPECT_NEAR(mid.z, (from.z + to.z) / 2, 0.01);
  Frames(9);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "1_0_2;5_1_3;7_0_2");
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "1_0_2;5_1_3;7_0_2") << "each merge is saved";
  EXPECT_EQ(Stock(), stock - 1);
  EXPECT_TRUE(mPlayer->IsAutoMerge()) << "the next pair glides at once";
  Glide();
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "5_1_3;7_0_3");
  EXPECT_EQ(Stock(), stock - 2);
  EXPECT_FALSE(mPlayer->IsAutoMerge());
  // Each merge swaps two units worth 24 for one worth 56, a gain of 8, so the two merges add 16.
  EXPECT_EQ(mPlayer->BP(), bp + 2 * (56 - 2 * 24));
  // What is left is a human and a monster, both of level 3. The types differ, so another glide's
  // time must cost no stock.
  Glide();
  EXPECT_EQ(Stock(), stock - 2);
}

TEST_F(AutoMergeTest, TheStockLimitsTheChainAndARaiseResumesIt) {
  mPlayer->CreateBlocksByData("0_0_1;1_0_1;2_1_1;3_1_1");
  SetStock(1);
  mPlayer->CheckAutoMerge();
  Glide();
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "1_0_2;2_1_1;3_1_1");
  EXPECT_EQ(Stock(), 0);
  EXPECT_FALSE(mPlayer->IsAutoMerge());
  mPlayer->CheckAutoMerge();
  EXPECT_FALSE(mPlayer->IsAutoMerge()) << "no stock, no merge";
  SetStock(5);
  // Nothing is gliding here, so the request runs at once and the humans on 2 and 3 start. The
  // stock of 5 then ends at 4.
  mPlayer->AfterPendingMerge([this] { mPlayer->CheckAutoMerge(); });
  Glide();
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "1_0_2;3_1_2");
  EXPECT_EQ(Stock(), 4);
}

TEST_F(AutoMergeTest, ItOpensOnTheLevelAfterTheRemoteOpeningLevel) {
  struct Case {
    int level;
    bool merges;
  };
  // Levels 20 and 21 are the two sides of the boundary. The board is emptied for each case so that
  // units of the case before cannot pair with the new ones.
  for (const Case& c : {Case{1, false}, Case{20, false}, Case{21, true}, Case{40, true}}) {
    mPlayer->ClearAll();
    PlayerData::Instance()->SetCurrentLevel(c.level);
    mPlayer->CreateBlocksByData("0_0_1;1_0_1");
    mPlayer->CheckAutoMerge();
    EXPECT_EQ(mPlayer->IsAutoMerge(), c.merges) << "level " << c.level;
    Glide();
    EXPECT_EQ(mPlayer->SaveBlocksAsData(), c.merges ? "1_0_2" : "0_0_1;1_0_1") << c.level;
  }
}

TEST_F(AutoMergeTest, BuyingAMatchMergesOntoTheHigherSlot) {
  for (int i = 0; i < 15; ++i)
    if (i != 4 && i != 9) mPlayer->CreateBlock(i, BlockType::Human, 10);
  mPlayer->CreateBlock(9, BlockType::Monster, 1);
  const int buys = mf::test::OneShotsOf(AudioClipType::BuyUnit);
  // Slot 4 is the only free one: the new monster lands there and glides to slot 9.
  mPlayer->CreateBaseMonsterBlock();
  ASSERT_TRUE(Slot(4)->HasUnit());
  EXPECT_TRUE(mPlayer->IsAutoMerge());
  EXPECT_EQ(mf::test::OneShotsOf(AudioClipType::BuyUnit), buys + 1);
  Glide();
  EXPECT_FALSE(Slot(4)->HasUnit());
  ASSERT_TRUE(Slot(9)->HasUnit());
  EXPECT_EQ(UnitOn(9)->BType(), BlockType::Monster);
  EXPECT_EQ(UnitOn(9)->Level(), 2);
  // Thirteen humans of the highest level never pair.
  Glide();
  EXPECT_FALSE(mPlayer->IsAutoMerge());
  EXPECT_EQ(UnitOn(0)->Level(), 10);
}

TEST_F(AutoMergeTest, TouchesAreIgnoredAndBuyingIsOffWhileAUnitGlides) {
  BuildCanvas();
  ASSERT_NE(mMain, nullptr);
  // The human on 12 has no partner, so it stays out of the merge and is free to test dragging.
  mPlayer->CreateBlocksByData("0_0_1;1_0_1;12_1_3");
  mPlayer->CheckAutoMerge();
  ASSERT_TRUE(mPlayer->IsAutoMerge());
  EXPECT_FALSE(mMain->mBtnHuman->IsEnabled());
  EXPECT_FALSE(mMain->mBtnMonster->IsEnabled());
  // A drag during the glide does nothing at all.
  DragSlots(12, 13);
  EXPECT_EQ(UnitOn(12)->Level(), 3);
  EXPECT_EQ(mPlayer->PickedBlock(), nullptr);
  Glide();
  EXPECT_FALSE(mPlayer->IsAutoMerge());
  EXPECT_TRUE(mMain->mBtnHuman->IsEnabled());
  EXPECT_TRUE(mMain->mBtnMonster->IsEnabled());
  // The stock was 10 before this one merge.
  EXPECT_EQ(mMain->mTxtAutoCount->GetText(), "9") << "the stock shown after the merge";
  DragSlots(12, 13);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "1_0_2;13_1_3");
}

TEST_F(AutoMergeTest, AGlideThatStartsDuringADragEndsTheDragWithTheUnitHome) {
  mPlayer->CreateBlocksByData("0_0_1;1_0_1;12_1_3");
  Press(ScreenOfSlot(12));
  Hover(ScreenOfSlot(13));
  ASSERT_EQ(Slot(13)->State(), BlockState::Movable);
  ASSERT_TRUE(Sell()->IsShown());
  // A stock raise arrives (say, from an ad) while the finger is down.
  mPlayer->AfterPendingMerge([this] { mPlayer->CheckAutoMerge(); });
  ASSERT_TRUE(mPlayer->IsAutoMerge());
  EXPECT_EQ(UnitOn(12)->GetTransform().LocalPosition(), mf::Vec3::Zero());
  EXPECT_EQ(Slot(12)->State(), BlockState::Normal);
  EXPECT_EQ(Slot(13)->State(), BlockState::Normal);
  EXPECT_FALSE(Sell()->IsShown());
  // The finger is still down from the cancelled drag. Its remaining move and release must not pick
  // the unit up again or drop it on slot 13.
  Hover(ScreenOfSlot(13));
  Release(ScreenOfSlot(13));
  Glide();
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "1_0_2;12_1_3");
  EXPECT_EQ(UnitOn(12)->GetTransform().LocalPosition(), mf::Vec3::Zero());
  DragSlots(12, 13);
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "1_0_2;13_1_3");
}

TEST_F(AutoMergeTest, ARequestDuringAGlideRunsRightAfterItsMergeAndBeforeTheNextPair) {
  mPlayer->CreateBlocksByData("0_0_1;1_0_1;2_1_1;3_1_1");
  std::vector<std::string> seen;
  mPlayer->AfterPendingMerge([&] { seen.push_back("idle:" + mPlayer->SaveBlocksAsData()); });
  ASSERT_EQ(seen.size(), 1u) << "with nothing pending it runs at once";
  mPlayer->CheckAutoMerge();
  // The prefix records whether a glide was running at the moment of the call. Seeing "after:"
  // proves the request ran in the gap between two merges, although the next pair was already
  // waiting.
  mPlayer->AfterPendingMerge([&] {
    seen.push_back(std::string(mPlayer->IsAutoMerge() ? "gliding:" : "after:") +
                   mPlayer->SaveBlocksAsData());
  });
  EXPECT_EQ(seen.size(), 1u) << "it waits for the merge";
  Glide();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"idle:0_0_1;1_0_1;2_1_1;3_1_1", "after:1_0_2;2_1_1;3_1_1"}));
  EXPECT_TRUE(mPlayer->IsAutoMerge()) << "then the chain goes on";
}

TEST_F(AutoMergeTest, TheBattleStartWaitsForAGlideAStockRaiseStartedAndEndsTheChain) {
  mPlayer->CreateBlocksByData("0_0_1;1_0_1;2_1_1;3_1_1;4_0_3;5_0_3");
  // With a stock of 1 the chain would stop after the first pair, so the second glide can only come
  // from the raise below.
  SetStock(1);
  mPlayer->CheckAutoMerge();
  std::vector<std::string> battle;
  // A stock raise and then the battle start, both while the first pair glides.
  mPlayer->AfterPendingMerge([this] {
    SetStock(10);
    mPlayer->CheckAutoMerge();
  });
  // Requests run in the order they were made, but one that starts a glide holds back those behind
  // it. This one therefore runs after the second merge, not the first.
  mPlayer->AfterPendingMerge([&] {
    mPlayer->EndAutoMerge();
    battle.push_back(mPlayer->SaveBlocksAsData());
  });
  Glide();
  EXPECT_TRUE(battle.empty()) << "the raise started a glide; the battle waits for it too";
  Glide();
  ASSERT_EQ(battle.size(), 1u);
  EXPECT_EQ(battle[0], "1_0_2;3_1_2;4_0_3;5_0_3") << "no unit in the battle was gliding";
  EXPECT_FALSE(mPlayer->IsAutoMerge()) << "and no further pair glides after the start";
  // The monsters on 4 and 5 still match and the raised stock would pay for them, so only
  // EndAutoMerge keeps them apart.
  Glide();
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "1_0_2;3_1_2;4_0_3;5_0_3");
}

TEST_F(AutoMergeTest, ClearingTheBoardDuringAGlideLeavesNothingStuck) {
  BuildCanvas();
  mPlayer->CreateBlocksByData("0_0_1;1_0_1");
  mPlayer->CheckAutoMerge();
  bool ran = false;
  mPlayer->AfterPendingMerge([&] { ran = true; });
  // Clearing drops the glide without waiting for its end, and the held request runs within this
  // call, or it would wait for a merge that never comes.
  mPlayer->ClearAll();
  EXPECT_FALSE(mPlayer->IsAutoMerge());
  EXPECT_TRUE(ran);
  EXPECT_TRUE(mMain->mBtnHuman->IsEnabled());
  const int stock = Stock();
  // The time in which the dropped glide would have ended passes without taking stock.
  Glide();
  EXPECT_EQ(Stock(), stock);
  // The board works on.
  mPlayer->CreateBlocksByData("6_1_2;7_1_2");
  mPlayer->CheckAutoMerge();
  Glide();
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "7_1_3");
}

TEST_F(AutoMergeTest, ARestartDuringAChainKeepsEveryMergeDone) {
  mPlayer->CreateBlocksByData("0_0_1;1_0_1;2_1_1;3_1_1");
  mPlayer->CheckAutoMerge();
  Glide();
  // Five of the 18 frames are too few to finish, so this merge is neither saved nor paid for: the
  // army still lists slots 2 and 3, and the stock is 9, not 8.
  Frames(5);  // the second glide is under way
  Restart();
  BuildScene();
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "1_0_2;2_1_1;3_1_1");
  EXPECT_EQ(PlayerData::Instance()->AutoMergeCount(), 9);
  // The humans on 2 and 3 still match after loading, but they stay apart until something asks for
  // a check.
  mPlayer->CreateBlocksByData(PlayerData::Instance()->ArmyStr());
  Glide();
  EXPECT_EQ(mPlayer->SaveBlocksAsData(), "1_0_2;2_1_1;3_1_1") << "loading starts no chain";
}

}  // namespace
