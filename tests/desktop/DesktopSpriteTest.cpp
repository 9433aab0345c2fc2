// Procedural sprites beyond plain shapes: stars, soft edges, corner radii, the emblems that
// make a shape read as a picture (glyphs, a disc, rows of marks), with the image's tint and
// fade groups on them, and mesh pictures drawn into textures of their own. Read back from the
// screenshot of one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/MeshPicture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Sprite.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace mf {
namespace {

using test::AddCamera;
using test::AddImage;
using test::MakeCanvas;
using test::MakeRect;
using test::Near;
using test::Rgb;
using test::Screenshot;
using test::ToRgb;

using test::kBlack;

// Runs of pixels near a colour along one picture row: how many separate pieces it crosses.
int PiecesOnRow(const Screenshot& pShot, int pY, int pX0, int pX1, Rgb pColor) {
  int pieces = 0;
  bool inside = false;
  for (int x = pX0; x < pX1; ++x) {
    bool on = Near(pShot.At(x, pY), pColor, 40);
    if (on && !inside) ++pieces;
    inside = on;
  }
  return pieces;
}

// The rows of a block that hold a colour, grouped into bands of neighbouring rows: one band
// per row of marks. Each band's middle row.
std::vector<int> BandsOf(const Screenshot& pShot, int pX0, int pX1, int pY0, int pY1, Rgb pColor) {
  std::vector<int> middles;
  int start = -1;
  for (int y = pY0; y <= pY1; ++y) {
    bool any = false;
    for (int x = pX0; x < pX1 && !any; ++x) any = Near(pShot.At(x, y), pColor, 40);
    if (any && start < 0) start = y;
    if (!any && start >= 0) {
      middles.push_back((start + y - 1) / 2);
      start = -1;
    }
  }
  if (start >= 0) middles.push_back((start + pY1) / 2);
  return middles;
}

int CountNear(const Screenshot& pShot, int pX0, int pY0, int pW, int pH, Rgb pColor, int pTol) {
  int n = 0;
  for (int y = pY0; y < pY0 + pH; ++y)
    for (int x = pX0; x < pX0 + pW; ++x) n += Near(pShot.At(x, y), pColor, pTol);
  return n;
}

class DesktopSpriteTest : public test::DesktopTest {
 protected:
  void SetUp() override {
    test::DesktopTest::SetUp();
    AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color::Black());
    mCanvas = MakeCanvas();
  }
  // An image of a sprite of its own, centred at a canvas point.
  Image* MakeImage(Vec2 pCentre, Vec2 pSize, Color pColor, Sprite::Kind pKind) {
    Image* image = AddImage(MakeRect(mCanvas, pCentre, pSize), pColor, pKind);
    return image;
  }
  Sprite& SpriteOf(Image* pImage) { return *pImage->GetSprite(); }
  GameObject* mCanvas = nullptr;
};

TEST_F(DesktopSpriteTest, StarsFillLessOfTheirBoxThanDotsAndPointUp) {
  // A 300 px star and a 300 px circle side by side (150 px each in the picture).
  MakeImage({300, 960}, {300, 300}, Color::White(), Sprite::Kind::Star);
  MakeImage({780, 960}, {300, 300}, Color::White(), Sprite::Kind::Circle);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  const Rgb white{255, 255, 255};
  const int star = CountNear(shot, 75, 405, 150, 150, white, 60);
  const int dot = CountNear(shot, 315, 405, 150, 150, white, 60);
  // A circle covers pi/4 of its box; a five-pointed star with an inner radius of half the outer,
  // fitted into the box, about 0.41 of it.
  EXPECT_NEAR(dot / (150.0 * 150.0), 0.785, 0.03) << dot;
  EXPECT_NEAR(star / (150.0 * 150.0), 0.41, 0.04) << star;
  // One point up, two feet down: one piece crosses the row near the top, two near the bottom.
  EXPECT_EQ(PiecesOnRow(shot, 420, 75, 225, white), 1);
  EXPECT_EQ(PiecesOnRow(shot, 540, 75, 225, white), 2);
  EXPECT_TRUE(Near(shot.At(150, 480), white)) << "the middle is filled";
}

