// How many draw calls a frame costs and that batching keeps each thing's own look: the scene's
// meshes go out one call per mesh (translucent ones after, a run of one mesh a call), the UI's
// images one call between the things that must break them. Each
// instance still gets its own matrix and colour, and images still cover each other in drawing
// order. Counted at OpenGL's entry points over the second frame (the first builds textures).
// Run alone (ctest runs each test in its own process), the counter goes in before any entry point
// is resolved.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/DrawCallCounter.h"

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

class DrawBatchingTest : public test::DesktopTest {
 protected:
  // Draws two frames and returns the draw calls of the second, with its picture in pShot. The
  // counter goes in first, so entry points the first frame resolves pass through it too.
  long DrawsOfSecondFrame(Screenshot& pShot) {
    test::DrawCallCounter::Install();
    EXPECT_EQ(mBackend.RunFixedFrames(*mEngine, 1), 1);
    const long before = test::DrawCallCounter::Count();
    EXPECT_EQ(mBackend.RunFixedFrames(*mEngine, 1), 1);
    const long draws = test::DrawCallCounter::Count() - before;
    std::string error;
    EXPECT_TRUE(mBackend.SaveLastFrame(ShotPath(), &error)) << error;
    EXPECT_TRUE(pShot.Load(ShotPath())) << "no screenshot at " << ShotPath();
    Keep();
    return draws;
  }
};

MeshRenderer* AddMesh(PrimitiveMesh pMesh, Vec3 pPosition, Color pColor, bool pUnlit = true) {
  auto* go = GameObject::Create("Mesh");
  go->GetTransform().SetPosition(pPosition);
  go->GetTransform().SetLocalScale({1.2f, 1.2f, 1.2f});
  auto material = std::make_shared<Material>(pColor);
  material->SetUnlit(pUnlit);
  return go->AddComponent<MeshRenderer>(pMesh, material);
}

TEST_F(DrawBatchingTest, MeshesOfOneKindShareACallAndKeepTheirOwnPlaceAndColour) {
  // A column of unlit shapes, boxes and spheres in turn, each its own colour, seen straight on
  // from 10 units: a unit is 83 pixels, the column's middle the picture's.
  AddCamera({0, 0, -10}, {0, 0, 0}, 60, Color::Black());
  struct Shape {
    PrimitiveMesh mesh;
    float y;
    Color color;
  };
  const std::vector<Shape> column = {{PrimitiveMesh::Box, 4, {1, 0, 0}},
                                     {PrimitiveMesh::Sphere, 2, {0, 1, 0}},
                                     {PrimitiveMesh::Box, 0, {0, 0, 1}},
                                     {PrimitiveMesh::Sphere, -2, {1, 1, 0}},
                                     {PrimitiveMesh::Box, -4, {1, 0, 1}}};
  for (const Shape& s : column) AddMesh(s.mesh, {0, s.y, 0}, s.color);
  // Many more of the same kinds off to the side, lit, and a few translucent ones: two boxes,
  // then a sphere, then a box (three runs).
  for (int i = 0; i < 60; ++i)
    AddMesh(i % 2 ? PrimitiveMesh::Box : PrimitiveMesh::Sphere,
            {-3.0f + 0.1f * static_cast<float>(i % 10), -4.0f + static_cast<float>(i / 10), 2},
            {0.5f, 0.5f, 0.5f}, false);
  AddMesh(PrimitiveMesh::Box, {3, 3, 0}, {1, 1, 1, 0.5f});
  AddMesh(PrimitiveMesh::Box, {3, 1, 0}, {1, 1, 1, 0.5f});
  AddMesh(PrimitiveMesh::Sphere, {3, -1, 0}, {1, 1, 1, 0.5f});
  AddMesh(PrimitiveMesh::Box, {3, -3, 0}, {1, 1, 1, 0.5f});
  ASSERT_TRUE(Open(0));
  Screenshot shot;
  // Opaque boxes, opaque spheres, then the three translucent runs; no UI, no console.
  EXPECT_EQ(DrawsOfSecondFrame(shot), 5);
  for (const Shape& s : column) {
    const int y = 480 - static_cast<int>(s.y * 83.1f);
    const Rgb seen = shot.Mean(265, y - 5, 10, 10);
    EXPECT_TRUE(Near(seen, ToRgb(s.color))) << "at height " << s.y << ": " << seen;
  }
}

TEST_F(DrawBatchingTest, ImagesOfEveryShapeGoOutAsOneCallAndStillCoverInDrawingOrder) {
  AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color::Black());
  auto* canvas = MakeCanvas();
  // Forty images of all the drawn shapes and colours; then a red square and a green one over
  // its right half, and a blue one over the green's right half.
  const Sprite::Kind kinds[] = {Sprite::Kind::Solid, Sprite::Kind::Rounded, Sprite::Kind::Circle,
                                Sprite::Kind::Star};
  for (int i = 0; i < 40; ++i)
    AddImage(MakeRect(canvas, {60.0f + 25.0f * static_cast<float>(i), 200}, {40, 40}),
             Color{static_cast<float>(i % 3) / 2.0f, 0.5f, 1.0f - static_cast<float>(i % 5) / 4.0f},
             kinds[i % 4]);
  AddImage(MakeRect(canvas, {400, 1000}, {400, 400}), Color{1, 0, 0});
  AddImage(MakeRect(canvas, {600, 1000}, {400, 400}), Color{0, 1, 0});
  AddImage(MakeRect(canvas, {800, 1000}, {400, 400}), Color{0, 0, 1});
  ASSERT_TRUE(Open(0));
  Screenshot shot;
  EXPECT_EQ(DrawsOfSecondFrame(shot), 1);
  const struct {
    const char* what;
    float x;
    Rgb expected;
  } probes[] = {{"red alone", 300, ToRgb(Color{1, 0, 0})},
                {"green over red", 500, ToRgb(Color{0, 1, 0})},
                {"blue over green", 700, ToRgb(Color{0, 0, 1})},
                {"blue alone", 950, ToRgb(Color{0, 0, 1})}};
  for (const auto& p : probes) {
    const Rgb seen = shot.AtCanvas(p.x, 1000);
    EXPECT_TRUE(Near(seen, p.expected)) << p.what << ": " << seen;
  }
}

}  // namespace
}  // namespace mf
