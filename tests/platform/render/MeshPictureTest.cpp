// What a mesh picture is taken from and how it sees: the enabled renderers below a root, placed
// in the root's own space whatever the root's place and flag; the camera's picture of a point;
// the parts' boxes; and the pictures handed to the renderer, per engine.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/modules/StandardModules.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPicture.h"
#include "platform/render/MeshRenderer.h"

namespace mf {
namespace {

MeshRenderer* AddPicturePart(const char* pName, Transform* pParent, PrimitiveMesh pMesh, Vec3 pPos,
                             Color pColor) {
  GameObject* go = GameObject::Create(pName, pParent);
  go->GetTransform().SetLocalPosition(pPos);
  return go->AddComponent<MeshRenderer>(pMesh, std::make_shared<Material>(pColor));
}

void ExpectPictureNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MeshPictureTest, CaptureTakesTheEnabledRenderersBelowTheRootInTheRootsOwnSpace) {
  Engine engine(1);
  InstallStandardModules(engine);
  // Placed and turned in the world, and switched off: the picture does not care.
  GameObject* root = GameObject::CreateInactive("Root");
  root->GetTransform().SetLocalPosition({5, 2, -3});
  root->GetTransform().SetLocalEulerAngles({0, 90, 0});
  root->GetTransform().SetLocalScale({2, 2, 2});
  Transform* r = &root->GetTransform();
  AddPicturePart("Body", r, PrimitiveMesh::Box, {1, 0, 0}, {1, 0, 0, 1});
  MeshRenderer* eye =
      AddPicturePart("Eye", r->Children()[0], PrimitiveMesh::Sphere, {0, 1, 0}, {1, 1, 0, 1});
  eye->GetMaterial()->SetUnlit(true);
  // Switched off below the root: left out with everything under it.
  GameObject* hidden = GameObject::Create("Hidden", r);
  AddPicturePart("Under", &hidden->GetTransform(), PrimitiveMesh::Box, {}, {0, 0, 1, 1});
  hidden->SetActive(false);
  // A renderer switched off is not drawn either; its object's children still are.
  MeshRenderer* off = AddPicturePart("Off", r, PrimitiveMesh::Cylinder, {0, 0, 1}, {0, 1, 0, 1});
  off->SetEnabled(false);
  AddPicturePart("Tip", &off->GetTransform(), PrimitiveMesh::Capsule, {0, 0, 1}, {0, 1, 1, 1});

  const std::vector<MeshPicturePart> parts = MeshPicture::Capture(*root);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].mesh, PrimitiveMesh::Box);
  EXPECT_EQ(parts[0].color, (Color{1, 0, 0, 1}));
  EXPECT_FALSE(parts[0].unlit);
  ExpectPictureNear(parts[0].model.TransformPoint({}), {1, 0, 0});
  EXPECT_EQ(parts[1].mesh, PrimitiveMesh::Sphere);
  EXPECT_TRUE(parts[1].unlit);
  ExpectPictureNear(parts[1].model.TransformPoint({}), {1, 1, 0});
  EXPECT_EQ(parts[2].mesh, PrimitiveMesh::Capsule);
  ExpectPictureNear(parts[2].model.TransformPoint({}), {0, 0, 2});
  // Nothing switched off below the root came into the picture.
  for (const MeshPicturePart& part : parts) EXPECT_NE(part.color, (Color{0, 0, 1, 1}));
}

TEST(MeshPictureTest, TheCameraSeesAlongItsForwardWithXToTheRightAndYUp) {
  MeshPicture picture;
  picture.cameraPosition = {0, 1, -10};
  picture.fieldOfView = 30;
  ExpectPictureNear(picture.PictureToImage({0, 1, 0}), {0.5f, 0.5f, 10});
  const Vec3 right = picture.PictureToImage({1, 1, 0});
  const Vec3 up = picture.PictureToImage({0, 2, 0});
  EXPECT_GT(right.x, 0.5f);
  EXPECT_NEAR(right.y, 0.5f, 1e-5f);
  EXPECT_GT(up.y, 0.5f);
  EXPECT_NEAR(up.x, 0.5f, 1e-5f);
  // Turned half round, it looks back at the same point from the other side: left and right swap.
  picture.cameraPosition = {0, 1, 10};
  picture.cameraRotation = Quat::Euler({0, 180, 0});
  ExpectPictureNear(picture.PictureToImage({0, 1, 0}), {0.5f, 0.5f, 10});
  EXPECT_LT(picture.PictureToImage({1, 1, 0}).x, 0.5f);
}

TEST(MeshPictureTest, BoundsHoldEveryPartsOwnBox) {
  Vec3 lo, hi;
  EXPECT_FALSE(MeshPicture::Bounds({}, lo, hi));
  std::vector<MeshPicturePart> parts(2);
  parts[0].mesh = PrimitiveMesh::Capsule;  // two high, one across
  parts[1].mesh = PrimitiveMesh::Box;
  parts[1].model = Mat4::TRS({3, 0, 0}, Quat::Identity(), {2, 1, 1});
  ASSERT_TRUE(MeshPicture::Bounds(parts, lo, hi));
  ExpectPictureNear(lo, {-0.5f, -1, -0.5f});
  ExpectPictureNear(hi, {4, 1, 0.5f});
  EXPECT_EQ(MeshPicture::Corners(parts).size(), 16u);
}

TEST(MeshPictureTest, PicturesAskedForWaitForTheirEnginesRendererInOrder) {
  auto a = std::make_shared<MeshPicture>();
  auto b = std::make_shared<MeshPicture>();
  Engine first(1);
  InstallStandardModules(first);
  MeshPicture::Prepare(a);
  MeshPicture::Prepare(nullptr);
  {
    Engine second(2);
    InstallStandardModules(second);
    MeshPicture::Prepare(b);
    EXPECT_EQ(MeshPicture::TakePrepared(), (std::vector<std::shared_ptr<const MeshPicture>>{b}));
  }
  EXPECT_EQ(MeshPicture::TakePrepared(), (std::vector<std::shared_ptr<const MeshPicture>>{a}));
  EXPECT_TRUE(MeshPicture::TakePrepared().empty()) << "each is handed over once";
}

}  // namespace
}  // namespace mf
