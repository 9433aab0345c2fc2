// What the UI looks like on screen beyond shapes and order: fills by method and origin, colours
// times tints faded by groups (a pressed button among them), texts at their anchors, and masks
// clipping what is below them. Read back from the screenshot of one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace mf {
namespace {

using test::AddCamera;
using test::AddImage;
using test::CountDifferent;
using test::MakeCanvas;
using test::MakeFill;
using test::MakeRect;
using test::Near;
using test::RectOf;
using test::Rgb;
using test::Screenshot;
using test::ToRgb;

using test::kBlack;
constexpr Rgb kWhite{255, 255, 255};

void OpenBlackCamera() { AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color::Black()); }

// --- Fills ---

struct FillCase {
  const char* name;
  Image::FillMethod method;
  Image::FillOrigin origin;
  bool clockwise;
  float amount;
  // Whether each eighth of the image is painted, going clockwise from the top: the middles of
  // the sectors NNE, ENE, ESE, SSE, SSW, WSW, WNW, NNW.
  const char* eighths;
};
void PrintTo(const FillCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class DesktopFillTest : public test::DesktopTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(DesktopFillTest, FilledImageShowsThePartItsMethodAndOriginSay) {
  const FillCase& c = GetParam();
  OpenBlackCamera();
  constexpr Vec2 kCentre{540, 960};
  Image* image = AddImage(MakeRect(MakeCanvas(), kCentre, {400, 400}), Color{1, 0.5f, 0});
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillClockwise(c.clockwise);
  image->SetFillAmount(c.amount);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  const Rgb orange = ToRgb(image->GetColor());
  std::string seen;
  for (int i = 0; i < 8; ++i) {
    // 130 canvas pixels from the centre, well inside the 400 x 400 image and 22.5 degrees
    // away from every sector's border.
    float angle = (22.5f + 45.0f * i) * 3.14159265f / 180.0f;
    Rgb pixel = shot.AtCanvas(kCentre.x + 130 * std::sin(angle), kCentre.y + 130 * std::cos(angle));
    EXPECT_TRUE(Near(pixel, orange) || Near(pixel, kBlack)) << "eighth " << i << ": " << pixel;
    seen += Near(pixel, orange) ? '1' : '0';
  }
  EXPECT_EQ(seen, c.eighths);
  EXPECT_TRUE(Near(shot.AtCanvas(330, 960), kBlack)) << "outside the rectangle";
}

using FM = Image::FillMethod;
using FO = Image::FillOrigin;
INSTANTIATE_TEST_SUITE_P(
    Methods, DesktopFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromTheLeft", FM::Horizontal, FO::Left, true, 0.5f, "00001111"},
        FillCase{"HorizontalFromTheRight", FM::Horizontal, FO::Right, true, 0.5f, "11110000"},
        FillCase{"HorizontalQuarterFromTheRight", FM::Horizontal, FO::Right, true, 0.25f,
                 "01100000"},
        FillCase{"VerticalFromTheBottom", FM::Vertical, FO::Bottom, true, 0.5f, "00111100"},
        FillCase{"VerticalQuarterFromTheTop", FM::Vertical, FO::Top, true, 0.25f, "10000001"},
        // An origin of another method counts as the method's first one.
        FillCase{"VerticalWithALeftOriginFillsFromTheBottom", FM::Vertical, FO::Left, true, 0.5f,
                 "00111100"},
        FillCase{"RadialFromTheTopClockwise", FM::Radial360, FO::Top, true, 0.25f, "11000000"},
        FillCase{"RadialFromTheTopCounterClockwise", FM::Radial360, FO::Top, false, 0.25f,
                 "00000011"},
        FillCase{"RadialHalfFromTheRightClockwise", FM::Radial360, FO::Right, true, 0.5f,
                 "00111100"},
        FillCase{"RadialFromTheBottomClockwise", FM::Radial360, FO::Bottom, true, 0.25f,
                 "00001100"},
        FillCase{"RadialFromTheLeftCounterClockwise", FM::Radial360, FO::Left, false, 0.375f,
                 "00011100"},
        FillCase{"RadialAlmostWhole", FM::Radial360, FO::Top, true, 0.875f, "11111110"},
        FillCase{"RadialWhole", FM::Radial360, FO::Top, true, 1.0f, "11111111"},
        FillCase{"RadialEmpty", FM::Radial360, FO::Top, true, 0.0f, "00000000"},
        FillCase{"HorizontalEmpty", FM::Horizontal, FO::Left, true, 0.0f, "00000000"}),
    [](const ::testing::TestParamInfo<FillCase>& pInfo) { return std::string(pInfo.param.name); });

