// What the pointer shows over the player's board: the board says which units may be dragged
// (CanDrag) and asks for the cursor the desktop shows (an open hand over one, a closed hand
// while one is carried, the arrow elsewhere), through the real pointer routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "tests/board/BoardTestSupport.h"
#include "tests/support/UiBuilder.h"

namespace {

using DragCursorTest = mf::test::BoardTest;
using mf::CursorShape;

TEST_F(DragCursorTest, OnlyAUnitThePlayerCanMoveIsDraggable) {
  struct Case {
    const char* what;
    int index;
    bool draggable;
  };
  mPlayer->CreateBlocksByData("12_0_1;11_1_3");
  const std::vector<Case> open = {
      {"a unit", 12, true},           {"another unit", 11, true},    {"an empty slot", 3, false},
      {"below the slots", -1, false}, {"past the slots", 15, false},
  };
  for (const Case& c : open) EXPECT_EQ(mPlayer->CanDrag(c.index), c.draggable) << c.what;

  // The tutorial forbids all but slot 11: a forbidden unit is picked up but never moves.
  mPlayer->SetForbidden(true, std::vector<int>{11});
  EXPECT_FALSE(mPlayer->CanDrag(12));
  EXPECT_TRUE(mPlayer->CanDrag(11));
  mPlayer->SetForbidden(false, std::nullopt);

  // The battle (or a panel over the main one) takes the board's input away.
  mPlayer->EnableInteraction(false);
  EXPECT_FALSE(mPlayer->CanDrag(12));
  mPlayer->EnableInteraction(true);
  EXPECT_TRUE(mPlayer->CanDrag(12));

  // The enemy's board never takes the player's hands.
  mEnemy->CreateBlocksByData("12_0_1");
  EXPECT_FALSE(mEnemy->CanDrag(12));
}

class DragCursorFrameTest : public mf::test::BoardTest {
 protected:
  CursorShape Shown() const { return mEngine->Installed<mf::PointerState>().Cursor(); }
  // The pointer resting (no button) on pAt for a frame.
  void Rest(mf::Vec2 pAt) {
    mf::Pointer::Report(pAt, false);
    Frames(1);
  }
};

TEST_F(DragCursorFrameTest, OpenHandOverAUnitClosedWhileCarriedArrowElsewhere) {
  mPlayer->CreateBlocksByData("12_0_1");
  Rest(ScreenOfSlot(12));
  EXPECT_EQ(Shown(), CursorShape::OpenHand) << "over a unit";
  Rest(ScreenOfSlot(11));
  EXPECT_EQ(Shown(), CursorShape::Arrow) << "over an empty slot";

  Press(ScreenOfSlot(12));
  EXPECT_EQ(Shown(), CursorShape::ClosedHand) << "picked up";
  Hover(ScreenOfSlot(11));
  EXPECT_EQ(Shown(), CursorShape::ClosedHand) << "carried over an empty slot";
  Release(ScreenOfSlot(11));
  Rest(ScreenOfSlot(11));
  EXPECT_EQ(Shown(), CursorShape::OpenHand) << "over the unit where it was dropped";

  // A press that picked nothing is no drag, even once it slides over a unit.
  Press(ScreenOfSlot(3));
  Hover(ScreenOfSlot(11));
  EXPECT_EQ(Shown(), CursorShape::Arrow);
  Release(ScreenOfSlot(11));

  // The enemy's units are not the player's to take.
  mEnemy->CreateBlocksByData("12_0_1");
  Rest(ScreenOf(mEnemy->Blocks().at(12)->GetTransform().Position()));
  EXPECT_EQ(Shown(), CursorShape::Arrow) << "over an enemy unit";
}

TEST_F(DragCursorFrameTest, NoHandWhereAPressWouldNotPickTheUnitUp) {
  mPlayer->CreateBlocksByData("12_0_1");
  mPlayer->SetForbidden(true, std::vector<int>{11});
  Rest(ScreenOfSlot(12));
  EXPECT_EQ(Shown(), CursorShape::Arrow) << "forbidden by the tutorial";
  Press(ScreenOfSlot(12));
  EXPECT_EQ(Shown(), CursorShape::Arrow) << "a forbidden unit is held but does not move";
  Release(ScreenOfSlot(12));
  mPlayer->SetForbidden(false, std::nullopt);

  mPlayer->EnableInteraction(false);
  Rest(ScreenOfSlot(12));
  EXPECT_EQ(Shown(), CursorShape::Arrow) << "the board takes no input";
  mPlayer->EnableInteraction(true);
  Rest(ScreenOfSlot(12));
  EXPECT_EQ(Shown(), CursorShape::OpenHand);

  // A widget over the unit takes the press first: a small one right over its slot.
  mf::Canvas* canvas = mf::test::MakeCanvas("Canvas", 0);
  const mf::Vec2 at = ScreenOfSlot(12);
  mf::test::PlaceRect("Cover", &canvas->GetTransform(), {at.x - 40, at.y - 40, 80, 80})
      ->GetGameObject()
      .AddComponent<mf::Image>();
  Rest(at);
  EXPECT_EQ(Shown(), CursorShape::Arrow) << "under a widget";
  Rest(ScreenOfSlot(12) + mf::Vec2{0, 60});
  EXPECT_EQ(Shown(), CursorShape::OpenHand) << "beside the widget, still over the unit";
}

}  // namespace
