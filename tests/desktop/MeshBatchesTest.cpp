// The frame's mesh renderers gathered into instances and batches: one batch per mesh for the
// opaque ones, in the order their meshes first appear, then the translucent ones in their own
// order; each instance carries what the per-renderer draw used to set (matrices, colour, unlit,
// dissolve). No window: the gathering is plain CPU work.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/desktop/MeshBatches.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace mf::desktop {
namespace {

class MeshBatchesTest : public test::EngineTest {
 protected:
  // A renderer whose material's red channel is its id, so an instance tells whose it is.
  MeshRenderer* Add(PrimitiveMesh pMesh, int pId, float pAlpha = 1.0f) {
    auto* go = GameObject::Create("Mesh" + std::to_string(pId));
    auto material = std::make_shared<Material>(Color{pId / 100.0f, 0, 0, pAlpha});
    return go->AddComponent<MeshRenderer>(pMesh, material);
  }
  static int IdOf(const MeshInstance& pInstance) {
    return static_cast<int>(std::lround(pInstance.color[0] * 100.0f));
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const MeshInstance& i : mBatches.Instances()) ids.push_back(IdOf(i));
    return ids;
  }
  void Gather(const std::vector<MeshView>& pViews = {}) {
    mBatches.Gather(MeshRenderer::Visible(), pViews);
  }

  MeshBatches mBatches;
};

struct BatchShape {
  PrimitiveMesh mesh;
  int first, count;
  bool translucent;
  bool cullBack;
  int detail = 0;
  bool operator==(const BatchShape&) const = default;
};
std::ostream& operator<<(std::ostream& pOut, const BatchShape& pBatch) {
  return pOut << "{mesh " << static_cast<int>(pBatch.mesh) << ", " << pBatch.first << "+"
              << pBatch.count << (pBatch.translucent ? ", translucent" : "")
              << (pBatch.cullBack ? ", culled" : "") << ", detail " << pBatch.detail << "}";
}
std::vector<BatchShape> Shapes(const MeshBatches& pBatches) {
  std::vector<BatchShape> out;
  for (const MeshBatch& b : pBatches.Batches())
    out.push_back({b.mesh, b.first, b.count, b.translucent, b.cullBack, b.detail});
  return out;
}

TEST_F(MeshBatchesTest, OpaqueMeshesShareOneBatchEachAndTranslucentOnesFollowInTheirOrder) {
  using M = PrimitiveMesh;
  Add(M::Sphere, 1);
  Add(M::Box, 2);
  Add(M::Sphere, 3);
  Add(M::Capsule, 4, 0.5f);
  Add(M::Box, 5);
  Add(M::Capsule, 6, 0.5f);
  Add(M::Sphere, 7, 0.25f);
  Add(M::Box, 8);
  Add(M::Capsule, 9, 0.75f);
  Gather();
  // Spheres first (the first renderer is one), then boxes, each in the renderers' order; the
  // translucent ones after them all, a run of one mesh in one batch.
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3, 2, 5, 8, 4, 6, 7, 9}));
  EXPECT_EQ(Shapes(mBatches), (std::vector<BatchShape>{{M::Sphere, 0, 2, false, true},
                                                       {M::Box, 2, 3, false, true},
                                                       {M::Capsule, 5, 2, true, false},
                                                       {M::Sphere, 7, 1, true, false},
                                                       {M::Capsule, 8, 1, true, false}}));

  // Each frame starts afresh: what went away is gone from both lists.
  for (MeshRenderer* r : std::vector<MeshRenderer*>(MeshRenderer::Visible()))
    if (r->Mesh() != M::Box) r->SetEnabled(false);
  Gather();
  EXPECT_EQ(Ids(), (std::vector<int>{2, 5, 8}));
  EXPECT_EQ(Shapes(mBatches), (std::vector<BatchShape>{{M::Box, 0, 3, false, true}}));

  for (MeshRenderer* r : std::vector<MeshRenderer*>(MeshRenderer::Visible())) r->SetEnabled(false);
  Gather();
  EXPECT_TRUE(mBatches.Instances().empty());
  EXPECT_TRUE(mBatches.Batches().empty());
}

