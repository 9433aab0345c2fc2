#include "platform/render/MeshPicture.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderRegistry.h"

namespace mf {

namespace {
void CaptureBelow(const GameObject& pObject, const Mat4& pToRoot,
                  std::vector<MeshPicturePart>& pOut) {
  for (const MeshRenderer* r : pObject.GetComponents<MeshRenderer>()) {
    if (!r->IsEnabled()) continue;
    const auto& material = r->GetMaterial();
    pOut.push_back({r->Mesh(), pToRoot * r->GetTransform().LocalToWorld(),
                    material ? material->GetColor() : Color::White(),
                    material && material->Unlit()});
  }
  for (const Transform* child : pObject.GetTransform().Children())
    if (child->GetGameObject().ActiveSelf()) CaptureBelow(child->GetGameObject(), pToRoot, pOut);
}
}  // namespace

Mat4 MeshPicture::ViewMatrix() const {
  const Mat4 pose = Mat4::TRS(cameraPosition, cameraRotation, Vec3::One());
  const Mat4 flip = Mat4::TRS(Vec3::Zero(), Quat::Identity(), Vec3{1, 1, -1});
  return flip * pose.Inverse();
}

Mat4 MeshPicture::ProjectionMatrix() const {
  return Mat4::Perspective(fieldOfView, 1.0f, nearClip, farClip);
}

Vec3 MeshPicture::PictureToImage(Vec3 pPoint) const {
  const Vec3 eye = ViewMatrix().TransformPoint(pPoint);
  const Vec3 ndc = ProjectionMatrix().TransformPoint(eye);
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z};
}

std::vector<MeshPicturePart> MeshPicture::Capture(const GameObject& pRoot) {
  std::vector<MeshPicturePart> parts;
  CaptureBelow(pRoot, pRoot.GetTransform().WorldToLocal(), parts);
  return parts;
}

std::vector<Vec3> MeshPicture::Corners(const std::vector<MeshPicturePart>& pParts) {
  std::vector<Vec3> corners;
  corners.reserve(pParts.size() * 8);
  for (const MeshPicturePart& part : pParts) {
    const bool tall = part.mesh == PrimitiveMesh::Capsule || part.mesh == PrimitiveMesh::Cylinder;
    const bool plane = part.mesh == PrimitiveMesh::Plane;
    const float w = plane ? 5.0f : 0.5f;
    const float top = plane ? 0.0f : tall ? 1.0f : 0.5f;
    for (int i = 0; i < 8; ++i)
      corners.push_back(
          part.model.TransformPoint({i & 1 ? w : -w, i & 2 ? top : -top, i & 4 ? w : -w}));
  }
  return corners;
}

bool MeshPicture::Bounds(const std::vector<MeshPicturePart>& pParts, Vec3& pMin, Vec3& pMax) {
  if (pParts.empty()) return false;
  pMin = Vec3{1e30f, 1e30f, 1e30f};
  pMax = Vec3{-1e30f, -1e30f, -1e30f};
  for (const Vec3& p : Corners(pParts)) {
    pMin = {std::min(pMin.x, p.x), std::min(pMin.y, p.y), std::min(pMin.z, p.z)};
    pMax = {std::max(pMax.x, p.x), std::max(pMax.y, p.y), std::max(pMax.z, p.z)};
  }
  return true;
}

void MeshPicture::Prepare(std::shared_ptr<const MeshPicture> pPicture) {
  if (!pPicture) return;
  Engine::Current().Get<RenderRegistry>().preparedPictures.push_back(std::move(pPicture));
}

std::vector<std::shared_ptr<const MeshPicture>> MeshPicture::TakePrepared() {
  return std::exchange(Engine::Current().Get<RenderRegistry>().preparedPictures, {});
}

}  // namespace mf
