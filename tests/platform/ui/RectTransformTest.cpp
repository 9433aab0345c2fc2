// Where rectangles land on the canvas: anchors, pivots and the scales of a UI tree, and how
// the local, world and anchored positions of a UI object are one position.
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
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

// Positions worked out through offsets of a few hundred pixels: a float's rounding there.
constexpr float kNear = 1e-3f;

void ExpectNear(Vec3 pActual, Vec3 pExpected) {
  EXPECT_NEAR(pActual.x, pExpected.x, kNear);
  EXPECT_NEAR(pActual.y, pExpected.y, kNear);
  EXPECT_NEAR(pActual.z, pExpected.z, kNear);
}

void ExpectNearRect(Rect pActual, Rect pExpected) {
  EXPECT_NEAR(pActual.x, pExpected.x, kNear);
  EXPECT_NEAR(pActual.y, pExpected.y, kNear);
  EXPECT_NEAR(pActual.width, pExpected.width, kNear);
  EXPECT_NEAR(pActual.height, pExpected.height, kNear);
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
  // in effect; switched off, its object is laid out like any other root: its pivot at its
  // local position, which for a root is its canvas position.
  auto& canvasRect = static_cast<RectTransform&>(mCanvas->GetTransform());
  canvasRect.SetLocalPosition({300, 400, 0});
  ExpectRect(canvasRect.CanvasRect(), {0, 0, 1080, 1920});
  mCanvas->SetEnabled(false);
  ExpectRect(canvasRect.CanvasRect(), {250, 350, 100, 100});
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

// --- One position ---

struct RectSpec {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{100, 100};
  Vec2 anchored;
  Vec3 scale = Vec3::One();
};

enum class SetBy { Local, World, Anchored };

struct PlaceCase {
  const char* name;
  RectSpec parent;
  std::optional<RectSpec> middle;  // between the parent and the child
  RectSpec child;                  // its anchored position is what the case sets
  SetBy by;
  Vec2 value;
  Rect expected;
};

class RectPositionTest : public RectTransformTest {
 protected:
  RectTransform* Build(const char* pName, Transform* pParent, const RectSpec& pSpec) {
    RectTransform* rect = Make(pName, pParent);
    rect->SetAnchors(pSpec.anchorMin, pSpec.anchorMax);
    rect->SetPivot(pSpec.pivot);
    rect->SetSizeDelta(pSpec.size);
    rect->SetAnchoredPosition(pSpec.anchored);
    rect->SetLocalScale(pSpec.scale);
    return rect;
  }
  static void Set(RectTransform* pRect, SetBy pBy, Vec2 pValue) {
    switch (pBy) {
      case SetBy::Local: pRect->SetLocalPosition({pValue.x, pValue.y, 0}); break;
      case SetBy::World: pRect->SetPosition({pValue.x, pValue.y, 0}); break;
      case SetBy::Anchored: pRect->SetAnchoredPosition(pValue); break;
    }
  }
};

// The parents the cases hang in. Centred on the canvas point (640, 1010), 400 x 200 units.
constexpr RectSpec kCentred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {100, 50}};
// The same, scaled to 800 x 100 pixels around its pivot: 240..1040 x 960..1060.
constexpr RectSpec kSquashed{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {400, 200},   {100, 50},    {2, 0.5f, 1}};
// Pivoted at its lower left corner, which sits at (640, 1010): 640..1040 x 1010..1210.
constexpr RectSpec kCornered{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {100, 50}};
// Doubled: 240..1040 x 810..1210; with a stretched middle inside it, inset and half as wide
// again, whose 300 x 150 units cover 340..640 x 860..1160 (a scale of 1 x 2 on the canvas).
constexpr RectSpec kDoubled{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                            {400, 200},   {100, 50},    {2, 2, 1}};
constexpr RectSpec kInsetMiddle{{0, 0}, {1, 1}, {0, 0}, {-100, -50}, {50, 25}, {0.5f, 1, 1}};

