// What the desktop renderer puts on screen: the 3D view (sky, lit ground, dissolving
// materials, viewports, bars) and the UI over it (texts, images, draw order), read back from
// the screenshot.
#include <gtest/gtest.h>

#include <stb_image_write.h>
#include <ostream>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/modules/StandardModules.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace mf {
namespace {

using test::AddCamera;
using test::AddImage;
using test::CountDifferent;
using test::MakeCanvas;
using test::MakeRect;
using test::Near;
using test::Rgb;
using test::Screenshot;
using test::ToRgb;

constexpr Color kSky{0.53f, 0.74f, 0.92f};
constexpr Color kGrass{0.25f, 0.6f, 0.2f};

// The table view the game uses: a 40x40 ground seen from above and behind.
void BuildGroundScene(Vec3 pLightEuler) {
  auto* ground = GameObject::Create("Ground");
  ground->GetTransform().SetLocalScale({4, 1, 4});
  ground->AddComponent<MeshRenderer>(PrimitiveMesh::Plane, std::make_shared<Material>(kGrass));
  auto* light = GameObject::Create("Light");
  light->GetTransform().SetEulerAngles(pLightEuler);
  light->AddComponent<Light>();
  AddCamera({0, 19, -16}, {55, 0, 0}, 80, kSky);
}

class DesktopRenderTest : public test::DesktopTest {};

TEST_F(DesktopRenderTest, GroundBelowSkyAbove) {
  BuildGroundScene({50, -30, 0});
  ASSERT_TRUE(Open(3));
  Screenshot shot = RunAndCapture();
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  EXPECT_EQ(engine().GetTime().frameCount, 3) << "three frames ran";

  Rgb sky = shot.Mean(250, 4, 40, 30);
  EXPECT_TRUE(Near(sky, ToRgb(kSky))) << "top centre: " << sky;
  Rgb ground = shot.Mean(250, 900, 40, 40);
  EXPECT_GT(ground.g, ground.r + 40) << "bottom centre: " << ground;
  EXPECT_GT(ground.g, ground.b + 40) << "bottom centre: " << ground;
  EXPECT_GT(std::abs(ground.r - sky.r) + std::abs(ground.g - sky.g) + std::abs(ground.b - sky.b),
            100);
  // The far edge of the ground crosses the picture: sky above it, ground below, on one column.
  int edge = -1;
  for (int y = 0; y < shot.height && edge < 0; ++y)
    if (!Near(shot.At(270, y), ToRgb(kSky), 6)) edge = y;
  EXPECT_GT(edge, 40);
  EXPECT_LT(edge, 480) << "the horizon of the ground is in the upper half";
}

TEST_F(DesktopRenderTest, LightFromAboveBrightensTheGround) {
  // The same ground lit straight down and then from below (which leaves its top side to the
  // ambient light alone).
  Rgb lit, unlit;
  {
    BuildGroundScene({90, 0, 0});
    ASSERT_TRUE(Open(1));
    lit = RunAndCapture().Mean(250, 800, 40, 40);
    mBackend.Close();
  }
  mEngine.reset();  // before the next one: an engine hands "current" back when it goes
  mEngine = std::make_unique<Engine>(8);
  InstallStandardModules(*mEngine);
  BuildGroundScene({-90, 0, 0});
  ASSERT_TRUE(Open(1));
  unlit = RunAndCapture().Mean(250, 800, 40, 40);
  EXPECT_GT(lit.g, unlit.g + 60) << "lit " << lit << " vs unlit " << unlit;
  EXPECT_GT(unlit.g, 20) << "ambient light still shows the ground";
}

TEST_F(DesktopRenderTest, UnlitMaterialKeepsItsColour) {
  auto* box = GameObject::Create("Box");
  box->GetTransform().SetLocalScale({3, 3, 3});
  auto material = std::make_shared<Material>(Color{0.8f, 0.2f, 0.6f});
  material->SetUnlit(true);
  box->AddComponent<MeshRenderer>(PrimitiveMesh::Box, material);
  AddCamera({0, 0, -5}, {0, 0, 0}, 60, kSky);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  EXPECT_TRUE(Near(shot.Mean(260, 470, 20, 20), ToRgb(material->GetColor())))
      << shot.Mean(260, 470, 20, 20);
}

TEST_F(DesktopRenderTest, DissolveTakesAwayMoreOfAMeshTheHigherItsAmount) {
  // Six flat boxes stacked up the screen, each with its own material: without the float, then
  // amounts 0, 0.25, 0.5, 0.75 and 1.
  struct Row {
    const char* name;
    bool hasFloat;
    float amount;
  };
  const std::vector<Row> rows = {{"NoFloat", false, 0},          {"Zero", true, 0},
                                 {"Quarter", true, 0.25f},       {"Half", true, 0.5f},
                                 {"ThreeQuarters", true, 0.75f}, {"Whole", true, 1.0f}};
  const Color blue{0.2f, 0.3f, 0.8f};
  const Rgb kEdge{255, 209, 115};  // the shader's glow just above the cut
  Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0}, 60, kSky);
  std::vector<float> centres;
  for (size_t i = 0; i < rows.size(); ++i) {
    float y = 4.75f - 1.9f * static_cast<float>(i);
    centres.push_back(y);
    auto* box = GameObject::Create(rows[i].name);
    box->GetTransform().SetPosition({0, y, 0});
    box->GetTransform().SetLocalScale({5, 1.7f, 0.1f});
    auto material = std::make_shared<Material>(blue);
    material->SetUnlit(true);
    if (rows[i].hasFloat) material->SetFloat("_Dissolve", rows[i].amount);
    box->AddComponent<MeshRenderer>(PrimitiveMesh::Box, material);
  }
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  std::vector<double> whole, gone;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    // A grid of points on the box's front face, inside its border.
    int material = 0, sky = 0, edge = 0, other = 0, n = 0;
    for (float fx = -2.3f; fx <= 2.3f; fx += 0.05f)
      for (float fy = -0.75f; fy <= 0.75f; fy += 0.05f, ++n) {
        Vec3 screen = camera->WorldToScreenPoint({fx, centres[i] + fy, -0.05f});
        Rgb pixel = shot.AtCanvas(screen.x, screen.y);
        if (Near(pixel, ToRgb(blue), 6))
          ++material;
        else if (Near(pixel, ToRgb(kSky), 6))
          ++sky;
        else if (Near(pixel, kEdge, 6))
          ++edge;
        else
          ++other;
      }
    EXPECT_EQ(other, 0) << "every pixel is the mesh, its edge or the sky behind it";
    whole.push_back(static_cast<double>(material) / n);
    gone.push_back(static_cast<double>(sky) / n);
    if (!rows[i].hasFloat || rows[i].amount == 0) {
      EXPECT_EQ(material, n) << "whole";
    } else if (rows[i].amount >= 1) {
      EXPECT_EQ(sky, n) << "gone";
    } else {
      EXPECT_GT(edge, 0) << "a bright edge where it is cut";
      EXPECT_LT(edge, n / 5) << "the edge is thin";
    }
  }
  EXPECT_GT(whole[3], 0.1) << "half: some of it left";
  EXPECT_GT(gone[3], 0.1) << "half: some of it gone";
  for (size_t i = 2; i < rows.size(); ++i)
    EXPECT_GT(gone[i], gone[i - 1]) << rows[i].name << " takes more than " << rows[i - 1].name;
}