TEST_F(MeshBatchesTest, OnlyClosedMeshesTheirMatrixDoesNotMirrorSkipTheirBackFaces) {
  using M = PrimitiveMesh;
  Add(M::Box, 1);
  Add(M::Box, 2)->GetTransform().SetLocalScale({-1, 1, 1});     // mirrored: inside out
  Add(M::Box, 3)->GetTransform().SetLocalScale({-1, -1, 1});    // turned, not mirrored
  Add(M::Sphere, 4)->GetTransform().SetLocalScale({1, 1, -2});  // mirrored
  Add(M::Capsule, 5)->GetTransform().SetLocalScale({0, 1, 1});  // flat: no winding at all
  Add(M::Cylinder, 6);
  Add(M::Plane, 7);
  auto* parent = GameObject::Create("Mirror");
  parent->GetTransform().SetLocalScale({1, 1, -1});
  auto* child = Add(M::Box, 8);
  child->GetTransform().SetParent(&parent->GetTransform(), false);  // mirrored by its parent
  Gather();
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3, 2, 8, 4, 5, 6, 7}));
  EXPECT_EQ(Shapes(mBatches), (std::vector<BatchShape>{{M::Box, 0, 2, false, true},
                                                       {M::Box, 2, 2, false, false},
                                                       {M::Sphere, 4, 1, false, false},
                                                       {M::Capsule, 5, 1, false, false},
                                                       {M::Cylinder, 6, 1, false, false},
                                                       {M::Plane, 7, 1, false, false}}));
}

// A camera at pAt looking down -z with a focal length of 1,000 drawable pixels.
MeshView ViewFrom(Vec3 pAt) {
  return {Mat4::TRS(pAt * -1.0f, Quat::Identity(), {1, 1, 1}), 1000.0f, 0.1f};
}

