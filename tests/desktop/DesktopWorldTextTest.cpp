// Labels standing in the 3D scene (TextMesh): where they land, how their size follows the
// distance, what covers them and what they cover, and the ones that must not show. Read back
// from the screenshot of one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Font.h"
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

// The pixels of a block close to one colour: how many, and the box around them.
struct Ink {
  int count = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive, picture rows (0 at the top)
  float CentreX() const { return 0.5f * (x0 + x1); }
  float CentreY() const { return 0.5f * (y0 + y1); }
  int Height() const { return count ? y1 - y0 + 1 : 0; }
  int Width() const { return count ? x1 - x0 + 1 : 0; }
};
std::ostream& operator<<(std::ostream& os, const Ink& pInk) {
  return os << pInk.count << " px in x " << pInk.x0 << ".." << pInk.x1 << ", y " << pInk.y0 << ".."
            << pInk.y1;
}

Ink FindInk(const Screenshot& pShot, Rgb pColor, int pTolerance = 40) {
  Ink ink;
  for (int y = 0; y < pShot.height; ++y)
    for (int x = 0; x < pShot.width; ++x) {
      if (!Near(pShot.At(x, y), pColor, pTolerance)) continue;
      ++ink.count;
      ink.x0 = std::min(ink.x0, x);
      ink.x1 = std::max(ink.x1, x);
      ink.y0 = std::min(ink.y0, y);
      ink.y1 = std::max(ink.y1, y);
    }
  return ink;
}

TextMesh* AddLabel(Vec3 pPosition, const std::string& pText, Color pColor, float pSize,
                   const std::string& pName = "Label") {
  auto* go = GameObject::Create(pName);
  go->GetTransform().SetPosition(pPosition);
  auto* label = go->AddComponent<TextMesh>();
  label->SetText(pText);
  label->SetColor(pColor);
  label->SetCharacterSize(pSize);
  return label;
}

class DesktopWorldTextTest : public test::DesktopTest {
 protected:
  void SetUp() override {
    test::DesktopTest::SetUp();
    ASSERT_NE(Font::Default(), nullptr) << Font::LastError();
  }
};

TEST_F(DesktopWorldTextTest, LabelStandsAtItsPositionAndShrinksWithDistance) {
  // Looking along +z: the red label 10 units away, the green one 20 units away, both "H" of
  // character height 1.
  Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0}, 60, Color::Black());
  const Vec3 nearAt{-2, 1, 0}, farAt{3, -1, 10};
  AddLabel(nearAt, "H", {1, 0, 0}, 1.0f, "Near");
  AddLabel(farAt, "H", {0, 1, 0}, 1.0f, "Far");
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  Ink nearInk = FindInk(shot, {255, 0, 0}), farInk = FindInk(shot, {0, 255, 0});
  ASSERT_GT(nearInk.count, 50) << nearInk;
  ASSERT_GT(farInk.count, 20) << farInk;

  // Each sits on its anchor's projection (the picture is half the canvas: 540 x 960).
  for (auto [at, ink] : {std::pair{nearAt, nearInk}, std::pair{farAt, farInk}}) {
    Vec3 screen = camera->WorldToScreenPoint(at);
    float px = screen.x * 0.5f, py = (kCanvasHeight - screen.y) * 0.5f;
    EXPECT_NEAR(ink.CentreX(), px, 3) << ink;
    // A capital sits a little above the middle of the line (the descender's room is below).
    EXPECT_NEAR(ink.CentreY(), py, 0.15f * ink.Height() + 3) << ink;
  }
  // Twice as far, half as tall; and "character height 1" is about as tall as the ascender to
  // descender span of a unit at that depth (a capital is some 60-75 % of it).
  EXPECT_NEAR(static_cast<float>(nearInk.Height()) / farInk.Height(), 2.0f, 0.2f)
      << nearInk << " / " << farInk;
  const float unitAtTen = 960.0f / (2.0f * std::tan(30 * kDeg2Rad) * 10.0f);
  EXPECT_GT(nearInk.Height(), 0.5f * unitAtTen) << nearInk;
  EXPECT_LT(nearInk.Height(), 0.85f * unitAtTen) << nearInk;
}