TEST_F(DesktopSpriteTest, CornerRadiusAndSoftnessShapeTheEdge) {
  // Left: square corners (radius 0). Middle: the default radius. Right: a soft-edged shadow.
  Image* square = MakeImage({200, 960}, {240, 240}, Color::White(), Sprite::Kind::Rounded);
  SpriteOf(square).SetCornerRadius(0);
  MakeImage({540, 960}, {240, 240}, Color::White(), Sprite::Kind::Rounded);
  Image* soft = MakeImage({880, 960}, {240, 240}, Color::White(), Sprite::Kind::Rounded);
  SpriteOf(soft).SetSoftness(40);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  // The outermost corner pixel (canvas (81, 1079) of the left image).
  EXPECT_TRUE(Near(shot.At(41, 421), {255, 255, 255})) << shot.At(41, 421);
  EXPECT_TRUE(Near(shot.At(211, 421), kBlack)) << "a rounded corner is cut: " << shot.At(211, 421);
  // Across the left edge of each image on the middle row: the crisp one jumps within a pixel or
  // two, the soft one ramps over about its softness (40 canvas px: 20 picture px).
  auto ramp = [&](int pX0, int pX1) {
    int partial = 0;
    for (int x = pX0; x < pX1; ++x) {
      int v = shot.At(x, 480).g;
      partial += v > 20 && v < 235;
    }
    return partial;
  };
  EXPECT_LE(ramp(180, 230), 2);
  EXPECT_GE(ramp(350, 400), 12);
}

TEST_F(DesktopSpriteTest, EmblemDrawsItsDiscGlyphsAndMarksOverTheShape) {
  ASSERT_NE(Font::Default(), nullptr) << Font::LastError();
  // A card picture: a blue rounded square, a white letter on a dark disc, three gold stars.
  Image* icon = MakeImage({540, 960}, {600, 600}, {0.2f, 0.4f, 0.9f}, Sprite::Kind::Rounded);
  SpriteEmblem emblem;
  emblem.glyphs = "H";
  emblem.glyphColor = Color::White();
  emblem.discColor = {0.1f, 0.1f, 0.3f};
  emblem.marks = 3;
  emblem.markColor = {1, 0.8f, 0};
  SpriteOf(icon).SetEmblem(emblem);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  // The picture: 300 x 300 px centred at (270, 480), side 300.
  const Rgb blue = ToRgb({0.2f, 0.4f, 0.9f}), disc = ToRgb({0.1f, 0.1f, 0.3f});
  const Rgb gold = ToRgb({1, 0.8f, 0});
  EXPECT_TRUE(Near(shot.At(140, 480), blue)) << "the shape shows round the emblem";
  // The stack (glyphs 0.5, gap 0.04, marks 0.15 of the side) is centred: the glyphs' middle
  // sits 0.095 of the side above the picture's middle, the marks' middle 0.27 below it.
  const int glyphMiddle = 480 - static_cast<int>(0.095f * 300);
  const int marksMiddle = 480 + static_cast<int>(0.27f * 300);
  EXPECT_GT(CountNear(shot, 195, glyphMiddle - 70, 150, 140, {255, 255, 255}, 30), 300)
      << "the letter in white";
  EXPECT_TRUE(Near(shot.At(270 - 95, glyphMiddle), disc)) << shot.At(175, glyphMiddle);
  EXPECT_TRUE(Near(shot.At(270 - 120, glyphMiddle), blue)) << "the disc is 0.72 of the side";
  // The disc stays centred on the shape while the glyphs move up: below the marks, between
  // two stars, it is still there.
  EXPECT_TRUE(Near(shot.At(241, 580), disc)) << shot.At(241, 580);
  std::vector<int> bands = BandsOf(shot, 120, 420, 500, 620, gold);
  ASSERT_EQ(bands.size(), 1u) << "one row of marks";
  EXPECT_NEAR(bands[0], marksMiddle, 4);
  EXPECT_EQ(PiecesOnRow(shot, bands[0], 120, 420, gold), 3);
}

TEST_F(DesktopSpriteTest, MarksWrapIntoCentredRows) {
  struct Case {
    int marks, perRow;
    std::vector<int> perBand;
  };
  const std::vector<Case> cases = {{1, 5, {1}},     {5, 5, {5}}, {7, 5, {5, 2}},
                                   {10, 5, {5, 5}}, {4, 0, {4}}, {0, 5, {}}};
  const Rgb gold{255, 204, 0};
  std::vector<Image*> icons;
  for (size_t i = 0; i < cases.size(); ++i) {
    // Dots, no glyphs: the rows alone, centred in a tall cell of their own.
    Image* icon =
        MakeImage({90.0f + 180.0f * i, 960}, {170, 800}, {0.2f, 0.2f, 0.2f}, Sprite::Kind::Solid);
    SpriteEmblem emblem;
    emblem.marks = cases[i].marks;
    emblem.marksPerRow = cases[i].perRow;
    emblem.markShape = SpriteEmblem::Mark::Dot;
    emblem.markColor = {1, 0.8f, 0};
    SpriteOf(icon).SetEmblem(emblem);
  }
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("marks " + std::to_string(cases[i].marks) + ", per row " +
                 std::to_string(cases[i].perRow));
    const int x0 = static_cast<int>(90 * i) + 3, x1 = x0 + 79;
    std::vector<int> bands = BandsOf(shot, x0, x1, 100, 860, gold);
    ASSERT_EQ(bands.size(), cases[i].perBand.size());
    for (size_t b = 0; b < bands.size(); ++b)
      EXPECT_EQ(PiecesOnRow(shot, bands[b], x0, x1, gold), cases[i].perBand[b]) << "row " << b;
    if (bands.empty()) continue;
    // The rows together are centred on the image.
    EXPECT_NEAR(0.5f * (bands.front() + bands.back()), 480, 3);
  }
}

