#pragma once
// The frame's mesh renderers as the lit program draws them: one instance each (its matrices,
// colour and look) in one array, and the batches that draw them, one draw call each. Built on
// the CPU once a frame, whatever the number of cameras; no OpenGL in here.
//
// Opaque renderers are grouped by mesh: one batch per mesh, the batches in the order their
// mesh first appears in the renderers' list and each batch in that list's order, so where two
// surfaces meet at one depth the one listed first still wins as it did when each had its own
// draw. Translucent renderers (a colour with alpha below 1) come after every opaque one, in
// the list's order, so each blends over what is behind it and over the translucent ones
// listed before it; a run of them with one mesh shares a batch.
//
// An opaque closed mesh (box, sphere, capsule) never shows its inside, so its batch may skip
// the faces turned away from the camera: half the triangles the driver would set up and fill.
// A renderer whose matrix mirrors it (negative determinant) turns its faces inside out, so it
// goes to a batch of its own that culls nothing, as do planes (seen from both sides),
// cylinders (both caps are wound one way round, so one faces in) and every translucent
// renderer (its far side shows through).
//
// Given the frame's views, each round renderer also gets the level of detail its size on
// screen needs (PrimitiveMeshes.h): the largest it covers in any view decides, so one gather
// serves every camera. The level is part of the group: a battle has a batch per mesh and level.
#include <cstdint>
#include <vector>

#include "platform/backend/desktop/PrimitiveMeshes.h"
#include "platform/engine/Math.h"
#include "platform/render/MeshPicture.h"
#include "platform/render/MeshRenderer.h"

namespace mf::desktop {

// One renderer as the lit program reads it, per instance (plain floats, laid out for the
// instance buffer).
struct MeshInstance {
  float model[16];  // local to world, column-major
  float normal[9];  // transposed inverse of the model's upper 3x3, column-major
  float color[4];   // the material's colour (white without a material)
  float unlit;      // 1: flat colour, 0: lit
  float dissolve;   // 0 whole .. below 1 (at 1 or more the renderer is left out)
};

// Instances [first, first + count) of one mesh, drawn with one call.
struct MeshBatch {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  int first = 0;
  int count = 0;
  bool translucent = false;
  bool cullBack = false;   // the faces turned away from the camera may be skipped
  int detail = 0;          // the mesh's level of detail, 0 the finest
  bool dissolves = false;  // some instance of it is partly dissolved (it needs the noise)
};

// One camera as the choice of detail sees it.
struct MeshView {
  Mat4 view;                     // world to camera
  float pixelsPerUnitAtOne = 0;  // drawable pixels a unit covers at depth 1 (the focal length)
  float nearClip = 0.01f;
};

class MeshBatches {
 public:
  // Rebuilds both lists from pRenderers (in drawing order). Renderers fully dissolved are left
  // out; a dissolve amount that is not above 0 (NaN too) draws whole. Without views every
  // renderer gets the finest level.
  void Gather(const std::vector<MeshRenderer*>& pRenderers,
              const std::vector<MeshView>& pViews = {});
  // The same for the parts of a mesh picture (nothing of theirs dissolves).
  void Gather(const std::vector<MeshPicturePart>& pParts, const std::vector<MeshView>& pViews);

  // The radius in drawable pixels that the curved surface of pMesh placed by pModel covers in
  // the largest of pViews: a bound (depth of its nearest point, the stretch off the axis).
  // Infinite when it reaches the near plane of a view.
  static float ScreenRadius(PrimitiveMesh pMesh, const Mat4& pModel,
                            const std::vector<MeshView>& pViews);

  const std::vector<MeshInstance>& Instances() const { return mInstances; }
  const std::vector<MeshBatch>& Batches() const { return mBatches; }

 private:
  struct Entry {
    PrimitiveMesh mesh;
    Mat4 model;
    Color color;
    float dissolve;
    bool unlit;
    int detail;
    int group;  // opaque: the mesh kind and detail, and whether its back faces must be drawn
  };
  static constexpr int kMeshKinds = 5;
  static constexpr int kCullGroups = kMeshKinds * kMeshDetails;
  static constexpr int kGroups = 2 * kCullGroups;

  void Clear();
  // One renderer's or part's entry, into the opaque or the translucent list.
  void Add(PrimitiveMesh pMesh, const Mat4& pModel, Color pColor, bool pUnlit, float pDissolve,
           const std::vector<MeshView>& pViews);
  // The instances and batches from the two lists.
  void Build();

  // Kept between frames: no allocation once warm.
  std::vector<Entry> mOpaque, mTranslucent;
  std::vector<MeshInstance> mInstances;
  std::vector<MeshBatch> mBatches;
};

}  // namespace mf::desktop