TEST_F(DesktopWorldTextTest, LabelShowsOverTheSceneAndUnderTheUi) {
  // A box stands between the camera and the label: the label is not depth-tested, so it stays
  // readable over whatever the scene puts in front of it (a unit dragged over the sell slot).
  // A UI sheet over the right half of the screen covers it there.
  AddCamera({0, 0, -10}, {0, 0, 0}, 60, Color::Black());
  auto* box = GameObject::Create("Box");
  box->GetTransform().SetPosition({0, 0, -5});
  box->GetTransform().SetLocalScale({4, 2, 0.5f});
  auto blue = std::make_shared<Material>(Color{0, 0, 1});
  blue->SetUnlit(true);
  box->AddComponent<MeshRenderer>(PrimitiveMesh::Box, blue);
  AddLabel({0, 0, 0}, "卖出 +400", Color::White(), 0.8f);
  AddImage(MakeRect(MakeCanvas(), {810, 960}, {540, 1920}), {0.5f, 0.5f, 0.5f});
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();

  Ink left, right;
  for (int y = 380; y < 580; ++y)
    for (int x = 0; x < 540; ++x)
      if (Near(shot.At(x, y), {255, 255, 255}, 60)) ++(x < 270 ? left : right).count;
  EXPECT_GT(left.count, 100) << "the left half of the label shows over the box";
  EXPECT_EQ(right.count, 0) << "the UI covers the right half";
  EXPECT_TRUE(Near(shot.At(100, 480), {0, 0, 255})) << "the box is there: " << shot.At(100, 480);
  EXPECT_TRUE(Near(shot.At(400, 480), {128, 128, 128})) << shot.At(400, 480);
}

TEST_F(DesktopWorldTextTest, LabelsTakeTheirColourAndAlpha) {
  AddCamera({0, 0, -10}, {0, 0, 0}, 60, Color::Black());
  AddLabel({-2, 0, 0}, "W", {1, 0.5f, 0, 1}, 2.0f);
  AddLabel({2, 0, 0}, "W", {0, 1, 1, 0.5f}, 2.0f);
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  EXPECT_GT(FindInk(shot, {255, 128, 0}, 6).count, 200);
  EXPECT_GT(FindInk(shot, {0, 128, 128}, 6).count, 200) << "half alpha over black";
  EXPECT_EQ(FindInk(shot, {0, 255, 255}, 30).count, 0);
}

TEST_F(DesktopWorldTextTest, LabelsThatCannotBeSeenDrawNothing) {
  AddCamera({0, 0, -10}, {0, 0, 0}, 60, Color::Black());
  // Behind the camera its projection would land mirrored in the middle of the picture.
  AddLabel({0, 0, -20}, "BEHIND", Color::White(), 1.0f);
  AddLabel({0, 0, 2000}, "BEYOND", Color::White(), 500.0f);  // past the far plane
  AddLabel({0, 2, 0}, "OFF", Color::White(), 1.0f)->SetEnabled(false);
  AddLabel({0, -2, 0}, "GONE", Color::White(), 1.0f)->GetGameObject().SetActive(false);
  AddLabel({2, 0, 0}, "", Color::White(), 1.0f);
  AddLabel({-2, 0, 0}, "FLAT", Color::White(), 0.0f);
  AddLabel({0, 0, 0}, "CLEAR", Color::Clear(), 1.0f);
  AddLabel({0, 0, 0}, "NAN", Color::White(), std::nanf(""));
  ASSERT_TRUE(Open(1));
  Screenshot shot = RunAndCapture();
  EXPECT_EQ(FindInk(shot, {0, 0, 0}, 10).count, shot.width * shot.height)
      << "nothing but the black clear colour";
}

}  // namespace
}  // namespace mf