TEST_F(DesktopSpriteTest, EmblemTakesTheImagesTintAndFadeButNotItsColour) {
  ASSERT_NE(Font::Default(), nullptr) << Font::LastError();
  // Three images of one sprite: as it is, tinted half grey (a pressed look), and in a group at
  // alpha 0. The image colour is dark; the disc is white whatever the image's colour.
  auto sprite = std::make_shared<Sprite>(Sprite::Kind::Rounded);
  SpriteEmblem emblem;
  emblem.discColor = Color::White();
  emblem.discSize = 0.5f;
  sprite->SetEmblem(emblem);
  std::vector<Image*> images;
  for (int i = 0; i < 3; ++i) {
    Image* image = MakeImage({180.0f + 360.0f * i, 960}, {300, 300}, {0.1f, 0.3f, 0.1f},
                             Sprite::Kind::Rounded);
    image->SetSprite(sprite);
    images.push_back(image);
  }
  images[1]->SetTint({0.5f, 0.5f, 0.5f});
  images[2]->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  EXPECT_TRUE(Near(shot.At(90, 480), {255, 255, 255})) << shot.At(90, 480);
  EXPECT_TRUE(Near(shot.At(270, 480), {128, 128, 128})) << shot.At(270, 480);
  EXPECT_TRUE(Near(shot.At(450, 480), kBlack)) << "faded out with its image: " << shot.At(450, 480);
}

TEST_F(DesktopSpriteTest, EveryIconDrawsAShapeOfItsOwnInItsColour) {
  // The eight icons in gold, 240 canvas pixels square (120 in the picture), four to a row.
  const Sprite::Icon icons[] = {Sprite::Icon::Coin,      Sprite::Icon::Cards, Sprite::Icon::Sound,
                                Sprite::Icon::Vibration, Sprite::Icon::Speed, Sprite::Icon::Book,
                                Sprite::Icon::Gear,      Sprite::Icon::Cross};
  const Color gold{1, 0.8f, 0.2f};
  constexpr int kSide = 120;
  struct Box {
    int x0, y0;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < 8; ++i) {
    const Vec2 centre{135.0f + 270.0f * static_cast<float>(i % 4), i < 4 ? 1260.0f : 660.0f};
    Image* image = MakeImage(centre, {240, 240}, gold, Sprite::Kind::Icon);
    image->SetSprite(std::make_shared<Sprite>(icons[i]));
    boxes.push_back({static_cast<int>(centre.x / 2) - kSide / 2,
                     static_cast<int>((1920 - centre.y) / 2) - kSide / 2});
  }
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  std::vector<std::vector<bool>> masks;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("icon " + std::to_string(i));
    std::vector<bool> mask(kSide * kSide);
    int inked = 0, stray = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const Rgb pixel = shot.At(boxes[i].x0 + x, boxes[i].y0 + y);
        mask[y * kSide + x] = Near(pixel, ToRgb(gold), 40);
        inked += mask[y * kSide + x];
        // Only the icon's colour, the background, or the smoothed edge between them.
        stray += !mask[y * kSide + x] && !Near(pixel, kBlack, 40) && pixel.b > pixel.r;
      }
    const double share = static_cast<double>(inked) / (kSide * kSide);
    EXPECT_GT(share, 0.12) << "a shape that reads at a glance";
    EXPECT_LT(share, 0.75) << "a pictogram, not a filled square";
    EXPECT_EQ(stray, 0) << "drawn in the image's colour";
    masks.push_back(std::move(mask));
  }
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b) {
      int differ = 0;
      for (int k = 0; k < kSide * kSide; ++k) differ += masks[a][k] != masks[b][k];
      EXPECT_GT(differ, kSide * kSide / 10) << "icons " << a << " and " << b << " look alike";
    }
  // The gear has its hole in the middle, the coin its pressed ring round a star.
  EXPECT_TRUE(Near(shot.At(boxes[6].x0 + kSide / 2, boxes[6].y0 + kSide / 2), kBlack, 40));
  // The ring lies at 0.68 of the half side: 41 of 60 pixels from the middle.
  EXPECT_FALSE(masks[0][(kSide / 2) * kSide + kSide / 2 - 41]) << "the coin's ring";
  EXPECT_TRUE(masks[0][(kSide / 2) * kSide + kSide / 2 - 28]) << "the coin's face";
  EXPECT_FALSE(masks[0][(kSide / 2) * kSide + kSide / 2]) << "the coin's star";
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

