// The procedural primitives have the documented sizes and sound normals.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backend/desktop/PrimitiveMeshes.h"

namespace mf::desktop {
namespace {

// Builds the procedural meshes with BuildPrimitive and checks their vertex data directly. Each
// MeshCase row pairs a primitive with the corners of its expected bounding box, and the table near
// the end feeds the rows to the two parameterised tests, which run once per row. The remaining
// tests check what a bounding box can't show about particular shapes. Each test builds its own
// mesh, so none depends on the order they run in.
struct MeshCase {
  const char* name;
  PrimitiveMesh mesh;
  Vec3 min, max;
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const MeshCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }
class PrimitiveMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshTest, BoundsMatchTheDocumentedSize) {
  MeshData m = BuildPrimitive(GetParam().mesh);
  ASSERT_FALSE(m.positions.empty());
  // Starts from a real vertex rather than zero, so the origin can't widen the box of a mesh that
  // doesn't reach it. The check above makes element 0 valid.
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
  MeshData m = BuildPrimitive(GetParam().mesh);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_FALSE(m.indices.empty());
  EXPECT_EQ(m.indices.size() % 3, 0u);
  // Stops the test on a bad index, because the triangle loop below reads positions through these
  // indices.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
  // The plane is not a closed shape: it lies at y = 0 with upward normals, so the dot product
  // below would be 0 and tell nothing.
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
    // The cross product's length is twice the triangle's area, so it is zero when two corners
    // coincide or all three lie on one line.
    EXPECT_GT(Length(Cross(b - a, c - a)), 1e-7f) << "triangle " << t / 3;
  }
}

// The lambda makes the row's name the test's suffix, as in BoundsMatchTheDocumentedSize/Box, so
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PrimitiveMeshTest,
    ::testing::Values(
        MeshCase{"Box", PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        MeshCase{"Sphere", PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        MeshCase{"Capsule", PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        MeshCase{"Cylinder", PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        MeshCase{"Plane", PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}}),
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

}  // namespace
}  // namespace mf::desktop