class DesktopUiTest : public test::DesktopTest {};

TEST_F(DesktopUiTest, RadialFillOfAWideImageTurnsInTheImagesOwnProportions) {
  // An eighth of the turn from the top ends at the upper right corner, whatever the shape: the
  // sweep runs over the rectangle, not over a circle inscribed in it.
  OpenBlackCamera();
  Image* image = AddImage(MakeRect(MakeCanvas(), {540, 960}, {800, 200}), Color::White());
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Radial360);
  image->SetFillOrigin(Image::FillOrigin::Top);
  image->SetFillAmount(0.125f);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  // The image spans 140..940 x 860..1060. Just above and just below its diagonal, near the
  // corner: (0.9, 0.95) and (0.95, 0.9) of the rectangle.
  EXPECT_TRUE(Near(shot.AtCanvas(860, 1050), kWhite)) << shot.AtCanvas(860, 1050);
  EXPECT_TRUE(Near(shot.AtCanvas(900, 1040), kBlack)) << shot.AtCanvas(900, 1040);
  EXPECT_TRUE(Near(shot.AtCanvas(560, 1040), kWhite)) << "just right of the start";
  EXPECT_TRUE(Near(shot.AtCanvas(520, 1040), kBlack)) << "just left of the start";
}

TEST_F(DesktopUiTest, UiCoversTheWholeCanvasWhateverTheCamerasViewports) {
  // The cameras clip their clears to their viewports; the UI of the frames after them must not
  // stay clipped to the last one.
  AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color::Black())->SetViewport({0, 0, 0.5f, 0.5f});
  AddImage(MakeRect(MakeCanvas(), {540, 960}, {1080, 1920}), Color::White());
  ASSERT_TRUE(Open(3));
  Screenshot shot = RunAndCapture();
  EXPECT_TRUE(Near(shot.AtCanvas(100, 100), kWhite)) << "inside the viewport";
  EXPECT_TRUE(Near(shot.AtCanvas(980, 1820), kWhite)) << "outside it";
}

// --- Placement ---

