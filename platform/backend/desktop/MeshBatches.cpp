#include "platform/backend/desktop/MeshBatches.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"

namespace mf::desktop {

namespace {
// The material float that dissolves a mesh away: 0 whole, 1 gone.
constexpr const char* kDissolveProperty = "_Dissolve";

// Whether the mesh is closed and wound so its back faces may be culled (see the header).
bool ClosedMesh(PrimitiveMesh pMesh) {
  return pMesh == PrimitiveMesh::Box || pMesh == PrimitiveMesh::Sphere ||
         pMesh == PrimitiveMesh::Capsule;
}

// Whether the model keeps its faces' winding: the determinant of its upper 3x3 is positive.
bool KeepsWinding(const Mat4& pModel) {
  const auto a = [&](int pCol, int pRow) { return pModel.At(pCol, pRow); };
  const float det = a(0, 0) * (a(1, 1) * a(2, 2) - a(2, 1) * a(1, 2)) -
                    a(1, 0) * (a(0, 1) * a(2, 2) - a(2, 1) * a(0, 2)) +
                    a(2, 0) * (a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2));
  return det > 0.0f;
}

void Fill(MeshInstance& pOut, const Mat4& model, Color pColor, bool pUnlit, float pDissolve) {
  std::copy(model.m, model.m + 16, pOut.model);
  // Transposed inverse of the upper 3x3, so non-uniform scale keeps normals perpendicular to
  // their surfaces.
  const Mat4 inv = model.Inverse();
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) pOut.normal[col * 3 + row] = inv.At(col, row);
  pOut.color[0] = pColor.r;
  pOut.color[1] = pColor.g;
  pOut.color[2] = pColor.b;
  pOut.color[3] = pColor.a;
  pOut.unlit = pUnlit ? 1.0f : 0.0f;
  pOut.dissolve = pDissolve;
}
}  // namespace

void MeshBatches::Gather(const std::vector<MeshRenderer*>& pRenderers) {
  mOpaque.clear();
  mTranslucent.clear();
  mInstances.clear();
  mBatches.clear();
  int counts[kGroups] = {};
  int groupOrder[kGroups] = {};
  int groups = 0;
  for (const MeshRenderer* r : pRenderers) {
    const int kind = static_cast<int>(r->Mesh());
    if (kind < 0 || kind >= kMeshKinds) continue;
    const auto& material = r->GetMaterial();
    float dissolve = material ? material->GetFloat(kDissolveProperty, 0.0f) : 0.0f;
    if (!(dissolve > 0.0f)) dissolve = 0.0f;  // NaN too: a broken amount draws whole
    if (dissolve >= 1.0f) continue;           // all gone: nothing to draw
    Entry entry{r,
                r->GetTransform().LocalToWorld(),
                material ? material->GetColor() : Color::White(),
                dissolve,
                material && material->Unlit(),
                kind};
    if (entry.color.a < 1.0f) {
      mTranslucent.push_back(entry);
      continue;
    }
    if (!ClosedMesh(r->Mesh()) || !KeepsWinding(entry.model)) entry.group += kMeshKinds;
    if (counts[entry.group]++ == 0) groupOrder[groups++] = entry.group;
    mOpaque.push_back(entry);
  }

  mInstances.resize(mOpaque.size() + mTranslucent.size());
  // Each opaque group's batch gets its slice of the array; the renderers fill their slices in
  // list order.
  int cursor[kGroups] = {};
  int next = 0;
  for (int i = 0; i < groups; ++i) {
    const int group = groupOrder[i];
    cursor[group] = next;
    mBatches.push_back({static_cast<PrimitiveMesh>(group % kMeshKinds), next, counts[group], false,
                        group < kMeshKinds});
    next += counts[group];
  }
  for (const Entry& e : mOpaque)
    Fill(mInstances[static_cast<size_t>(cursor[e.group]++)], e.model, e.color, e.unlit, e.dissolve);
  for (const Entry& e : mTranslucent) {
    const PrimitiveMesh mesh = e.renderer->Mesh();
    if (mBatches.empty() || !mBatches.back().translucent || mBatches.back().mesh != mesh)
      mBatches.push_back({mesh, next, 0, true});
    ++mBatches.back().count;
    Fill(mInstances[static_cast<size_t>(next++)], e.model, e.color, e.unlit, e.dissolve);
  }
}

}  // namespace mf::desktop