TEST_F(DesktopRenderTest, WideWindowGetsBlackBarsBesideTheCanvas) {
  AddCamera({0, 0, -5}, {0, 0, 0}, 60, kSky);
  desktop::DesktopConfig config;
  config.windowWidth = 900;
  config.windowHeight = 960;  // the canvas is 540 wide at this height: 180 of bar each side
  ASSERT_TRUE(Open(1, config));
  Screenshot shot = RunAndCapture();
  ASSERT_EQ(shot.width, 900);
  EXPECT_TRUE(Near(shot.Mean(0, 0, 170, 960), Rgb{0, 0, 0}, 1)) << "left bar";
  EXPECT_TRUE(Near(shot.Mean(730, 0, 170, 960), Rgb{0, 0, 0}, 1)) << "right bar";
  EXPECT_TRUE(Near(shot.Mean(190, 0, 520, 960), ToRgb(kSky))) << "the canvas between them";
}

TEST_F(DesktopRenderTest, CamerasClearOnlyTheirViewports) {
  Camera* left = AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color{1, 0, 0});
  left->SetViewport({0, 0, 0.5f, 1});
  Camera* topRight = AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color{0, 0, 1});
  topRight->SetViewport({0.5f, 0.5f, 0.5f, 0.5f});
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  EXPECT_TRUE(Near(shot.Mean(10, 10, 250, 940), Rgb{255, 0, 0})) << "left half";
  EXPECT_TRUE(Near(shot.Mean(280, 10, 250, 460), Rgb{0, 0, 255})) << "top right quarter";
  EXPECT_TRUE(Near(shot.Mean(280, 490, 250, 460), Rgb{0, 0, 0}))
      << "no camera covers the bottom right";
}