// A health bar set by its local position in a doubled holder, a tip moved by its world
// position, and a coin by its anchored position under the currency icon: each is drawn where
// its position says, and the ray cast finds it there.
TEST_F(DesktopUiTest, WidgetsAreDrawnWhereTheirPositionsSayAndHitThere) {
  OpenBlackCamera();
  const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, yellow{1, 1, 0};
  auto* canvas = MakeCanvas(0);
  auto* holder = MakeFill(canvas, "mCtnHp");
  RectOf(holder).SetLocalScale({2, 2, 1});  // around the screen's centre
  auto* bar = MakeRect(holder, {0, 0}, {60, 20}, "HudHp");
  AddImage(bar, red);
  RectOf(bar).SetLocalPosition({-100, 150, 0});  // 120 x 40 pixels around (340, 1260)
  auto* tip = MakeRect(canvas, {540, 960}, {400, 80}, "mTxtTips");
  AddImage(tip, green);
  RectOf(tip).SetPosition({800, 500, 0});  // 600..1000 x 460..540
  auto* icon = MakeRect(canvas, {140, 1810}, {80, 80}, "mRctCurrencyIcon");
  AddImage(icon, blue);
  auto* coin = MakeRect(canvas, {900, 1700}, {40, 40}, "Coin");
  AddImage(coin, yellow);
  ASSERT_TRUE(coin->GetTransform().SetParent(&icon->GetTransform(), false));
  RectOf(coin).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  RectOf(coin).SetAnchoredPosition({100, -300});  // 220..260 x 1490..1530

  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  struct Placed {
    const char* what;
    GameObject* object;
    Color color;
    Vec2 centre, halfSize;
  };
  const Placed placed[] = {{"bar", bar, red, {340, 1260}, {60, 20}},
                           {"tip", tip, green, {800, 500}, {200, 40}},
                           {"coin", coin, yellow, {240, 1510}, {20, 20}}};
  const EventSystem& events = *EventSystem::Current();
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.what);
    // Inside near each corner, and just outside each side.
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        const Vec2 in{p.centre.x + sx * (p.halfSize.x - 4), p.centre.y + sy * (p.halfSize.y - 4)};
        EXPECT_TRUE(Near(shot.AtCanvas(in.x, in.y), ToRgb(p.color))) << shot.AtCanvas(in.x, in.y);
        EXPECT_EQ(events.RaycastTop(in).object, p.object);
      }
    EXPECT_TRUE(Near(shot.AtCanvas(p.centre.x - p.halfSize.x - 4, p.centre.y), kBlack));
    EXPECT_TRUE(Near(shot.AtCanvas(p.centre.x + p.halfSize.x + 4, p.centre.y), kBlack));
    EXPECT_TRUE(Near(shot.AtCanvas(p.centre.x, p.centre.y - p.halfSize.y - 4), kBlack));
    EXPECT_TRUE(Near(shot.AtCanvas(p.centre.x, p.centre.y + p.halfSize.y + 4), kBlack));
  }
}

// --- Colour, tint and fade groups ---

struct Group {
  float alpha;
  bool enabled;
};
struct ColourCase {
  const char* name;
  Color color;
  Color tint;
  std::vector<Group> groups;  // outermost first, each on an object of its own
  Rgb expected;               // over black
};

TEST_F(DesktopUiTest, GraphicsDrawTheirColourTimesTheirTintFadedByTheirGroups) {
  const std::vector<ColourCase> cases = {
      {"ColourAlone", {1, 0.5f, 0.25f}, Color::White(), {}, {255, 128, 64}},
      {"ColourTimesTint", {1, 0.5f, 0.25f}, {0.5f, 1, 0.8f}, {}, {128, 128, 51}},
      {"TintAlphaFades", Color::White(), {1, 1, 1, 0.5f}, {}, {128, 128, 128}},
      {"ColourAndTintAlphasMultiply", {1, 1, 1, 0.5f}, {1, 1, 1, 0.5f}, {}, {64, 64, 64}},
      {"OneGroup", Color::White(), Color::White(), {{0.5f, true}}, {128, 128, 128}},
      {"NestedGroupsMultiply",
       Color::White(),
       Color::White(),
       {{0.5f, true}, {0.5f, true}},
       {64, 64, 64}},
      {"DisabledGroupCountsForNothing",
       Color::White(),
       Color::White(),
       {{0.2f, false}},
       {255, 255, 255}},
      {"GroupAtZeroHides", Color::White(), Color::White(), {{0.0f, true}}, {0, 0, 0}},
      {"GroupTimesColourAlphaTimesTint", {1, 0, 0, 0.5f}, {0.5f, 1, 1}, {{0.5f, true}}, {32, 0, 0}},
  };
  OpenBlackCamera();
  auto* canvas = MakeCanvas();
  std::vector<Vec2> centres;
  for (size_t i = 0; i < cases.size(); ++i) {
    const ColourCase& c = cases[i];
    Vec2 centre{180.0f + 360.0f * static_cast<float>(i % 3), 1700.0f - 300.0f * (i / 3)};
    centres.push_back(centre);
    GameObject* holder = MakeRect(canvas, centre, {200, 200}, c.name);
    for (const Group& g : c.groups) {
      auto* group = holder->AddComponent<CanvasGroup>();
      group->SetAlpha(g.alpha);
      group->SetEnabled(g.enabled);
      holder = MakeFill(holder);
    }
    Image* image = AddImage(holder, c.color);
    image->SetTint(c.tint);
  }
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  for (size_t i = 0; i < cases.size(); ++i) {
    Rgb pixel = shot.AtCanvas(centres[i].x, centres[i].y);
    EXPECT_TRUE(Near(pixel, cases[i].expected)) << cases[i].name << ": " << pixel;
  }
}

