#pragma once
// The five procedural primitives as triangle lists with per-vertex normals, built on the CPU
// (the renderer uploads each once). Sizes match MeshRenderer.h: a 1x1x1 box, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 across along y, a 10x10 plane on x-z
// whose normal is +y. All are centred on the origin.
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

MeshData BuildPrimitive(PrimitiveMesh pMesh);

}  // namespace mf::desktop
