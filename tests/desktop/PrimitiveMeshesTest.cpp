// The procedural primitives have the documented sizes and sound normals at every level of
// detail, and the level chosen for a size on screen keeps the outline within its bound.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/backend/desktop/PrimitiveMeshes.h"

namespace mf::desktop {
namespace {

struct MeshCase {
  const char* name;
  PrimitiveMesh mesh;
  Vec3 min, max;
  int detail = 0;
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const MeshCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class PrimitiveMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshTest, BoundsMatchTheDocumentedSize) {
  MeshData m = BuildPrimitive(GetParam().mesh, GetParam().detail);
  ASSERT_FALSE(m.positions.empty());
  Vec3 lo = m.positions[0], hi = m.positions[0];
  for (Vec3 p : m.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  const float eps = 1e-4f;
  EXPECT_NEAR(lo.x, GetParam().min.x, eps);
  EXPECT_NEAR(lo.y, GetParam().min.y, eps);
  EXPECT_NEAR(lo.z, GetParam().min.z, eps);
  EXPECT_NEAR(hi.x, GetParam().max.x, eps);
  EXPECT_NEAR(hi.y, GetParam().max.y, eps);
  EXPECT_NEAR(hi.z, GetParam().max.z, eps);
}

TEST_P(PrimitiveMeshTest, TrianglesAreWholeAndNormalsPointOutwards) {
  MeshData m = BuildPrimitive(GetParam().mesh, GetParam().detail);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_FALSE(m.indices.empty());
  EXPECT_EQ(m.indices.size() % 3, 0u);
  for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
  const bool flat = GetParam().mesh == PrimitiveMesh::Plane;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    EXPECT_NEAR(Length(m.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
    // On a closed shape centred on the origin every normal leans away from the centre.
    if (!flat) {
      EXPECT_GE(Dot(m.normals[i], m.positions[i]), 0.0f) << "vertex " << i;
    }
  }
  // No triangle collapses to nothing.
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
         c = m.positions[m.indices[t + 2]];
    EXPECT_GT(Length(Cross(b - a, c - a)), 1e-7f) << "triangle " << t / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrimitiveMeshTest,
    ::testing::Values(
        MeshCase{"Box", PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        MeshCase{"Sphere", PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        MeshCase{"Capsule", PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        MeshCase{"Cylinder", PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        MeshCase{"Plane", PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}},
        MeshCase{"Sphere1", PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1},
        MeshCase{"Sphere3", PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 3},
        MeshCase{"Sphere4", PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 4},
        MeshCase{"Capsule3", PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 3},
        MeshCase{"Capsule4", PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 4},
        MeshCase{"Cylinder4", PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 4},
        MeshCase{"Sphere2", PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 2},
        MeshCase{"Capsule1", PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 1},
        MeshCase{"Capsule2", PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2},
        MeshCase{"Cylinder1", PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 1},
        MeshCase{"Cylinder2", PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2}),
    [](const ::testing::TestParamInfo<MeshCase>& pInfo) { return std::string(pInfo.param.name); });

TEST(PrimitiveMeshShapeTest, PlaneFacesUp) {
  MeshData m = BuildPrimitive(PrimitiveMesh::Plane);
  for (Vec3 n : m.normals) EXPECT_EQ(n, (Vec3{0, 1, 0}));
}

TEST(PrimitiveMeshShapeTest, SphereNormalsArePositionsOverTheRadius) {
  MeshData m = BuildPrimitive(PrimitiveMesh::Sphere);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    EXPECT_NEAR(Length(m.positions[i]), 0.5f, 1e-5f);
    // Dividing by the radius 0.5 is doubling: a vertex at {0, 0.5, 0} must have the normal {0, 1,
    // 0}.
    EXPECT_NEAR(Distance(m.normals[i], m.positions[i] * 2.0f), 0.0f, 1e-4f);
  }
}

TEST(PrimitiveMeshShapeTest, CapsuleAndCylinderSidesAreStraight) {
  // On the straight part (|y| <= 0.5 for the capsule, the side of the cylinder) the normals
  // are horizontal and the surface is 0.5 from the axis.
  for (PrimitiveMesh mesh : {PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
    MeshData m = BuildPrimitive(mesh);
    int side = 0;
    for (size_t i = 0; i < m.positions.size(); ++i) {
      // Skips vertices of the capsule's domes and the cylinder's end faces, whose normals tilt up
      // or down.
      if (std::fabs(m.normals[i].y) > 1e-5f) continue;
      ++side;
      Vec3 p = m.positions[i];
      EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 0.5f, 1e-5f);
      if (mesh == PrimitiveMesh::Capsule) {
        // The capsule is 2 high with domes of radius 0.5, so its straight part ends at 1 - 0.5 =
        // 0.5, and only those two ends carry vertices.
        EXPECT_NEAR(std::fabs(p.y), 0.5f, 1e-5f);
      }
    }
    // Without a minimum count, a mesh with no horizontal normals would pass, since the loop would
    // have checked nothing.
    EXPECT_GT(side, 16);
  }
}

TEST(PrimitiveMeshDetailTest, CoarserLevelsHaveFewerTrianglesAndTheFinestIsTheMeshAsItWas) {
  for (PrimitiveMesh mesh :
       {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
    ASSERT_EQ(MeshDetails(mesh), kMeshDetails);
    size_t finer = BuildPrimitive(mesh, 0).indices.size();
    for (int d = 1; d < kMeshDetails; ++d) {
      const size_t coarser = BuildPrimitive(mesh, d).indices.size();
      EXPECT_LT(coarser, finer) << static_cast<int>(mesh) << " at " << d;
      finer = coarser;
    }
  }
  // The finest is the mesh as it always was: 32 around, 16 rings pole to pole on the sphere.
  EXPECT_EQ(MeshSegments(0), 32);
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Sphere).indices.size(), 3u * (32 * 16 * 2 - 2 * 32));
  // One level only for the flat-sided ones; a level out of range is held to the mesh's levels.
  for (PrimitiveMesh mesh : {PrimitiveMesh::Box, PrimitiveMesh::Plane}) {
    EXPECT_EQ(MeshDetails(mesh), 1);
    EXPECT_EQ(BuildPrimitive(mesh, 2).indices.size(), BuildPrimitive(mesh).indices.size());
  }
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Sphere, 7).indices.size(),
            BuildPrimitive(PrimitiveMesh::Sphere, kMeshDetails - 1).indices.size());
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Sphere, -1).indices.size(),
            BuildPrimitive(PrimitiveMesh::Sphere, 0).indices.size());
}

TEST(PrimitiveMeshDetailTest, TheLevelForASizeKeepsTheOutlineWithinItsBound) {
  struct Case {
    PrimitiveMesh mesh;
    float radiusPixels;
    int detail;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      // A tenth of a pixel: 8 segments up to 1.3 px, 12 to 2.9, 16 to 5.2, 24 to 11.7.
      {PrimitiveMesh::Sphere, 0.0f, 4},   {PrimitiveMesh::Sphere, 1.3f, 4},
      {PrimitiveMesh::Sphere, 1.4f, 3},   {PrimitiveMesh::Capsule, 2.9f, 3},
      {PrimitiveMesh::Capsule, 3.0f, 2},  {PrimitiveMesh::Cylinder, 5.2f, 2},
      {PrimitiveMesh::Cylinder, 5.3f, 1}, {PrimitiveMesh::Sphere, 11.6f, 1},
      {PrimitiveMesh::Sphere, 11.8f, 0},  {PrimitiveMesh::Sphere, 300.0f, 0},
      {PrimitiveMesh::Sphere, inf, 0},    {PrimitiveMesh::Sphere, nan, 0},
      {PrimitiveMesh::Box, 1.0f, 0},      {PrimitiveMesh::Plane, 1.0f, 0},
  };
  for (const Case& c : cases) {
    const int detail = MeshDetailFor(c.mesh, c.radiusPixels);
    EXPECT_EQ(detail, c.detail) << static_cast<int>(c.mesh) << " at " << c.radiusPixels << " px";
    // A coarser level than the finest is taken only where a polygon of its segments misses a
    // circle of that radius by no more than the bound (at its sides' middles).
    if (detail > 0) {
      EXPECT_LE(c.radiusPixels * (1 - std::cos(kPi / MeshSegments(detail))), kMeshOutlineError);
    }
  }
}

}  // namespace
}  // namespace mf::desktop