TEST_F(RectPositionTest, LocalWorldAndAnchoredPositionsMoveTheSameRectangle) {
  const RectSpec centredChild{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {}};
  const PlaceCase cases[] = {
      {"centred in a centred parent, by local position",
       kCentred,
       {},
       centredChild,
       SetBy::Local,
       {20, -10},
       {610, 975, 100, 50}},
      {"stretched with insets and pivoted at its corner, by anchored position",
       kCentred,
       {},
       {{0, 0}, {1, 1}, {0, 0}, {-40, -20}, {}},
       SetBy::Anchored,
       {20, 10},
       {460, 920, 360, 180}},
      {"anchored to the upper right corner and pivoted there, by world position",
       kCentred,
       {},
       {{1, 1}, {1, 1}, {1, 1}, {80, 40}, {}},
       SetBy::World,
       {800, 1080},
       {720, 1040, 80, 40}},
      {"in a scaled parent, by local position in the parent's units",
       kSquashed,
       {},
       centredChild,
       SetBy::Local,
       {20, -10},
       {580, 992.5f, 200, 25}},
      {"stretched over a scaled parent, by world position in canvas pixels",
       kSquashed,
       {},
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}},
       SetBy::World,
       {700, 1000},
       {300, 950, 800, 100}},
      {"at the lower left corner of a scaled parent, by anchored position",
       kSquashed,
       {},
       {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {}},
       SetBy::Anchored,
       {10, 20},
       {260, 970, 100, 25}},
      {"local (0, 0) is the pivot of a parent pivoted at its corner",
       kCornered,
       {},
       centredChild,
       SetBy::Local,
       {0, 0},
       {590, 985, 100, 50}},
      {"anchored (0, 0) is still the centre of a parent pivoted at its corner",
       kCornered,
       {},
       centredChild,
       SetBy::Anchored,
       {0, 0},
       {790, 1085, 100, 50}},
      {"nested: on the right edge of a stretched middle, by anchored position",
       kDoubled,
       kInsetMiddle,
       {{1, 0}, {1, 0}, {0.5f, 0.5f}, {40, 20}, {}},
       SetBy::Anchored,
       {-20, 10},
       {600, 860, 40, 40}},
      {"nested: by world position",
       kDoubled,
       kInsetMiddle,
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {}},
       SetBy::World,
       {500, 1000},
       {480, 980, 40, 40}},
  };
  Transform* canvas = &mCanvas->GetTransform();
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* parent = Build("Parent", canvas, c.parent);
    RectTransform* holder = c.middle ? Build("Middle", parent, *c.middle) : parent;
    RectTransform* child = Build("Child", holder, c.child);
    Set(child, c.by, c.value);
    ExpectNearRect(child->CanvasRect(), c.expected);

    // The world position is where the pivot is drawn, and the parent's matrix says so too.
    const Vec3 pivot{c.expected.x + c.expected.width * c.child.pivot.x,
                     c.expected.y + c.expected.height * c.child.pivot.y, 0};
    ExpectNear(child->Position(), pivot);
    ExpectNear(holder->TransformPoint(child->LocalPosition()), pivot);
    ExpectNear(child->InverseTransformPoint(child->Position()), Vec3::Zero());
    // Each view, set again after the object was moved away, puts it back on the same spot.
    const Vec3 local = child->LocalPosition(), world = child->Position();
    const Vec2 anchored = child->AnchoredPosition();
    for (SetBy by : {SetBy::Local, SetBy::World, SetBy::Anchored}) {
      SCOPED_TRACE(static_cast<int>(by));
      child->SetLocalPosition({-999, 999, 0});
      Set(child, by,
          by == SetBy::Local   ? Vec2{local.x, local.y}
          : by == SetBy::World ? Vec2{world.x, world.y}
                               : anchored);
      ExpectNearRect(child->CanvasRect(), c.expected);
    }
    // A walk down the tree, as the ray cast and the renderer make it, lands on it as well.
    CanvasFrame frame = parent->FrameIn(CanvasFrame::Screen());
    if (c.middle) frame = holder->FrameIn(frame);
    ExpectNearRect(child->FrameIn(frame).Bounds(), c.expected);
  }
}

// A tween sets the anchored position every frame and reads it back: what it reads is what it
// set, not the set value rounded through a local position hundreds of pixels away.
TEST_F(RectPositionTest, TheAnchoredPositionReadsBackAsSetAndKeepsTheLocalZ) {
  RectTransform* rect = Make("Rect", &mCanvas->GetTransform());
  rect->SetAnchors({1, 0}, {1, 0});
  rect->SetLocalPosition({1, 2, 7});
  rect->SetAnchoredPosition({-30.1f, 40.7f});
  ExpectNear(rect->LocalPosition(), {509.9f, -919.3f, 7});
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{-30.1f, 40.7f}));
  // Moved by its local position, it reads what that position says.
  rect->SetLocalPosition({500, -900, 7});
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{-40, 60}));
}

