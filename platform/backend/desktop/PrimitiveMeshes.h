#pragma once
// The five procedural primitives as triangle lists with per-vertex normals, built on the CPU
// (the renderer uploads each once). Sizes match MeshRenderer.h: a 1x1x1 box, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 across along y, a 10x10 plane on x-z
// whose normal is +y. All are centred on the origin.
//
// The round ones (sphere, capsule, cylinder) come in kMeshDetails levels of detail, 0 the
// finest (32 segments around), then 24, 16, 12 and 8, the rings in step, so a soldier's part a
// few pixels tall is a few dozen triangles instead of a thousand. MeshDetailFor picks
// the coarsest level whose outline stays within a tenth of a pixel of the true curve at the size
// the shape covers on screen; box and plane have one level.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace mf::desktop {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // unit length, one per position
  std::vector<uint32_t> indices;  // three per triangle
};

inline constexpr int kMeshDetails = 5;

// Levels of detail the mesh has: kMeshDetails for the round ones, 1 for box and plane.
int MeshDetails(PrimitiveMesh pMesh);

// Segments around the y axis at pDetail (the sphere's and capsule's rings are half as many
// from pole to pole, so a latitude step matches a longitude step).
int MeshSegments(int pDetail);

// The level for a mesh whose curved surface has a radius of pRadiusPixels on screen (drawable
// pixels): the coarsest whose outline strays at most kMeshOutlineError pixels from the circle.
// Box and plane, and a size that is not a number, get level 0.
inline constexpr float kMeshOutlineError = 0.1f;
int MeshDetailFor(PrimitiveMesh pMesh, float pRadiusPixels);

// pDetail is held to the mesh's levels.
MeshData BuildPrimitive(PrimitiveMesh pMesh, int pDetail = 0);

}  // namespace mf::desktop
