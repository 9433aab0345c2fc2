// A drag with the real mouse in the desktop window: the left button pressed over a unit, moved
// over an equal one and released merges them, through the window's events, the pointer router
// and the board's own ray casts, exactly as a player's hand does it.
#include <gtest/gtest.h>

#include <memory>

#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "content/Scenes.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "platform/backend/desktop/SyntheticInput.h"
#include "platform/engine/Application.h"
#include "platform/render/Camera.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/desktop/GameDesktopTest.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

class MouseDragTest : public test::GameDesktopTest {
 protected:
  // A slot's place in the 540x960 window (top-left origin), through the game camera.
  static Vec2 WindowPoint(int pSlot) {
    GameManager* game = GameManager::Instance();
    Vec3 world = game->CurrentPlayerBlockMgr->Blocks()[static_cast<size_t>(pSlot)]
                     ->GetTransform()
                     .Position();
    Vec3 canvas = game->CurrentGameCam->WorldToScreenPoint(world);
    return {canvas.x / 2, (1920 - canvas.y) / 2};
  }
};

TEST_F(MouseDragTest, PressMoveAndReleaseOverAnEqualUnitMergesThem) {
  PlayerData::Instance()->SetArmyStr("3_0_1;4_0_1");
  // A first start locks the board for the first guide; this test is about the hand.
  PlayerData::Instance()->SetFinishedGuideIndex({0, 1, 2});
  content::BuildGameScene();
  // Enough frames for the level to start, the units to pop in, the drag and the release.
  constexpr int kPress = 40, kMoves = 12, kFrames = 70;
  ASSERT_TRUE(Open(kFrames));
  int frame = 0;
  engine().AddSystem(FramePhase::EndOfFrame, [&] {
    ++frame;
    if (frame < kPress || frame > kPress + kMoves + 1) return;
    Vec2 from = WindowPoint(3), to = WindowPoint(4);
    if (frame == kPress) {
      desktop::PushMouseButton(from, true);
    } else if (frame <= kPress + kMoves) {
      float t = static_cast<float>(frame - kPress) / kMoves;
      desktop::PushMouseButton({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, true);
    } else {
      desktop::PushMouseButton(to, false);
    }
  });
  ASSERT_EQ(mBackend.Run(engine()), 0);
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "4_0_2");
  EXPECT_EQ(GameManager::Instance()->CurrentPlayerBlockMgr->BP(), 24);
}

}  // namespace
}  // namespace mf
