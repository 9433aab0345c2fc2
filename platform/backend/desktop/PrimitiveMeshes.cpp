#include "platform/backend/desktop/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace mf::desktop {

namespace {

// Segments around the y axis by level of detail; the sphere's rings are half as many, a
// capsule's hemispheres a quarter each. Level 0 is the mesh as it always was.
constexpr int kSegmentsByDetail[kMeshDetails] = {32, 24, 16, 12, 8};

void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

uint32_t AddVertex(MeshData& m, Vec3 p, Vec3 n) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

MeshData Box() {
  MeshData m;
  // One face per axis direction, each with its own four vertices so edges stay sharp.
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // Two axes spanning the face.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 v = Cross(n, u);
    Vec3 c = n * 0.5f;
    uint32_t a = AddVertex(m, c - u * 0.5f - v * 0.5f, n);
    uint32_t b = AddVertex(m, c + u * 0.5f - v * 0.5f, n);
    uint32_t d = AddVertex(m, c + u * 0.5f + v * 0.5f, n);
    uint32_t e = AddVertex(m, c - u * 0.5f + v * 0.5f, n);
    AddQuad(m, a, b, d, e);
  }
  return m;
}

// Rows of latitude rings: each row is (latitude in radians, y offset of its centre).
MeshData LatitudeRows(const std::vector<std::pair<float, float>>& pRows, float pRadius,
                      int pSegments) {
  MeshData m;
  for (auto [lat, yOffset] : pRows) {
    for (int s = 0; s <= pSegments; ++s) {
      float lon = 2.0f * kPi * s / pSegments;
      Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      AddVertex(m, Vec3{n.x * pRadius, n.y * pRadius + yOffset, n.z * pRadius}, n);
    }
  }
  const uint32_t stride = pSegments + 1;
  auto isPole = [&](size_t pRow) { return std::fabs(std::cos(pRows[pRow].first)) < 1e-6f; };
  for (uint32_t r = 0; r + 1 < pRows.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(pSegments); ++s) {
      uint32_t a = r * stride + s, b = a + 1, c = a + stride + 1, d = a + stride;
      // At a pole a ring collapses to one point: half of each quad there would be a
      // triangle of no area.
      if (!isPole(r)) m.indices.insert(m.indices.end(), {a, b, c});
      if (!isPole(r + 1)) m.indices.insert(m.indices.end(), {a, c, d});
    }
  return m;
}

MeshData Sphere(int pSegments) {
  const int rings = pSegments / 2;
  std::vector<std::pair<float, float>> rows;
  for (int r = 0; r <= rings; ++r) rows.push_back({kPi * 0.5f - kPi * r / rings, 0.0f});
  return LatitudeRows(rows, 0.5f, pSegments);
}

MeshData Capsule(int pSegments) {
  // Two hemispheres of radius 0.5 whose centres sit 0.5 above and below the origin; the band
  // between the two equator rows is the straight part.
  std::vector<std::pair<float, float>> rows;
  const int half = pSegments / 4;
  for (int r = 0; r <= half; ++r) rows.push_back({kPi * 0.5f - kPi * 0.5f * r / half, 0.5f});
  for (int r = 0; r <= half; ++r) rows.push_back({-kPi * 0.5f * r / half, -0.5f});
  return LatitudeRows(rows, 0.5f, pSegments);
}

MeshData Cylinder(int pSegments) {
  MeshData m;
  const float r = 0.5f, h = 1.0f;
  for (int s = 0; s <= pSegments; ++s) {
    float lon = 2.0f * kPi * s / pSegments;
    Vec3 n{std::cos(lon), 0, std::sin(lon)};
    AddVertex(m, Vec3{n.x * r, h, n.z * r}, n);
    AddVertex(m, Vec3{n.x * r, -h, n.z * r}, n);
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(pSegments); ++s)
    AddQuad(m, 2 * s, 2 * s + 2, 2 * s + 3, 2 * s + 1);
  // Flat caps: a fan around a centre vertex, with their own vertices for the flat normal.
  for (float side : {1.0f, -1.0f}) {
    Vec3 n{0, side, 0};
    uint32_t centre = AddVertex(m, Vec3{0, h * side, 0}, n);
    for (int s = 0; s <= pSegments; ++s) {
      float lon = 2.0f * kPi * s / pSegments;
      AddVertex(m, Vec3{std::cos(lon) * r, h * side, std::sin(lon) * r}, n);
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(pSegments); ++s)
      m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
  return m;
}

MeshData Plane() {
  MeshData m;
  const Vec3 up{0, 1, 0};
  uint32_t a = AddVertex(m, {-5, 0, -5}, up);
  uint32_t b = AddVertex(m, {5, 0, -5}, up);
  uint32_t c = AddVertex(m, {5, 0, 5}, up);
  uint32_t d = AddVertex(m, {-5, 0, 5}, up);
  AddQuad(m, a, b, c, d);
  return m;
}

}  // namespace

int MeshDetails(PrimitiveMesh pMesh) {
  return pMesh == PrimitiveMesh::Sphere || pMesh == PrimitiveMesh::Capsule ||
                 pMesh == PrimitiveMesh::Cylinder
             ? kMeshDetails
             : 1;
}

int MeshSegments(int pDetail) {
  return kSegmentsByDetail[std::clamp(pDetail, 0, kMeshDetails - 1)];
}

int MeshDetailFor(PrimitiveMesh pMesh, float pRadiusPixels) {
  // A polygon of n sides inscribed in a circle of radius r misses the circle by at most
  // r (1 - cos(pi / n)), at the middle of each side.
  int detail = 0;
  for (int d = 1; d < MeshDetails(pMesh); ++d) {
    const float miss = 1.0f - std::cos(kPi / static_cast<float>(MeshSegments(d)));
    if (pRadiusPixels * miss <= kMeshOutlineError) detail = d;
  }
  return detail;
}

MeshData BuildPrimitive(PrimitiveMesh pMesh, int pDetail) {
  const int segments = MeshSegments(pDetail);
  switch (pMesh) {
    case PrimitiveMesh::Box: return Box();
    case PrimitiveMesh::Sphere: return Sphere(segments);
    case PrimitiveMesh::Capsule: return Capsule(segments);
    case PrimitiveMesh::Cylinder: return Cylinder(segments);
    case PrimitiveMesh::Plane: return Plane();
  }
  return Box();
}

}  // namespace mf::desktop
