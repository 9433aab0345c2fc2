// Fitting the portrait canvas into windows of any shape, and mapping the mouse back.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/desktop/Letterbox.h"

namespace mf::desktop {
namespace {

struct FitCase {
  const char* name;
  int width, height;
  PixelRect area;
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const FitCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, CanvasIsCentredAndKeepsItsAspect) {
  const FitCase& c = GetParam();
  Letterbox lb = Letterbox::Fit(c.width, c.height);
  EXPECT_EQ(lb.area, c.area) << lb.area.x << "," << lb.area.y << " " << lb.area.width << "x"
                             << lb.area.height;
  EXPECT_NEAR(static_cast<float>(lb.area.width) / lb.area.height, 1080.0f / 1920.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFitTest,
                         ::testing::Values(FitCase{"Exact", 540, 960, {0, 0, 540, 960}},
                                           FitCase{"FullSize", 1080, 1920, {0, 0, 1080, 1920}},
                                           FitCase{"Wide", 900, 960, {180, 0, 540, 960}},
                                           FitCase{"Landscape", 1920, 1080, {656, 0, 608, 1080}},
                                           FitCase{"Tall", 540, 1200, {0, 120, 540, 960}}),
                         [](const ::testing::TestParamInfo<FitCase>& pInfo) {
                           return std::string(pInfo.param.name);
                         });

TEST(LetterboxTest, ViewportsAndRectsLandInsideTheCanvasArea) {
  Letterbox lb = Letterbox::Fit(900, 960);
  EXPECT_EQ(lb.ViewportToDrawable({0, 0, 1, 1}), (PixelRect{180, 0, 540, 960}));
  EXPECT_EQ(lb.ViewportToDrawable({0.5f, 0.5f, 0.5f, 0.5f}), (PixelRect{450, 480, 270, 480}));
  // A viewport reaching past the canvas is clipped to it rather than painting the bars.
  EXPECT_EQ(lb.ViewportToDrawable({-0.5f, 0, 2, 1}), (PixelRect{180, 0, 540, 960}));
  // Its picture still lies where the viewport says (the paint is clipped, not the picture): a
  // shaken camera's picture moves instead of being squeezed into the canvas.
  EXPECT_EQ(lb.ViewportPlacement({-0.5f, 0, 2, 1}), (PixelRect{-90, 0, 1080, 960}));
  EXPECT_EQ(lb.ViewportPlacement({0.5f, 0.5f, 0.5f, 0.5f}), (PixelRect{450, 480, 270, 480}));
  EXPECT_EQ(lb.ToDrawable({100, 200, 400, 600}), (PixelRect{230, 100, 200, 300}));
}

struct MouseCase {
  const char* name;
  Vec2 window;
  int windowWidth, windowHeight, drawableWidth, drawableHeight;
  Vec2 canvas;
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const MouseCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class WindowToCanvasTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(WindowToCanvasTest, Maps) {
  const MouseCase& c = GetParam();
  Vec2 p =
      WindowToCanvas(c.window, c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
  EXPECT_NEAR(p.x, c.canvas.x, 0.01f);
  EXPECT_NEAR(p.y, c.canvas.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, WindowToCanvasTest,
    ::testing::Values(
        MouseCase{"TopLeft", {0, 0}, 540, 960, 540, 960, {0, 1920}},
        MouseCase{"BottomLeft", {0, 960}, 540, 960, 540, 960, {0, 0}},
        MouseCase{"Centre", {270, 480}, 540, 960, 540, 960, {540, 960}},
        // Twice as many pixels as window units: the same point of the canvas.
        MouseCase{"HighDpiCentre", {270, 480}, 540, 960, 1080, 1920, {540, 960}},
        MouseCase{"HighDpiQuarter", {135, 720}, 540, 960, 1080, 1920, {270, 480}},
        MouseCase{"PillarboxCanvasLeftEdge", {180, 480}, 900, 960, 900, 960, {0, 960}},
        MouseCase{"HighDpiPillarbox", {180, 480}, 900, 960, 1800, 1920, {0, 960}},
        MouseCase{"LetterboxCanvasBottom", {270, 1080}, 540, 1200, 540, 1200, {540, 0}},
        // Off the canvas the pointer stays on its nearest edge: over the bars, and outside the
        // window (a held button keeps reporting the mouse there).
        MouseCase{"BelowTheCanvasOverTheBottomBar", {270, 1190}, 540, 1200, 540, 1200, {540, 0}},
        MouseCase{"AboveTheCanvasOverTheTopBar", {100, 10}, 540, 1200, 540, 1200, {200, 1920}},
        MouseCase{"LeftOfTheCanvasOverThePillar", {20, 480}, 900, 960, 900, 960, {0, 960}},
        MouseCase{"RightOfTheCanvasOverThePillar", {890, 240}, 900, 960, 900, 960, {1080, 1440}},
        MouseCase{"BelowTheWindow", {270, 1500}, 540, 960, 540, 960, {540, 0}},
        MouseCase{"BeyondTheWindowsCorner", {-50, -70}, 540, 960, 1080, 1920, {0, 1920}}),
    [](const ::testing::TestParamInfo<MouseCase>& pInfo) { return std::string(pInfo.param.name); });

// Whatever shape the window is resized to (odd sizes, landscape, a sliver, a high-DPI
// drawable): the canvas fills it along one side, is centred along the other within a pixel,
// keeps 9:16 within a pixel, and its corners map back to the canvas's corners.
TEST(LetterboxTest, AnyWindowShapeKeepsTheCanvasWholeCentredAndInProportion) {
  struct Size {
    int width, height;
  };
  const std::vector<Size> sizes = {{541, 961},   {540, 961},   {539, 960},  {1280, 720},
                                   {1921, 1079}, {135, 240},   {136, 1999}, {3000, 241},
                                   {1001, 1001}, {2160, 3840}, {1, 1},      {2, 3}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const Letterbox lb = Letterbox::Fit(size.width, size.height);
    const PixelRect& a = lb.area;
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + a.width, size.width);
    EXPECT_LE(a.y + a.height, size.height);
    EXPECT_TRUE(a.width == size.width || a.height == size.height) << "touches two sides";
    EXPECT_LE(std::abs((size.width - a.x - a.width) - a.x), 1) << "centred across";
    EXPECT_LE(std::abs((size.height - a.y - a.height) - a.y), 1) << "centred up and down";
    EXPECT_NEAR(a.width, a.height * 1080.0 / 1920.0, 1.0) << "9:16";
    const Vec2 low = lb.DrawableToCanvas({static_cast<float>(a.x), static_cast<float>(a.y)});
    const Vec2 high = lb.DrawableToCanvas(
        {static_cast<float>(a.x + a.width), static_cast<float>(a.y + a.height)});
    EXPECT_NEAR(low.x, 0, 1080.0f / std::max(a.width, 1));
    EXPECT_NEAR(low.y, 0, 1920.0f / std::max(a.height, 1));
    EXPECT_NEAR(high.x, 1080, 1080.0f / std::max(a.width, 1) * 1.01f);
    EXPECT_NEAR(high.y, 1920, 1920.0f / std::max(a.height, 1) * 1.01f);
  }
}

}  // namespace
}  // namespace mf::desktop