// A badge in a panel's upper right corner and a dot in a stretched fill, while the panel and
// the badge change shape: what is anchored keeps its anchored position and follows its anchor.
TEST_F(RectPositionTest, ChangingAnchorsPivotsAndSizesKeepsAnchoredPositions) {
  RectTransform* panel = Make("Panel", &mCanvas->GetTransform());
  panel->SetSizeDelta({400, 200});  // 340..740 x 860..1060
  RectTransform* badge = Make("Badge", panel);
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetSizeDelta({20, 20});
  badge->SetAnchoredPosition({-10, -10});
  RectTransform* fill = Make("Fill", panel);
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({-20, -20});
  RectTransform* dot = Make("Dot", fill);
  dot->SetAnchors({0, 0}, {0, 0});
  dot->SetPivot({0, 0});
  dot->SetSizeDelta({10, 10});
  dot->SetAnchoredPosition({5, 5});
  ExpectRect(badge->CanvasRect(), {720, 1040, 20, 20});
  ExpectRect(dot->CanvasRect(), {355, 875, 10, 10});

  struct Step {
    const char* name;
    void (*change)(RectTransform* pPanel, RectTransform* pBadge, RectTransform* pFill);
    Rect panel, badge, fill, dot;
  };
  const Step steps[] = {
      {"the panel grows: the badge keeps to the corner, the fill to the edges",
       [](RectTransform* p, RectTransform*, RectTransform*) {
         p->SetSizeDelta({600, 300});
       },
       {240, 810, 600, 300},
       {820, 1090, 20, 20},
       {250, 820, 580, 280},
       {255, 825, 10, 10}},
      {"the panel's pivot goes to its corner, which stays put: the panel and all in it move",
       [](RectTransform* p, RectTransform*, RectTransform*) {
         p->SetPivot({0, 0});
       },
       {540, 960, 600, 300},
       {1120, 1240, 20, 20},
       {550, 970, 580, 280},
       {555, 975, 10, 10}},
      {"the badge's pivot goes to its corner: the badge moves round its pivot",
       [](RectTransform*, RectTransform* b, RectTransform*) {
         b->SetPivot({0, 0});
       },
       {540, 960, 600, 300},
       {1130, 1250, 20, 20},
       {550, 970, 580, 280},
       {555, 975, 10, 10}},
      {"the badge is anchored to the lower left instead: same offset from the new anchor",
       [](RectTransform*, RectTransform* b, RectTransform*) {
         b->SetAnchors({0, 0}, {0, 0});
       },
       {540, 960, 600, 300},
       {530, 950, 20, 20},
       {550, 970, 580, 280},
       {555, 975, 10, 10}},
      {"the fill stretches over the top half only: the dot goes with its lower left corner",
       [](RectTransform*, RectTransform*, RectTransform* f) {
         f->SetAnchors({0, 0.5f}, {1, 1});
       },
       {540, 960, 600, 300},
       {530, 950, 20, 20},
       {550, 1120, 580, 130},
       {555, 1125, 10, 10}},
      {"the fill is given offsets",
       [](RectTransform*, RectTransform*, RectTransform* f) {
         f->SetOffsets({30, 40}, {-50, -60});
       },
       {540, 960, 600, 300},
       {530, 950, 20, 20},
       {570, 1150, 520, 50},
       {575, 1155, 10, 10}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(panel, badge, fill);
    ExpectNearRect(panel->CanvasRect(), step.panel);
    ExpectNearRect(badge->CanvasRect(), step.badge);
    ExpectNearRect(fill->CanvasRect(), step.fill);
    ExpectNearRect(dot->CanvasRect(), step.dot);
    // Exactly the values set: kept, not worked out again through the local position.
    EXPECT_EQ(panel->AnchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(badge->AnchoredPosition(), (Vec2{-10, -10}));
    EXPECT_EQ(dot->AnchoredPosition(), (Vec2{5, 5}));
  }
  EXPECT_EQ(fill->OffsetMin(), (Vec2{30, 40}));
  EXPECT_EQ(fill->OffsetMax(), (Vec2{-50, -60}));
  // The badge's local position is now its offset from the panel's pivot, its lower left corner.
  ExpectNear(badge->LocalPosition(), {-10, -10, 0});
}

TEST_F(RectPositionTest, ReparentingKeepsTheRectangleOnScreenOrTheLocalValues) {
  Transform* canvas = &mCanvas->GetTransform();
  RectTransform* left = Make("Left", canvas);  // 140..540 x 760..1160
  left->SetSizeDelta({400, 400});
  left->SetAnchoredPosition({-200, 0});
  RectTransform* right = Make("Right", canvas);  // 200 x 100 units doubled, centred (840, 1460)
  right->SetSizeDelta({200, 100});
  right->SetAnchoredPosition({300, 500});
  right->SetLocalScale({2, 2, 1});
  // A card stretched over the left panel with insets, and a corner mark on its upper right.
  RectTransform* card = Make("Card", left);
  card->SetAnchors({0, 0}, {1, 1});
  card->SetSizeDelta({-100, -100});
  card->SetAnchoredPosition({10, 20});
  RectTransform* mark = Make("Mark", card);
  mark->SetAnchors({1, 1}, {1, 1});
  mark->SetSizeDelta({10, 10});
  const Rect cardBefore{200, 830, 300, 300};
  ExpectRect(card->CanvasRect(), cardBefore);
  ExpectRect(mark->CanvasRect(), {495, 1125, 10, 10});

  // Kept on screen: the same pixels in a doubled parent of another size.
  const Vec3 world = card->Position();
  ASSERT_TRUE(card->SetParent(right, true));
  ExpectNearRect(card->CanvasRect(), cardBefore);
  ExpectNear(card->Position(), world);
  ExpectNear(card->LocalScale(), {0.5f, 0.5f, 1});
  ExpectNearRect(mark->CanvasRect(), {495, 1125, 10, 10});

  // Local values kept: the same local position, scale and size delta, now measured in the
  // left panel, so the card lands elsewhere; the mark stays on the card's corner.
  const Vec3 local = card->LocalPosition();
  const Vec2 sizeDelta = card->SizeDelta();
  ASSERT_TRUE(card->SetParent(left, false));
  EXPECT_EQ(card->LocalPosition(), local);
  EXPECT_EQ(card->SizeDelta(), sizeDelta);
  EXPECT_EQ(card->LocalScale(), (Vec3{0.5f, 0.5f, 1}));
  // 400 + 100 by 400 + 200 units at half scale around the pivot at (340, 960) + local.
  const Vec2 at{340 + local.x, 960 + local.y};
  ExpectNearRect(card->CanvasRect(), {at.x - 125, at.y - 150, 250, 300});
  ExpectNearRect(mark->CanvasRect(), {at.x + 125 - 2.5f, at.y + 150 - 2.5f, 5, 5});

  // The flying coin: a clone placed under the currency icon by its local values, scale 1,
  // then at its start point measured from the icon's centre.
  RectTransform* icon = Make("mRctCurrencyIcon", canvas);
  icon->SetSizeDelta({80, 80});
  icon->SetAnchoredPosition({-400, 850});  // centred at (140, 1810)
  RectTransform* coin = Make("Coin", right);
  coin->SetSizeDelta({40, 40});
  ASSERT_TRUE(coin->SetParent(icon, false));
  coin->SetLocalScale(Vec3::One());
  coin->SetAnchoredPosition({100, -300});
  ExpectRect(coin->CanvasRect(), {220, 1490, 40, 40});
  coin->SetAnchoredPosition({0, 0});
  ExpectRect(coin->CanvasRect(), {120, 1790, 40, 40});
}

TEST_F(RectPositionTest, TheCanvasSitsAtTheScreensCentreWhateverIsSetOnIt) {
  auto& canvas = static_cast<RectTransform&>(mCanvas->GetTransform());
  canvas.SetLocalPosition({-300, 77, 5});
  canvas.SetLocalScale({3, 3, 3});
  canvas.SetLocalEulerAngles({0, 0, 45});
  ExpectNear(canvas.Position(), {540, 960, 0});
  ExpectNear(canvas.LossyScale(), Vec3::One());
  EXPECT_EQ(canvas.Rotation(), Quat::Identity());
  ExpectNear(canvas.TransformPoint({10, -20, 3}), {550, 940, 3});
  ExpectRect(canvas.CanvasRect(), {0, 0, 1080, 1920});

  // World units are canvas pixels below it.
  RectTransform* child = Make("Child", &canvas);
  child->SetPosition({100, 200, 0});
  ExpectRect(child->CanvasRect(), {50, 150, 100, 100});
  ExpectNear(child->LocalPosition(), {-440, -760, 0});
  RectTransform* corner = Make("Corner", &canvas);
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetSizeDelta({40, 40});
  corner->SetAnchoredPosition({-20.1f, -20.3f});
  ExpectNearRect(corner->CanvasRect(), {1039.9f, 1879.7f, 40, 40});

  // Hung under a moved and scaled object, it still covers the screen.
  GameObject* holder = GameObject::Create("Holder");
  holder->GetTransform().SetPosition({1000, -50, 7});
  holder->GetTransform().SetLocalScale({2, 2, 2});
  ASSERT_TRUE(canvas.SetParent(&holder->GetTransform(), false));
  ExpectNear(canvas.Position(), {540, 960, 0});
  ExpectRect(child->CanvasRect(), {50, 150, 100, 100});
  ExpectNearRect(corner->CanvasRect(), {1039.9f, 1879.7f, 40, 40});
  ASSERT_TRUE(canvas.SetParent(nullptr, false));

  // Switched off, the canvas's object is a 100 x 100 x 3 rectangle at its local position,
  // and what is anchored to its corner follows it there; switched on again, everything is
  // back, to the bit, however often that happens.
  const Vec3 cornerLocal = corner->LocalPosition();
  mCanvas->SetEnabled(false);
  ExpectRect(canvas.CanvasRect(), {-450, -73, 300, 300});
  ExpectNear(canvas.Position(), {-300, 77, 5});
  ExpectNearRect(corner->CanvasRect(), {-270.3f, 106.1f, 120, 120});
  EXPECT_EQ(corner->AnchoredPosition(), (Vec2{-20.1f, -20.3f}));
  for (int i = 0; i < 100; ++i) {
    mCanvas->SetEnabled(true);
    mCanvas->SetEnabled(false);
  }
  mCanvas->SetEnabled(true);
  EXPECT_EQ(corner->LocalPosition(), cornerLocal);
  EXPECT_EQ(corner->AnchoredPosition(), (Vec2{-20.1f, -20.3f}));

  // With two canvases on the object it is the screen until both are off.
  Canvas* second = canvas.GetGameObject().AddComponent<Canvas>();
  mCanvas->SetEnabled(false);
  ExpectRect(canvas.CanvasRect(), {0, 0, 1080, 1920});
  ExpectNear(canvas.Position(), {540, 960, 0});
  second->SetEnabled(false);
  ExpectRect(canvas.CanvasRect(), {-450, -73, 300, 300});
}

// Rectangles are drawn unrotated; a turned UI object keeps and reports its rotation, but what
// is placed by it stays where it is drawn.
TEST_F(RectPositionTest, RotationIsKeptButPlacesNothing) {
  RectTransform* panel = Make("Panel", &mCanvas->GetTransform());
  panel->SetSizeDelta({200, 200});
  panel->SetLocalEulerAngles({0, 0, 90});
  RectTransform* child = Make("Child", panel);
  child->SetLocalPosition({100, 0, 0});
  ExpectRect(panel->CanvasRect(), {440, 860, 200, 200});
  ExpectNear(child->Position(), {640, 960, 0});
  ExpectRect(child->CanvasRect(), {590, 910, 100, 100});
  EXPECT_NEAR(panel->EulerAngles().z, 90, 1e-3);
  EXPECT_NEAR(child->EulerAngles().z, 90, 1e-3);
  child->SetPosition({700, 1000, 0});
  ExpectRect(child->CanvasRect(), {650, 950, 100, 100});
}

// A UI object below something that is no rectangle (or below nothing) is placed from that
// object's place in the world: a root's local position is its canvas position.
TEST_F(RectPositionTest, ARectangleBelowAnObjectWithoutOneFollowsItsPlaceInTheWorld) {
  RectTransform* root = Make("Root", nullptr);
  root->SetLocalPosition({300, 400, 0});
  ExpectRect(root->CanvasRect(), {250, 350, 100, 100});
  EXPECT_EQ(root->AnchoredPosition(), (Vec2{-240, -560})) << "anchored to the screen's centre";

  GameObject* plain = GameObject::Create("Plain", &mCanvas->GetTransform());
  plain->GetTransform().SetLocalPosition({100, 50, 0});  // (640, 1010) on the canvas
  plain->GetTransform().SetLocalScale({2, 2, 1});
  RectTransform* label = Make("Label", &plain->GetTransform());
  label->GetGameObject().AddComponent<Image>();
  label->SetLocalPosition({10, 20, 0});
  ExpectRect(label->CanvasRect(), {560, 950, 200, 200});
  plain->GetTransform().SetLocalEulerAngles({0, 0, 90});  // a plain object's turn does place
  ExpectNear(label->Position(), {600, 1030, 0});
  ExpectRect(label->CanvasRect(), {500, 930, 200, 200});
  // The ray cast finds it where it is now.
  EventSystem& events = *EventSystem::Current();
  EXPECT_EQ(events.RaycastTop({510, 940}).object, &label->GetGameObject());
  EXPECT_EQ(events.RaycastTop({740, 1130}).object, nullptr);
}

}  // namespace
}  // namespace mf
