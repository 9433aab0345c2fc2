// What the drag's ray finds under the finger: only the dragging board's own slots, the sell
// slot once it has risen, and the ground point under the finger.
#include "board/DragProbe.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using DragProbeTest = mf::test::BoardTest;

TEST_F(DragProbeTest, TheBoardsOwnSlotsTheSellSlotAndTheGround) {
  Sell()->Show(true);
  Frames(15);
  // The enemy's slots take no touches (their boxes are off); one that did must still never
  // take the player's drop.
  BlockSlot* enemy = mEnemy->Blocks().at(2);
  enemy->mCol->SetEnabled(true);
  const mf::Vec3 enemySlot = enemy->GetTransform().Position();
  struct Case {
    const char* what;
    mf::Vec2 at;
    BlockManager* board;
    BlockSlot* slot;
    SellSlot* sell;
  };
  const Case cases[] = {
      {"the player's slot, for the player", ScreenOfSlot(12), mPlayer, Slot(12), nullptr},
      {"the player's slot, for the enemy", ScreenOfSlot(12), mEnemy, nullptr, nullptr},
      {"the enemy's slot, for the player", ScreenOf(enemySlot), mPlayer, nullptr, nullptr},
      {"the enemy's slot, for the enemy", ScreenOf(enemySlot), mEnemy, enemy, nullptr},
      {"the raised sell slot", ScreenOf({0, 0.3f, -14}), mPlayer, nullptr, Sell()},
      {"bare ground", ScreenOf({-12, 0, -8}), mPlayer, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DragProbe probe = DragProbe::Cast(*mCamera, c.at, *c.board);
    EXPECT_EQ(probe.slot, c.slot);
    EXPECT_EQ(probe.sellSlot, c.sell);
    // The ground lies under the whole view: the point is where the finger's ray meets it.
    ASSERT_TRUE(probe.ground.has_value());
    const mf::Vec3 back = mCamera->WorldToScreenPoint(*probe.ground);
    EXPECT_NEAR(back.x, c.at.x, 0.5);
    EXPECT_NEAR(back.y, c.at.y, 0.5);
  }
}

}  // namespace