// One unlit red box in front of the picture's camera, covering most of it.
std::shared_ptr<MeshPicture> RedBoxPicture() {
  auto picture = std::make_shared<MeshPicture>();
  picture->parts.push_back(
      {PrimitiveMesh::Box, Mat4::TRS({}, Quat::Identity(), {2, 2, 2}), {1, 0, 0, 1}, true});
  picture->cameraPosition = {0, 0, -5};
  picture->fieldOfView = 40;
  picture->pixels = 128;
  return picture;
}

TEST_F(DesktopSpriteTest, AMeshPictureMetFirstByTheUiIsDrawnThenAndTheUiCarriesOn) {
  // Inside a mask: the picture in its colours, then as a silhouette, then a see-through bar
  // half across the mask's top edge. Nothing prepared the picture: the UI's first sight of it
  // draws it, in the middle of the UI's own drawing.
  GameObject* clip = test::MakeRect(mCanvas, {540, 960}, {800, 400}, "Clip");
  test::AddImage(clip, {0.3f, 0.3f, 0.3f, 1});
  clip->AddComponent<Mask>();
  auto picture = RedBoxPicture();
  Image* own = test::AddImage(test::MakeRect(clip, {200, 200}, {300, 300}), Color::White());
  own->GetSprite()->SetPicture(picture);
  Image* shadow = test::AddImage(test::MakeRect(clip, {600, 200}, {300, 300}), Color::White());
  shadow->GetSprite()->SetPicture(picture);
  shadow->GetSprite()->SetSilhouetteColor({0, 0.8f, 0, 1});
  test::AddImage(test::MakeRect(clip, {400, 400}, {120, 100}), {0, 0, 1, 0.5f});
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  // The box in its colour, the same box as a green outline, the image's white round them.
  EXPECT_TRUE(Near(shot.AtCanvas(340, 960), {255, 0, 0})) << shot.AtCanvas(340, 960);
  EXPECT_TRUE(Near(shot.AtCanvas(740, 960), {0, 204, 0})) << shot.AtCanvas(740, 960);
  EXPECT_TRUE(Near(shot.AtCanvas(340 + 140, 960), {255, 255, 255}));
  EXPECT_TRUE(Near(shot.AtCanvas(740 + 140, 960), {255, 255, 255}));
  // After the picture, the UI still blends and clips: the bar is blue over grey inside the mask
  // and nothing outside it.
  const Rgb inside = shot.AtCanvas(540, 1135);
  EXPECT_TRUE(Near(inside, {38, 38, 166}, 8)) << inside;
  EXPECT_TRUE(Near(shot.AtCanvas(540, 1185), kBlack)) << shot.AtCanvas(540, 1185);
}

TEST_F(DesktopSpriteTest, AMeshPictureIsCutToItsMedalsDisc) {
  // A round sprite with a backdrop disc at 0.6 of it: the picture stays inside the disc, the
  // ring between disc and edge shows the image's own colour.
  auto sprite = std::make_shared<Sprite>(Sprite::Kind::Circle);
  SpriteEmblem emblem;
  emblem.discColor = {0, 0, 1, 1};
  emblem.discSize = 0.6f;
  sprite->SetEmblem(emblem);
  sprite->SetPicture(RedBoxPicture());
  Image* image = MakeImage({540, 960}, {400, 400}, Color::White(), Sprite::Kind::Circle);
  image->SetSprite(sprite);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  EXPECT_TRUE(Near(shot.AtCanvas(540, 960), {255, 0, 0}));
  // 0.3 of the side from the middle is the disc's edge: red inside it, white past it.
  EXPECT_TRUE(Near(shot.AtCanvas(540 + 100, 960), {255, 0, 0}));
  EXPECT_TRUE(Near(shot.AtCanvas(540 + 150, 960), {255, 255, 255})) << shot.AtCanvas(690, 960);
}

}  // namespace
}  // namespace mf