// A viewport moved past the canvas's edge (a shaken camera's) moves the picture by as much and
// paints nothing outside the canvas; it is not squeezed into the part left inside. A red wall
// fills the left half of the view; moved left by a fifth of the canvas, its edge goes from the
// middle (270 of 540) to 162.
TEST_F(DesktopRenderTest, AViewportPastTheCanvasMovesThePictureAndStaysInside) {
  auto* wall = GameObject::Create("Wall");
  wall->GetTransform().SetPosition({-5, 0, 0});
  wall->GetTransform().SetLocalScale({10, 10, 0.1f});
  auto wallMat = std::make_shared<Material>(Color{1, 0, 0});
  wallMat->SetUnlit(true);
  wall->AddComponent<MeshRenderer>(PrimitiveMesh::Box, wallMat);
  Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color{0, 0, 1});
  cam->SetViewport({-0.2f, 0, 1, 1});
  ASSERT_TRUE(Open(3));
  Screenshot shot = RunAndCapture();
  ASSERT_EQ(shot.width, 540);
  // The window is the canvas's own size: no bars.
  EXPECT_TRUE(Near(shot.Mean(20, 100, 120, 760), Rgb{255, 0, 0})) << "the wall, moved left";
  EXPECT_TRUE(Near(shot.Mean(185, 100, 200, 760), Rgb{0, 0, 255})) << "the sky where it was";
  // Nothing covers the canvas's right fifth: the clear stays inside the viewport.
  EXPECT_TRUE(Near(shot.Mean(440, 100, 90, 760), Rgb{0, 0, 0}));
}

// --- UI ---

struct TextCase {
  const char* name;
  const char* text;
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const TextCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class DesktopTextTest : public test::DesktopTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DesktopTextTest, TextDrawsInkInsideItsRectOnly) {
  ASSERT_NE(Font::Default(), nullptr) << Font::LastError();
  AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color::White());
  auto* canvas = MakeCanvas();
  // Canvas rect 140..940 x 860..1060: screenshot pixels 70..470 x 430..530.
  auto* label = MakeRect(canvas, {540, 960}, {800, 200});
  auto* text = label->AddComponent<Text>();
  text->SetText(GetParam().text);
  text->SetFontSize(120);
  text->SetColor(Color::Black());
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  const Rgb white{255, 255, 255};
  int inside = CountDifferent(shot, 70, 430, 400, 100, white);
  EXPECT_GT(inside, 1000) << "ink in the text's rectangle";
  EXPECT_EQ(CountDifferent(shot, 0, 0, 540, 400, white), 0) << "nothing above it";
  EXPECT_EQ(CountDifferent(shot, 0, 560, 540, 400, white), 0) << "nothing below it";
  // Centred: about as much ink left of the middle as right of it.
  int left = CountDifferent(shot, 70, 430, 200, 100, white),
      right = CountDifferent(shot, 270, 430, 200, 100, white);
  EXPECT_GT(left, inside / 4);
  EXPECT_GT(right, inside / 4);
}

INSTANTIATE_TEST_SUITE_P(Strings, DesktopTextTest,
                         ::testing::Values(TextCase{"Latin", "Mergefront"},
                                           TextCase{"Chinese", "合成战线"}),
                         [](const ::testing::TestParamInfo<TextCase>& pInfo) {
                           return std::string(pInfo.param.name);
                         });

struct ImageCase {
  const char* name;
  Sprite::Kind kind;
  Image::Type type;
  float fill;
  bool cornerPainted;     // the rectangle's very corner
  bool rightEdgePainted;  // the middle of its right edge, just inside
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const ImageCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class DesktopImageTest : public test::DesktopTest,
                         public ::testing::WithParamInterface<ImageCase> {};

TEST_P(DesktopImageTest, ShapesAndFill) {
  const ImageCase& c = GetParam();
  AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color::Black());
  auto* canvas = MakeCanvas();
  // Canvas rect 340..740 x 760..1160.
  Image* image = AddImage(MakeRect(canvas, {540, 960}, {400, 400}), Color{1, 0.5f, 0}, c.kind);
  image->SetType(c.type);
  image->SetFillAmount(c.fill);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  const Rgb orange = ToRgb(image->GetColor()), black{0, 0, 0};
  EXPECT_TRUE(Near(shot.AtCanvas(450, 960), orange))
      << "left of centre: " << shot.AtCanvas(450, 960);
  EXPECT_TRUE(Near(shot.AtCanvas(344, 1156), c.cornerPainted ? orange : black))
      << shot.AtCanvas(344, 1156);
  EXPECT_TRUE(Near(shot.AtCanvas(734, 960), c.rightEdgePainted ? orange : black))
      << shot.AtCanvas(734, 960);
  EXPECT_TRUE(Near(shot.AtCanvas(330, 960), black)) << "outside the rectangle";
}

