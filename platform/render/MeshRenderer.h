#pragma once
// Renders one procedural primitive with a material. Sizes follow the usual unit primitives:
// a box of 1x1x1, a sphere of diameter 1, a capsule and a cylinder 2 high and 1 across
// (along y), a plane of 10x10 on x-z facing up. The transform scales them.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"

namespace mf {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(PrimitiveMesh pMesh, std::shared_ptr<Material> pMaterial)
      : mMesh(pMesh), mMaterial(std::move(pMaterial)) {}

  PrimitiveMesh Mesh() const { return mMesh; }
  void SetMesh(PrimitiveMesh pMesh) { mMesh = pMesh; }
  const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
  void SetMaterial(std::shared_ptr<Material> pMaterial) { mMaterial = std::move(pMaterial); }

  // Every renderer of the current engine that should be drawn this frame (enabled, on an active
  // object), in the order they were last enabled. Valid until a renderer is enabled or
  // disabled.
  static const std::vector<MeshRenderer*>& Visible();

  // A pooled object keeps its renderers as built: mesh and material are configuration. Whoever
  // changes a pooled renderer's material in a use puts it back (nothing in the battle does).
  bool Reusable() const override { return true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Drawing reads the visible list; a scene holds thousands of renderers (every part of every
  // soldier), and each frame's passes would visit every one of them for nothing.
  uint32_t HookMask() const override { return 0; }

 private:
  PrimitiveMesh mMesh = PrimitiveMesh::Box;
  std::shared_ptr<Material> mMaterial;
  int mRegistrySlot = -1;
};

}  // namespace mf
