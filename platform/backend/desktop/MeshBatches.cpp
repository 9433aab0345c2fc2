#include "platform/backend/desktop/MeshBatches.h"

#include <algorithm>
#include <limits>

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

float MeshBatches::ScreenRadius(PrimitiveMesh pMesh, const Mat4& pModel,
                                const std::vector<MeshView>& pViews) {
  const auto column = [&](int pCol) {
    return Length(Vec3{pModel.At(0, pCol), pModel.At(1, pCol), pModel.At(2, pCol)});
  };
  const float sx = column(0), sy = column(1), sz = column(2);
  const float widest = std::max({sx, sy, sz});
  // The curve's radius: a cylinder's lies across its axis, the round ends of a capsule may be
  // stretched along it too.
  const float curve = 0.5f * (pMesh == PrimitiveMesh::Cylinder ? std::max(sx, sz) : widest);
  // How far the shape reaches from its centre: half the sphere, a capsule's end, a cylinder's
  // rim at its end.
  const float reach = widest * (pMesh == PrimitiveMesh::Sphere    ? 0.5f
                                : pMesh == PrimitiveMesh::Capsule ? 1.0f
                                                                  : 1.12f);
  const Vec3 centre{pModel.At(0, 3), pModel.At(1, 3), pModel.At(2, 3)};
  float largest = 0;
  for (const MeshView& v : pViews) {
    const Vec3 eye = v.view.TransformPoint(centre);
    const float depth = -eye.z - reach;  // of its nearest point
    if (!(depth > v.nearClip)) return std::numeric_limits<float>::infinity();
    // Off the axis a round shape's picture stretches along the way to the centre of the view
    // by the distance over the depth (1 / cos of the angle off the axis).
    const float stretch = Length(eye) / -eye.z;
    largest = std::max(largest, curve * v.pixelsPerUnitAtOne * stretch / depth);
  }
  return largest;
}

void MeshBatches::Clear() {
  mOpaque.clear();
  mTranslucent.clear();
  mInstances.clear();
  mBatches.clear();
}

void MeshBatches::Add(PrimitiveMesh pMesh, const Mat4& pModel, Color pColor, bool pUnlit,
                      float pDissolve, const std::vector<MeshView>& pViews) {
  const int kind = static_cast<int>(pMesh);
  if (kind < 0 || kind >= kMeshKinds) return;
  const int detail = pViews.empty() || MeshDetails(pMesh) == 1
                         ? 0
                         : MeshDetailFor(pMesh, ScreenRadius(pMesh, pModel, pViews));
  Entry entry{pMesh, pModel, pColor, pDissolve, pUnlit, detail, kind + kMeshKinds * detail};
  if (entry.color.a < 1.0f) {
    mTranslucent.push_back(entry);
    return;
  }
  if (!ClosedMesh(pMesh) || !KeepsWinding(entry.model)) entry.group += kCullGroups;
  mOpaque.push_back(entry);
}

void MeshBatches::Gather(const std::vector<MeshRenderer*>& pRenderers,
                         const std::vector<MeshView>& pViews) {
  Clear();
  for (const MeshRenderer* r : pRenderers) {
    const auto& material = r->GetMaterial();
    float dissolve = material ? material->GetFloat(kDissolveProperty, 0.0f) : 0.0f;
    if (!(dissolve > 0.0f)) dissolve = 0.0f;  // NaN too: a broken amount draws whole
    if (dissolve >= 1.0f) continue;           // all gone: nothing to draw
    Add(r->Mesh(), r->GetTransform().LocalToWorld(),
        material ? material->GetColor() : Color::White(), material && material->Unlit(), dissolve,
        pViews);
  }
  Build();
}

void MeshBatches::Gather(const std::vector<MeshPicturePart>& pParts,
                         const std::vector<MeshView>& pViews) {
  Clear();
  for (const MeshPicturePart& part : pParts)
    Add(part.mesh, part.model, part.color, part.unlit, 0.0f, pViews);
  Build();
}

void MeshBatches::Build() {
  int counts[kGroups] = {};
  int groupOrder[kGroups] = {};
  int groups = 0;
  for (const Entry& e : mOpaque)
    if (counts[e.group]++ == 0) groupOrder[groups++] = e.group;

  mInstances.resize(mOpaque.size() + mTranslucent.size());
  // Each opaque group's batch gets its slice of the array; the renderers fill their slices in
  // list order.
  int cursor[kGroups] = {};
  int next = 0;
  for (int i = 0; i < groups; ++i) {
    const int group = groupOrder[i];
    cursor[group] = next;
    mBatches.push_back({static_cast<PrimitiveMesh>(group % kMeshKinds), next, counts[group], false,
                        group < kCullGroups, (group % kCullGroups) / kMeshKinds});
    next += counts[group];
  }
  int batchOf[kGroups] = {};
  for (int i = 0; i < groups; ++i) batchOf[groupOrder[i]] = i;
  for (const Entry& e : mOpaque) {
    Fill(mInstances[static_cast<size_t>(cursor[e.group]++)], e.model, e.color, e.unlit, e.dissolve);
    if (e.dissolve > 0.0f) mBatches[static_cast<size_t>(batchOf[e.group])].dissolves = true;
  }
  for (const Entry& e : mTranslucent) {
    const PrimitiveMesh mesh = e.mesh;
    if (mBatches.empty() || !mBatches.back().translucent || mBatches.back().mesh != mesh ||
        mBatches.back().detail != e.detail)
      mBatches.push_back({mesh, next, 0, true, false, e.detail});
    ++mBatches.back().count;
    if (e.dissolve > 0.0f) mBatches.back().dissolves = true;
    Fill(mInstances[static_cast<size_t>(next++)], e.model, e.color, e.unlit, e.dissolve);
  }
}

}  // namespace mf::desktop