// The brightest pixel of a block: the inside of a thick glyph stroke shows the text's colour.
Rgb Brightest(const Screenshot& pShot, int pX0, int pY0, int pW, int pH) {
  Rgb best;
  for (int y = pY0; y < pY0 + pH; ++y)
    for (int x = pX0; x < pX0 + pW; ++x) {
      Rgb c = pShot.At(x, y);
      if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
    }
  return best;
}

TEST_F(DesktopUiTest, TextsAreTintedAndFadedLikeImages) {
  ASSERT_NE(Font::Default(), nullptr) << Font::LastError();
  OpenBlackCamera();
  auto* canvas = MakeCanvas();
  // Upper half: a white text tinted red; lower half: the same in a group at half alpha.
  auto* tinted = MakeRect(canvas, {540, 1440}, {1000, 400})->AddComponent<Text>();
  auto* faded = MakeRect(canvas, {540, 480}, {1000, 400});
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* fadedText = faded->AddComponent<Text>();
  for (Text* t : {tinted, fadedText}) {
    t->SetText("MW");
    t->SetFontSize(300);
    t->SetColor(Color::White());
    t->SetTint({1, 0, 0});
  }
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  Rgb upper = Brightest(shot, 0, 0, 540, 480), lower = Brightest(shot, 0, 480, 540, 480);
  EXPECT_TRUE(Near(upper, Rgb{255, 0, 0})) << upper;
  EXPECT_TRUE(Near(lower, Rgb{128, 0, 0})) << lower;
}

struct ButtonCase {
  const char* name;
  bool press, release, interactable;
};

TEST_F(DesktopUiTest, ButtonLooksComeThroughTheTintOfItsTargetGraphic) {
  const std::vector<ButtonCase> cases = {
      {"Untouched", false, false, true},
      {"Pressed", true, false, true},
      {"PressedAndReleased", true, true, true},
      {"NotInteractable", false, false, false},
  };
  OpenBlackCamera();
  auto* canvas = MakeCanvas();
  std::vector<Image*> images;
  for (size_t i = 0; i < cases.size(); ++i) {
    auto* object = MakeRect(canvas, {180.0f + 240.0f * i, 960}, {200, 200}, cases[i].name);
    images.push_back(AddImage(object, Color::White()));
    object->AddComponent<Button>()->SetInteractable(cases[i].interactable);
  }
  // The pointer's hooks, as the pointer router delivers them.
  const PointerEvent event{};
  for (size_t i = 0; i < cases.size(); ++i) {
    GameObject& object = images[i]->GetGameObject();
    if (cases[i].press)
      engine().GetWorld().Send(object,
                               [&](Component& c) { ComponentHooks::PointerDown(c, event); });
    if (cases[i].release)
      engine().GetWorld().Send(object, [&](Component& c) { ComponentHooks::PointerUp(c, event); });
  }
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  std::vector<Rgb> seen;
  for (size_t i = 0; i < cases.size(); ++i) {
    // The look is the button's business; the picture must show whatever tint it set.
    Color tint = images[i]->Tint();
    Rgb expected = ToRgb({tint.r * tint.a, tint.g * tint.a, tint.b * tint.a});
    seen.push_back(shot.AtCanvas(180.0f + 240.0f * i, 960));
    EXPECT_TRUE(Near(seen[i], expected)) << cases[i].name << ": " << seen[i] << ", tint " << tint.r
                                         << " " << tint.g << " " << tint.b << " " << tint.a;
  }
  // And the looks differ where they should: pressed and disabled are darker than normal.
  EXPECT_TRUE(Near(seen[0], kWhite)) << seen[0];
  EXPECT_LT(seen[1].g, seen[0].g - 20) << "pressed";
  EXPECT_TRUE(Near(seen[2], seen[0])) << "released again";
  EXPECT_LT(seen[3].g, seen[0].g - 20) << "not interactable";
}