constexpr auto kSimple = Image::Type::Simple;
constexpr auto kFilled = Image::Type::Filled;
INSTANTIATE_TEST_SUITE_P(
    Kinds, DesktopImageTest,
    ::testing::Values(
        ImageCase{"Solid", Sprite::Kind::Solid, kSimple, 1.0f, true, true},
        ImageCase{"Rounded", Sprite::Kind::Rounded, kSimple, 1.0f, false, true},
        ImageCase{"Circle", Sprite::Kind::Circle, kSimple, 1.0f, false, true},
        ImageCase{"SolidHalfFilled", Sprite::Kind::Solid, kFilled, 0.5f, true, false},
        ImageCase{"CircleHalfFilled", Sprite::Kind::Circle, kFilled, 0.5f, false, false},
        // The amount only counts for a filled image.
        ImageCase{"SimpleIgnoresTheFillAmount", Sprite::Kind::Solid, kSimple, 0.5f, true, true}),
    [](const ::testing::TestParamInfo<ImageCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(DesktopRenderTest, FileSpriteKeepsItsOrientation) {
  // 2x2 picture: top row red, green; bottom row blue, white.
  const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  const std::string png = (mDir / "quad.png").string();
  ASSERT_TRUE(stbi_write_png(png.c_str(), 2, 2, 3, pixels, 6));
  AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color::Black());
  auto* canvas = MakeCanvas();
  auto* image = MakeRect(canvas, {540, 960}, {800, 800})->AddComponent<Image>();
  image->SetSprite(std::make_shared<Sprite>(Sprite::Kind::File, png));
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  EXPECT_TRUE(Near(shot.AtCanvas(200, 1300), Rgb{255, 0, 0}, 8))
      << "top left " << shot.AtCanvas(200, 1300);
  EXPECT_TRUE(Near(shot.AtCanvas(880, 1300), Rgb{0, 255, 0}, 8))
      << "top right " << shot.AtCanvas(880, 1300);
  EXPECT_TRUE(Near(shot.AtCanvas(200, 620), Rgb{0, 0, 255}, 8))
      << "bottom left " << shot.AtCanvas(200, 620);
  EXPECT_TRUE(Near(shot.AtCanvas(880, 620), Rgb{255, 255, 255}, 8))
      << "bottom right " << shot.AtCanvas(880, 620);
}

TEST_F(DesktopRenderTest, UiDrawOrderFollowsSortOrderAndHierarchy) {
  AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color::Black());
  // Created first but sorted above: its image covers the other canvas's.
  auto* front = MakeCanvas(5);
  AddImage(MakeRect(front, {300, 960}, {200, 200}), Color{1, 0, 0});
  auto* back = MakeCanvas(0);
  AddImage(MakeRect(back, {300, 960}, {400, 400}), Color{0, 0, 1});
  // On one canvas a child draws over its parent, and a later sibling over an earlier one.
  auto* parent = MakeRect(back, {800, 960}, {300, 300});
  AddImage(parent, Color{0, 1, 0});
  auto* child = GameObject::CreateWith<RectTransform>("Child", &parent->GetTransform());
  static_cast<RectTransform*>(&child->GetTransform())->SetSizeDelta({100, 100});
  AddImage(child, Color{1, 1, 0});
  // Hidden widgets and widgets without a rectangle draw nothing.
  AddImage(MakeRect(back, {800, 500}, {200, 200}), Color{1, 1, 1})
      ->GetGameObject()
      .SetActive(false);
  AddImage(MakeRect(back, {300, 500}, {200, 200}), Color{1, 1, 1})->SetEnabled(false);
  AddImage(GameObject::Create("Plain", &back->GetTransform()), Color{1, 1, 1});

  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  EXPECT_TRUE(Near(shot.AtCanvas(300, 960), Rgb{255, 0, 0})) << "higher sort order on top";
  EXPECT_TRUE(Near(shot.AtCanvas(300, 1120), Rgb{0, 0, 255})) << "the lower canvas around it";
  EXPECT_TRUE(Near(shot.AtCanvas(800, 960), Rgb{255, 255, 0})) << "child over parent";
  EXPECT_TRUE(Near(shot.AtCanvas(800, 1080), Rgb{0, 255, 0})) << "parent around the child";
  EXPECT_TRUE(Near(shot.AtCanvas(800, 500), Rgb{0, 0, 0})) << "inactive object";
  EXPECT_TRUE(Near(shot.AtCanvas(300, 500), Rgb{0, 0, 0})) << "disabled image";
  EXPECT_TRUE(Near(shot.AtCanvas(540, 1800), Rgb{0, 0, 0})) << "an image without a RectTransform";
}

