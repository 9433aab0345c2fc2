#include "platform/backend/desktop/MeshBatches.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"

namespace mf::desktop {

namespace {
// The material float that dissolves a mesh away: 0 whole, 1 gone.
constexpr const char* kDissolveProperty = "_Dissolve";

void Fill(MeshInstance& pOut, const MeshRenderer& pRenderer, Color pColor, bool pUnlit,
          float pDissolve) {
  const Mat4 model = pRenderer.GetTransform().LocalToWorld();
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
  int counts[kMeshKinds] = {};
  int kindOrder[kMeshKinds] = {};
  int kinds = 0;
  for (const MeshRenderer* r : pRenderers) {
    const int kind = static_cast<int>(r->Mesh());
    if (kind < 0 || kind >= kMeshKinds) continue;
    const auto& material = r->GetMaterial();
    float dissolve = material ? material->GetFloat(kDissolveProperty, 0.0f) : 0.0f;
    if (!(dissolve > 0.0f)) dissolve = 0.0f;  // NaN too: a broken amount draws whole
    if (dissolve >= 1.0f) continue;           // all gone: nothing to draw
    const Entry entry{r, material ? material->GetColor() : Color::White(), dissolve,
                      material && material->Unlit()};
    if (entry.color.a < 1.0f) {
      mTranslucent.push_back(entry);
      continue;
    }
    if (counts[kind]++ == 0) kindOrder[kinds++] = kind;
    mOpaque.push_back(entry);
  }

  mInstances.resize(mOpaque.size() + mTranslucent.size());
  // Each opaque mesh's batch gets its slice of the array; the renderers fill their slices in
  // list order.
  int cursor[kMeshKinds] = {};
  int next = 0;
  for (int i = 0; i < kinds; ++i) {
    const int kind = kindOrder[i];
    cursor[kind] = next;
    mBatches.push_back({static_cast<PrimitiveMesh>(kind), next, counts[kind], false});
    next += counts[kind];
  }
  for (const Entry& e : mOpaque) {
    const int kind = static_cast<int>(e.renderer->Mesh());
    Fill(mInstances[static_cast<size_t>(cursor[kind]++)], *e.renderer, e.color, e.unlit,
         e.dissolve);
  }
  for (const Entry& e : mTranslucent) {
    const PrimitiveMesh mesh = e.renderer->Mesh();
    if (mBatches.empty() || !mBatches.back().translucent || mBatches.back().mesh != mesh)
      mBatches.push_back({mesh, next, 0, true});
    ++mBatches.back().count;
    Fill(mInstances[static_cast<size_t>(next++)], *e.renderer, e.color, e.unlit, e.dissolve);
  }
}

}  // namespace mf::desktop