// --- Text anchors ---

struct AnchorCase {
  const char* name;
  TextAnchor anchor;
  int h;  // -1 left, 0 centre, 1 right
  int v;  // 1 upper, 0 middle, -1 lower
};

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive, screenshot pixels (y down)
  bool Empty() const { return x1 < x0; }
};

// The ink of a block on white: the bounding box of the pixels that are clearly not white.
Box InkBox(const Screenshot& pShot, int pX0, int pY0, int pW, int pH) {
  Box b;
  for (int y = pY0; y < pY0 + pH; ++y)
    for (int x = pX0; x < pX0 + pW; ++x)
      if (!Near(pShot.At(x, y), kWhite, 40)) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

// In a window of the canvas's shape, and in a wider one with bars beside the canvas.
struct WindowCase {
  const char* name;
  int width, height;
};
void PrintTo(const WindowCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class DesktopTextAnchorTest : public test::DesktopTest,
                              public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DesktopTextAnchorTest, TextsSitWhereTheirAnchorsSay) {
  ASSERT_NE(Font::Default(), nullptr) << Font::LastError();
  const WindowCase& window = GetParam();
  const std::vector<AnchorCase> cases = {
      {"UpperLeft", TextAnchor::UpperLeft, -1, 1},
      {"UpperCenter", TextAnchor::UpperCenter, 0, 1},
      {"UpperRight", TextAnchor::UpperRight, 1, 1},
      {"MiddleLeft", TextAnchor::MiddleLeft, -1, 0},
      {"MiddleCenter", TextAnchor::MiddleCenter, 0, 0},
      {"MiddleRight", TextAnchor::MiddleRight, 1, 0},
      {"LowerLeft", TextAnchor::LowerLeft, -1, -1},
      {"LowerCenter", TextAnchor::LowerCenter, 0, -1},
      {"LowerRight", TextAnchor::LowerRight, 1, -1},
  };
  AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color::White());
  auto* canvas = MakeCanvas();
  // The screen cut into nine cells of 360 x 640 canvas pixels (180 x 320 in the screenshot),
  // each with a text at a different anchor. "Mg" has a capital and a descender, so a text off
  // its baseline or upside down shows.
  constexpr int kCellW = 180, kCellH = 320;
  constexpr float kSize = 100;  // 50 pixels from ascender to descender in the screenshot
  for (size_t i = 0; i < cases.size(); ++i) {
    int col = static_cast<int>(i % 3), row = static_cast<int>(i / 3);
    Vec2 centre{360.0f * col + 180, 1920.0f - 640.0f * row - 320};
    auto* text = MakeRect(canvas, centre, {360, 640}, cases[i].name)->AddComponent<Text>();
    text->SetText("Mg");
    text->SetFontSize(static_cast<int>(kSize));
    text->SetAlignment(cases[i].anchor);
    text->SetColor(Color::Black());
  }
  desktop::DesktopConfig config;
  config.windowWidth = window.width;
  config.windowHeight = window.height;
  ASSERT_TRUE(Open(1, config));
  Screenshot shot = RunAndCapture();
  ASSERT_EQ(shot.height, 960) << "the cells assume a canvas 960 pixels high";
  const int bar = (shot.width - 540) / 2;
  for (size_t i = 0; i < cases.size(); ++i) {
    const AnchorCase& c = cases[i];
    SCOPED_TRACE(c.name);
    int cx0 = bar + kCellW * static_cast<int>(i % 3), cy0 = kCellH * static_cast<int>(i / 3);
    Box ink = InkBox(shot, cx0, cy0, kCellW, kCellH);
    ASSERT_FALSE(ink.Empty()) << "no ink in the cell";
    // Left and right: the side bearing of a letter is a few pixels; centred: both sides even.
    float inkMidX = (ink.x0 + ink.x1) / 2.0f, inkMidY = (ink.y0 + ink.y1) / 2.0f;
    if (c.h < 0) {
      EXPECT_GE(ink.x0, cx0);
      EXPECT_LE(ink.x0, cx0 + 8);
    } else if (c.h > 0) {
      EXPECT_LE(ink.x1, cx0 + kCellW - 1);
      EXPECT_GE(ink.x1, cx0 + kCellW - 1 - 8);
    } else {
      EXPECT_NEAR(inkMidX, cx0 + kCellW / 2.0f, 3.0f);
    }
    // Upper: the capital's top a little below the ascender line at the cell's top; lower: the
    // descender at the cell's bottom; middle: the block of ascender to descender centred.
    if (c.v > 0) {
      EXPECT_GE(ink.y0, cy0);
      EXPECT_LE(ink.y0, cy0 + 16);
    } else if (c.v < 0) {
      EXPECT_LE(ink.y1, cy0 + kCellH - 1);
      EXPECT_GE(ink.y1, cy0 + kCellH - 1 - 8);
    } else {
      EXPECT_NEAR(inkMidY, cy0 + kCellH / 2.0f, 8.0f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, DesktopTextAnchorTest,
                         ::testing::Values(WindowCase{"CanvasShaped", 540, 960},
                                           WindowCase{"WithBars", 900, 960}),
                         [](const ::testing::TestParamInfo<WindowCase>& pInfo) {
                           return std::string(pInfo.param.name);
                         });

// --- Masks ---

struct Probe {
  const char* what;
  Vec2 canvas;
  Rgb expected;
};

TEST_F(DesktopUiTest, MasksClipWhatIsBelowThem) {
  ASSERT_NE(Font::Default(), nullptr) << Font::LastError();
  OpenBlackCamera();
  const Color red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0}, yellow{1, 1, 0}, cyan{0, 1, 1},
      orange{1, 0.5f, 0};
  auto* canvas = MakeCanvas(0);

  // A: a mask over 120..420 x 1350..1650 with its own red image, a big blue image below it and
  // a white text too wide for it.
  auto* a = MakeRect(canvas, {270, 1500}, {300, 300}, "A");
  AddImage(a, red);
  a->AddComponent<Mask>();
  AddImage(MakeRect(a, {150, 150}, {600, 600}), blue);
  auto* text = MakeRect(a, {150, 60}, {800, 100})->AddComponent<Text>();
  text->SetText("MMMMMMMMMMMM");
  text->SetFontSize(80);
  text->SetColor(Color::White());
  // B, inside A: a mask over 320..520 x 1550..1750 without an image of its own; what is below
  // it shows only where A and B overlap, 320..420 x 1550..1650.
  auto* b = MakeRect(a, {300, 300}, {200, 200}, "B");
  b->AddComponent<Mask>();
  AddImage(MakeRect(b, {100, 100}, {600, 600}), green);

  // D: a disabled mask over 120..420 x 750..1050 clips nothing.
  auto* d = MakeRect(canvas, {270, 900}, {300, 300}, "D");
  d->AddComponent<Mask>()->SetEnabled(false);
  AddImage(MakeRect(d, {150, 150}, {500, 500}), Color::White());
  // E: after the masked trees, on no mask at all.
  AddImage(MakeRect(canvas, {810, 900}, {300, 300}, "E"), cyan);
  // C: a mask over 660..960 x 1350..1650 whose own red image is hidden; a yellow image below
  // it reaches past it above and below.
  auto* c = MakeRect(canvas, {810, 1500}, {300, 300}, "C");
  AddImage(c, red);
  c->AddComponent<Mask>()->SetShowMaskGraphic(false);
  AddImage(MakeRect(c, {150, 150}, {200, 400}), yellow);
  // A later canvas is no child of any mask.
  AddImage(MakeRect(MakeCanvas(1), {540, 300}, {400, 200}), orange);

  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  const std::vector<Probe> probes = {
      {"A: its child inside it", {270, 1500}, ToRgb(blue)},
      {"A: its child near its corner", {135, 1365}, ToRgb(blue)},
      {"A: its child left of it", {100, 1500}, kBlack},
      {"A: its child above it", {270, 1700}, kBlack},
      {"A: its child right of it", {470, 1450}, kBlack},
      {"B in A: where both overlap", {370, 1600}, ToRgb(green)},
      {"B in A: in B right of A", {470, 1600}, kBlack},
      {"B in A: in B above A", {370, 1700}, kBlack},
      {"D disabled: its child outside it", {70, 900}, kWhite},
      {"E on no mask", {810, 900}, ToRgb(cyan)},
      {"C: its hidden image", {680, 1500}, kBlack},
      {"C: its child inside it", {810, 1500}, ToRgb(yellow)},
      {"C: its child above it", {810, 1680}, kBlack},
      {"C: its child below it", {810, 1320}, kBlack},
      {"a later canvas", {540, 300}, ToRgb(orange)},
  };
  for (const Probe& p : probes) {
    Rgb pixel = shot.AtCanvas(p.canvas.x, p.canvas.y);
    EXPECT_TRUE(Near(pixel, p.expected)) << p.what << ": " << pixel;
  }
  // The text's ink: white letters over the blue inside A, nothing right of A (canvas 430..650
  // x 1360..1460 is screenshot 215..325 x 230..280).
  EXPECT_EQ(CountDifferent(shot, 215, 230, 110, 50, kBlack), 0) << "text outside its mask";
  int whiteInside = 0;
  for (int y = 230; y < 280; ++y)
    for (int x = 62; x < 208; ++x) whiteInside += Near(shot.At(x, y), kWhite, 60);
  EXPECT_GT(whiteInside, 100) << "text inside its mask";
}

TEST_F(DesktopUiTest, ShrinkToFitKeepsALongTextInsideItsRectangle) {
  ASSERT_NE(Font::Default(), nullptr) << Font::LastError();
  OpenBlackCamera();
  auto* canvas = MakeCanvas();
  // Two 400 x 100 rectangles with the same long name at 80: the upper one shrinks to fit.
  std::vector<Text*> texts;
  for (float y : {1400.0f, 600.0f}) {
    auto* t = MakeRect(canvas, {540, y}, {400, 100})->AddComponent<Text>();
    t->SetText("Legendary Archer");
    t->SetFontSize(80);
    t->SetColor(Color::White());
    texts.push_back(t);
  }
  texts[0]->SetShrinkToFit(true);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  // White pixels left and right of the rectangles (picture x below 170 or from 370 on).
  auto outside = [&](int pY0) {
    int n = 0;
    for (int y = pY0; y < pY0 + 50; ++y)
      for (int x = 0; x < 540; ++x)
        if (x < 168 || x >= 372) n += Near(shot.At(x, y), kWhite, 80);
    return n;
  };
  EXPECT_EQ(outside(260 - 25), 0) << "the shrunk text stays inside";
  EXPECT_GT(outside(660 - 25), 20) << "the other one runs past its rectangle";
}

}  // namespace
}  // namespace mf
