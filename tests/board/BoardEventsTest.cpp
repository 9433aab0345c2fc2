// The board's own events: DelSwitched after two slots traded their units, DelMerged after a
// merge on the player's board; never for a drop that changes nothing, a sale, or a merge that
// could not be made. Each listener writes down the board as it stands when it is called, so a
// raise before the change (or twice) shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/board/BoardTestSupport.h"

namespace {

class BoardEventsTest : public mf::test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Listen(mPlayer, "player");
    Listen(mEnemy, "enemy");
  }
  void Listen(BlockManager* pBoard, const std::string& pName) {
    pBoard->DelSwitched.Add([this, pBoard, pName] {
      mHeard.push_back(pName + " switched " + pBoard->SaveBlocksAsData());
    });
    pBoard->DelMerged.Add([this, pBoard, pName] {
      mHeard.push_back(pName + " merged " + pBoard->SaveBlocksAsData());
    });
  }
  // What the events said since the last call.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    out.swap(mHeard);
    return out;
  }

  std::vector<std::string> mHeard;
};

TEST_F(BoardEventsTest, EachDropRaisesWhatItDid) {
  // Where the finger lets go: a slot of the board, or (kGround) the bare ground beside it.
  constexpr int kGround = -1;
  struct Case {
    const char* what;
    std::string army;
    int from, to;
    std::optional<std::vector<int>> open;  // the only slots not forbidden, when restricted
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"a move onto an empty slot", "12_0_1", 12, 11, {}, {"player switched 11_0_1"}},
      {"a swap with the other type",
       "11_1_2;12_0_2",
       12,
       11,
       {},
       {"player switched 11_0_2;12_1_2"}},
      {"a swap with another level", "11_0_3;12_0_2", 12, 11, {}, {"player switched 11_0_2;12_0_3"}},
      {"two of the highest level swap",
       "11_0_10;12_0_10",
       12,
       11,
       {},
       {"player switched 11_0_10;12_0_10"}},
      {"a merge where the finger was lifted", "6_1_3;12_1_3", 12, 6, {}, {"player merged 6_1_4"}},
      {"back onto its own slot", "12_0_1", 12, 12, {}, {}},
      {"let go over the ground", "12_0_1", 12, kGround, {}, {}},
      {"an empty slot picked", "11_0_1", 12, 11, {}, {}},
      {"onto a forbidden slot", "12_0_1", 12, 11, std::vector<int>{12}, {}},
      {"onto a forbidden equal unit", "11_0_1;12_0_1", 12, 11, std::vector<int>{12}, {}},
      {"from a forbidden slot", "12_0_1", 12, 11, std::vector<int>{11}, {}},
      {"onto an open slot of a restricted board",
       "12_0_1",
       12,
       11,
       std::vector<int>{11, 12},
       {"player switched 11_0_1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mPlayer->SetForbidden(false, std::nullopt);
    mPlayer->ClearAll();
    mPlayer->CreateBlocksByData(c.army);
    if (c.open) mPlayer->SetForbidden(true, c.open);
    Heard();
    const mf::Vec2 to = c.to == kGround ? ScreenOf({-12, 0, -8}) : ScreenOfSlot(c.to);
    Drag(ScreenOfSlot(c.from), to);
    EXPECT_EQ(Heard(), c.heard);
    Frames(60);  // the merge's pop-in and its new card, before the next case clears the board
    EXPECT_EQ(Heard(), std::vector<std::string>{}) << "nothing comes later";
  }
}

TEST_F(BoardEventsTest, ASaleRaisesNothing) {
  OpenSelling();
  mPlayer->CreateBlocksByData("12_0_1");
  Press(ScreenOfSlot(12));
  Hover(ScreenOf({0, 0.3f, -14}), 15);
  Release(ScreenOf({0, 0.3f, -14}));
  ASSERT_FALSE(Slot(12)->HasUnit()) << "sold";
  EXPECT_EQ(Heard(), std::vector<std::string>{});
}

TEST_F(BoardEventsTest, EveryAutomaticMergeIsAMerge) {
  OpenSelling();
  mPlayer->CreateBlocksByData("1_0_2;3_1_2;5_1_2;7_0_2");
  mPlayer->CheckAutoMerge();
  EXPECT_EQ(Heard(), std::vector<std::string>{}) << "the glide comes first";
  Frames(18);
  EXPECT_EQ(Heard(), std::vector<std::string>{"player merged 1_0_2;5_1_3;7_0_2"});
  Frames(18);
  EXPECT_EQ(Heard(), std::vector<std::string>{"player merged 5_1_3;7_0_3"});
}

// The board's own calls, as the level flow and the automatic merge make them.
TEST_F(BoardEventsTest, MergesAreThePlayersAndSwitchesEitherBoards) {
  struct Case {
    const char* what;
    bool player;
    std::string army;
    bool merge;  // MergeBlock, else SwitchBlock
    int a, b;    // slots; -1 passes no slot
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"the player's merge", true, "0_0_1;1_0_1", true, 0, 1, {"player merged 1_0_2"}},
      {"the enemy's merge", false, "0_0_1;1_0_1", true, 0, 1, {}},
      {"a merge past the last model", true, "0_0_10;1_0_10", true, 0, 1, {}},
      {"a merge from an empty slot", true, "1_0_1", true, 0, 1, {}},
      {"a merge without a target", true, "0_0_1", true, 0, -1, {}},
      {"the player's switch", true, "0_0_1", false, 0, 1, {"player switched 1_0_1"}},
      {"the enemy's switch", false, "0_0_1;1_1_2", false, 0, 1, {"enemy switched 0_1_2;1_0_1"}},
      {"a switch of two empty slots", true, "", false, 0, 1, {"player switched "}},
      {"a switch without a second slot", true, "0_0_1", false, 0, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockManager* board = c.player ? mPlayer : mEnemy;
    board->ClearAll();
    board->CreateBlocksByData(c.army);
    Heard();
    BlockSlot* a = board->Blocks().at(c.a);
    BlockSlot* b = c.b < 0 ? nullptr : board->Blocks().at(c.b);
    if (c.merge)
      board->MergeBlock(a, b);
    else
      board->SwitchBlock(a, b);
    EXPECT_EQ(Heard(), c.heard);
    Frames(30);
  }
}

}  // namespace