TEST_F(DesktopRenderTest, UnwritableScreenshotMakesRunFail) {
  AddCamera({0, 0, -5}, {0, 0, 0}, 60, kSky);
  // The screenshot's folder would have to be inside a regular file.
  const auto blocker = mDir / "file";
  { std::ofstream(blocker) << "x"; }
  desktop::DesktopConfig config;
  config.screenshotPath = (blocker / "shot.png").string();
  ASSERT_TRUE(Open(2, config));
  EXPECT_NE(mBackend.Run(engine()), 0);
  EXPECT_EQ(engine().GetTime().frameCount, 2) << "the frames still ran";
}

// --- The lit look: what gives shapes their form under one lamp ---

TEST_F(DesktopRenderTest, RoundShapesCatchAHighlight) {
  // A blue ball lit from behind the camera: diffuse light alone would stop at the colour times
  // (ambient + 1); the highlight goes past it where the surface turns to the lamp.
  const Color blue{0.25f, 0.45f, 0.9f};
  auto* ball = GameObject::Create("Ball");
  ball->GetTransform().SetLocalScale({4, 4, 4});
  ball->AddComponent<MeshRenderer>(PrimitiveMesh::Sphere, std::make_shared<Material>(blue));
  auto* light = GameObject::Create("Light");
  light->GetTransform().SetEulerAngles({20, 15, 0});
  light->AddComponent<Light>();
  AddCamera({0, 0, -8}, {0, 0, 0}, 60, Color::Black());
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  int brightestRed = 0;
  for (int y = 300; y < 660; ++y)
    for (int x = 90; x < 450; ++x) brightestRed = std::max(brightestRed, shot.At(x, y).r);
  const int diffuseOnly = static_cast<int>(blue.r * (0.36f + 1.0f) * 255);
  EXPECT_GT(brightestRed, diffuseOnly + 20) << "a highlight on the ball";
}

TEST_F(DesktopRenderTest, SidesTheLampMissesStillShowTheirShape) {
  // The lamp shines straight up from below: of a white box seen from above and in front, no
  // visible face gets its light. The sky's light still tells the top from the front.
  auto* box = GameObject::Create("Box");
  box->GetTransform().SetLocalScale({3, 3, 3});
  box->AddComponent<MeshRenderer>(PrimitiveMesh::Box, std::make_shared<Material>(Color::White()));
  auto* light = GameObject::Create("Light");
  light->GetTransform().SetEulerAngles({-90, 0, 0});
  light->AddComponent<Light>();
  Camera* camera = AddCamera({0, 6, -6}, {40, 0, 0}, 60, Color::Black());
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  // A point on the top face and one on the front face, in picture pixels.
  auto pixel = [&](Vec3 pWorld) {
    Vec3 at = camera->WorldToScreenPoint(pWorld);
    return shot.Mean(static_cast<int>(at.x * 0.5f) - 3,
                     static_cast<int>((kCanvasHeight - at.y) * 0.5f) - 3, 6, 6);
  };
  Rgb top = pixel({0, 1.5f, 0}), front = pixel({0, 0, -1.5f});
  EXPECT_GT(top.g, front.g + 10) << "top " << top << ", front " << front;
  EXPECT_GT(front.g, 30) << "the front still shows: " << front;
}

TEST_F(DesktopRenderTest, EdgesOfTheSceneAreSmoothed) {
  // An unlit red square turned 30 degrees, on black: a hard edge gives only red and black
  // pixels; a smoothed one blends them along the slanted sides.
  auto* box = GameObject::Create("Box");
  box->GetTransform().SetLocalScale({3, 3, 0.1f});
  box->GetTransform().SetEulerAngles({0, 0, 30});
  auto red = std::make_shared<Material>(Color{1, 0, 0});
  red->SetUnlit(true);
  box->AddComponent<MeshRenderer>(PrimitiveMesh::Box, red);
  AddCamera({0, 0, -8}, {0, 0, 0}, 60, Color::Black());
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  int blended = 0;
  for (int y = 280; y < 680; ++y)
    for (int x = 70; x < 470; ++x) {
      int r = shot.At(x, y).r;
      blended += r > 40 && r < 215;
    }
  EXPECT_GT(blended, 200) << "edge pixels between red and black";
}

}  // namespace
}  // namespace mf