TEST_F(MeshBatchesTest, RoundMeshesTakeTheDetailTheirLargestPictureNeedsInBatchesOfTheirOwn) {
  using M = PrimitiveMesh;
  auto at = [](MeshRenderer* pRenderer, Vec3 pPosition) {
    pRenderer->GetTransform().SetPosition(pPosition);
    return pRenderer;
  };
  at(Add(M::Sphere, 1), {0, 0, -3});      // 200 px across: finest
  at(Add(M::Sphere, 2), {0, 0, -1000});   // half a pixel: coarsest
  at(Add(M::Sphere, 3), {0, 0, -100});    // 5 px: 16 segments
  at(Add(M::Sphere, 4), {0, 0, -0.3f});   // reaches past the near plane: finest
  at(Add(M::Box, 5), {0, 0, -1000});      // one level, however small
  at(Add(M::Cylinder, 6), {0, 0, -1000})  // long and thin: its width decides, not its length
      ->GetTransform()
      .SetLocalScale({0.01f, 200, 0.01f});
  at(Add(M::Capsule, 7, 0.5f), {0, 0, -3});
  at(Add(M::Capsule, 8, 0.5f), {0, 0, -1000});
  at(Add(M::Capsule, 9, 0.5f), {0, 0, -1000});
  Gather({ViewFrom({0, 0, 0})});
  EXPECT_EQ(Ids(), (std::vector<int>{1, 4, 2, 3, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Shapes(mBatches), (std::vector<BatchShape>{{M::Sphere, 0, 2, false, true, 0},
                                                       {M::Sphere, 2, 1, false, true, 4},
                                                       {M::Sphere, 3, 1, false, true, 2},
                                                       {M::Box, 4, 1, false, true, 0},
                                                       {M::Cylinder, 5, 1, false, false, 4},
                                                       {M::Capsule, 6, 1, true, false, 0},
                                                       {M::Capsule, 7, 2, true, false, 4}}));

  // A second camera close to the far ones: the larger picture decides.
  Gather({ViewFrom({0, 0, 0}), ViewFrom({0, 0, -990})});
  for (const MeshBatch& b : mBatches.Batches()) EXPECT_EQ(b.detail, 0) << b.first;

  // Without views (or from behind, where no picture is known) everything is drawn finest.
  Gather();
  for (const MeshBatch& b : mBatches.Batches()) EXPECT_EQ(b.detail, 0) << b.first;
}

TEST_F(MeshBatchesTest, ScreenRadiusBoundsThePictureOnAndOffTheAxis) {
  const Mat4 unit = Mat4::TRS({0, 0, -100}, Quat::Identity(), {1, 1, 1});
  const std::vector<MeshView> view{ViewFrom({0, 0, 0})};
  // A sphere of radius 0.5 at depth 100 covers 5 px; the bound takes its nearest point's depth.
  const float onAxis = MeshBatches::ScreenRadius(PrimitiveMesh::Sphere, unit, view);
  EXPECT_GE(onAxis, 5.0f);
  EXPECT_NEAR(onAxis, 500.0f / 99.5f, 1e-3f);
  // 45 degrees off the axis its picture stretches by the square root of 2 towards the centre.
  const Mat4 aside = Mat4::TRS({100, 0, -100}, Quat::Identity(), {1, 1, 1});
  EXPECT_NEAR(MeshBatches::ScreenRadius(PrimitiveMesh::Sphere, aside, view),
              onAxis * std::sqrt(2.0f), 1e-3f);
  // Scaled, the widest axis counts; behind the camera nothing is known, so it is the finest.
  const Mat4 wide = Mat4::TRS({0, 0, -100}, Quat::Identity(), {1, 4, 1});
  EXPECT_GT(MeshBatches::ScreenRadius(PrimitiveMesh::Sphere, wide, view), 4 * onAxis);
  const Mat4 behind = Mat4::TRS({0, 0, 100}, Quat::Identity(), {1, 1, 1});
  EXPECT_TRUE(std::isinf(MeshBatches::ScreenRadius(PrimitiveMesh::Sphere, behind, view)));
}

struct DissolveCase {
  const char* name;
  std::optional<float> amount;  // none: the material has no such float
  std::optional<float> drawn;   // none: left out
};

TEST_F(MeshBatchesTest, DissolveAmountsDrawWholePartlyOrNotAtAll) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const DissolveCase cases[] = {
      {"absent", std::nullopt, 0.0f}, {"zero", 0.0f, 0.0f},
      {"partly", 0.4f, 0.4f},         {"negative", -1.0f, 0.0f},
      {"broken", nan, 0.0f},          {"just below one", 0.999f, 0.999f},
      {"gone", 1.0f, std::nullopt},   {"past gone", 3.0f, std::nullopt},
  };
  for (const DissolveCase& c : cases) {
    MeshRenderer* r = Add(PrimitiveMesh::Plane, 1);
    if (c.amount) r->GetMaterial()->SetFloat("_Dissolve", *c.amount);
    Gather();
    if (!c.drawn) {
      EXPECT_TRUE(mBatches.Instances().empty()) << c.name;
      EXPECT_TRUE(mBatches.Batches().empty()) << c.name;
    } else {
      ASSERT_EQ(mBatches.Instances().size(), 1u) << c.name;
      EXPECT_EQ(mBatches.Instances()[0].dissolve, *c.drawn) << c.name;
      // Only a batch with something partly dissolved needs the program with the noise.
      ASSERT_EQ(mBatches.Batches().size(), 1u) << c.name;
      EXPECT_EQ(mBatches.Batches()[0].dissolves, *c.drawn > 0.0f) << c.name;
    }
    r->SetEnabled(false);
  }
}

TEST_F(MeshBatchesTest, InstanceCarriesTheMatricesColourAndLookOfItsRenderer) {
  auto* parent = GameObject::Create("Parent");
  parent->GetTransform().SetPosition({1, 2, 3});
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  auto* child = GameObject::Create("Child", &parent->GetTransform());
  child->GetTransform().SetLocalPosition({0, 1, 0});
  child->GetTransform().SetLocalEulerAngles({30, 0, 45});
  child->GetTransform().SetLocalScale({4, 1, 0.5f});
  auto unlit = std::make_shared<Material>(Color{0.2f, 0.4f, 0.6f, 1});
  unlit->SetUnlit(true);
  child->AddComponent<MeshRenderer>(PrimitiveMesh::Box, unlit);
  // Without a material: white and lit, as before.
  GameObject::Create("Bare")->AddComponent<MeshRenderer>(PrimitiveMesh::Box, nullptr);
  Gather();
  ASSERT_EQ(mBatches.Instances().size(), 2u);
  const MeshInstance& i = mBatches.Instances()[0];
  const Mat4 model = child->GetTransform().LocalToWorld();
  for (int k = 0; k < 16; ++k) EXPECT_EQ(i.model[k], model.m[k]) << "model element " << k;
  EXPECT_EQ((std::vector<float>(i.color, i.color + 4)), (std::vector<float>{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(i.unlit, 1.0f);
  EXPECT_EQ(i.dissolve, 0.0f);

  // The normal matrix keeps a face's normal perpendicular to the face under the squashed,
  // turned model: for every pair of the face's edges, transformed by the model, the transformed
  // normal is square to both.
  auto normalOf = [&](Vec3 n) {
    return Vec3{i.normal[0] * n.x + i.normal[3] * n.y + i.normal[6] * n.z,
                i.normal[1] * n.x + i.normal[4] * n.y + i.normal[7] * n.z,
                i.normal[2] * n.x + i.normal[5] * n.y + i.normal[8] * n.z};
  };
  const Vec3 faces[][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
                           {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                           {{0.6f, 0.8f, 0}, {-0.8f, 0.6f, 0}, {0, 0, 1}}};
  for (const auto& face : faces) {
    const Vec3 n = Normalize(normalOf(face[0]));
    for (int e = 1; e < 3; ++e) {
      const Vec3 edge = Normalize(model.TransformVector(face[e]));
      EXPECT_NEAR(Dot(n, edge), 0.0f, 1e-5f);
    }
    // And it still points out of the face, not into it.
    EXPECT_GT(Dot(n, model.TransformVector(face[0])), 0.0f);
  }

  const MeshInstance& bare = mBatches.Instances()[1];
  EXPECT_EQ((std::vector<float>(bare.color, bare.color + 4)), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_EQ(bare.unlit, 0.0f);
}

}  // namespace
}  // namespace mf::desktop
