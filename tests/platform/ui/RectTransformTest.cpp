// Where rectangles land on the canvas: anchors, pivots and the scales of a UI tree.
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiBuilder.h"

namespace mf {
namespace {

class RectTransformTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mCanvas = test::MakeCanvas("Canvas", 0);
  }
  RectTransform* Make(const char* pName, Transform* pParent) {
    return static_cast<RectTransform*>(
        &GameObject::CreateWith<RectTransform>(pName, pParent)->GetTransform());
  }
  Canvas* mCanvas = nullptr;
};

void ExpectRect(Rect pActual, Rect pExpected) {
  EXPECT_FLOAT_EQ(pActual.x, pExpected.x);
  EXPECT_FLOAT_EQ(pActual.y, pExpected.y);
  EXPECT_FLOAT_EQ(pActual.width, pExpected.width);
  EXPECT_FLOAT_EQ(pActual.height, pExpected.height);
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
      {"top right corner, pivot there",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       {970, 1850, 100, 50}},
      {"stretched with insets",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -100},
       {20, 50, 1040, 1820}},
      {"stretched across the bottom",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 30},
       {0, 200},
       {0, 30, 1080, 200}},
  };
  RectTransform* rect = Make("Rect", &mCanvas->GetTransform());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetAnchoredPosition(c.position);
    rect->SetSizeDelta(c.size);
    ExpectRect(rect->CanvasRect(), c.expected);
  }
  // The canvas's own object is the screen, whatever its rectangle says, while the canvas is
  // in effect; switched off, its object is laid out like any other.
  auto& canvasRect = static_cast<RectTransform&>(mCanvas->GetTransform());
  ExpectRect(canvasRect.CanvasRect(), {0, 0, 1080, 1920});
  mCanvas->SetEnabled(false);
  ExpectRect(canvasRect.CanvasRect(), {490, 910, 100, 100});
}

// A panel punched to 1.2 or a health bar scaled per soldier: everything inside grows with it.
TEST_F(RectTransformTest, AParentsScaleScalesItsChildrenAroundItsPivot) {
  RectTransform* bar = Make("mTsfHp", &mCanvas->GetTransform());  // centred, 100 x 100
  bar->SetSizeDelta({200, 20});
  bar->SetLocalScale({2, 3, 1});  // 400 x 60 around the screen's centre
  ExpectRect(bar->CanvasRect(), {340, 930, 400, 60});

  RectTransform* fill = Make("mImgGreenHp", bar);  // stretched over the bar
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({0, 0});
  ExpectRect(fill->CanvasRect(), {340, 930, 400, 60});

  RectTransform* icon = Make("Icon", bar);  // fixed size, 10 units right of the bar's centre
  icon->SetSizeDelta({20, 10});
  icon->SetAnchoredPosition({10, 0});
  ExpectRect(icon->CanvasRect(), {540 + 20 - 20, 960 - 15, 40, 30});

  RectTransform* inner = Make("Inner", icon);  // and the scales multiply further down
  inner->SetSizeDelta({10, 10});
  inner->SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(inner->CanvasRect(), {560 - 5, 960 - 7.5f, 10, 15});
  EXPECT_FLOAT_EQ(inner->Frame().scale.x, 1.0f);
  EXPECT_FLOAT_EQ(inner->Frame().scale.y, 1.5f);

  // Sizes for a layout stay in the object's own units.
  EXPECT_FLOAT_EQ(fill->RectSize().x, 200);
  EXPECT_FLOAT_EQ(icon->RectSize().y, 10);
}

TEST_F(RectTransformTest, AMirroredRectangleStillCoversItsArea) {
  RectTransform* rect = Make("Flipped", &mCanvas->GetTransform());
  rect->SetSizeDelta({100, 40});
  rect->SetLocalScale({-1, 1, 1});
  ExpectRect(rect->CanvasRect(), {490, 940, 100, 40});
  EXPECT_TRUE(rect->CanvasRect().Contains({500, 950}));
  EXPECT_LT(rect->Frame().rect.width, 0) << "the frame keeps the direction for its children";
}

TEST_F(RectTransformTest, AWalkDownTheTreeAgreesWithCanvasRect) {
  RectTransform* a = Make("A", &mCanvas->GetTransform());
  a->SetAnchors({0.1f, 0.2f}, {0.7f, 0.9f});
  a->SetPivot({0.3f, 0.6f});
  a->SetAnchoredPosition({13.5f, -7.25f});
  a->SetLocalScale({1.3f, 0.7f, 1});
  RectTransform* b = Make("B", a);
  b->SetAnchors({0.25f, 0}, {0.25f, 1});
  b->SetSizeDelta({33.3f, -12});
  b->SetLocalScale({0.9f, 1.1f, 1});
  CanvasFrame walked = b->FrameIn(a->FrameIn(CanvasFrame::Screen()));
  EXPECT_EQ(walked.Bounds(), b->CanvasRect());
}

}  // namespace
}  // namespace mf
