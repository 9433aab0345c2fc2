#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderRegistry.h"

namespace mf {

namespace {
RenderRegistry& Registry(const Component& pFor) { return pFor.GetEngine().Get<RenderRegistry>(); }
}  // namespace

void Camera::OnEnable() { Registry(*this).cameras.Add(this, mRegistrySlot); }
void Camera::OnDisable() { Registry(*this).cameras.Remove(mRegistrySlot); }

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out = Engine::Current().Get<RenderRegistry>().cameras.Items();
  // Lowest depth first, and stable so that equal depths keep registry order: depths 1, 0, 0 make
  // the second camera Main().
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->mDepth < b->mDepth; });
  return out;
}

Camera* Camera::Main() {
  auto all = AllCameras();
  return all.empty() ? nullptr : all.front();
}

float Camera::Aspect() const {
  float w = kCanvasWidth * mViewport.width;
  float h = kCanvasHeight * mViewport.height;
  return h > 0 ? w / h : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Made again only when the camera's world placement may have changed (its stamp moved).
  const uint32_t version = t.WorldVersion();
  if (mViewMade && version == mViewVersion) return mView;
  // Inverse of the camera's rigid pose (scale ignored), then z flipped so that the camera's
  // forward (+z) looks down -z as OpenGL expects, while x stays to the right.
  Mat4 pose = Mat4::TRS(t.Position(), t.Rotation(), Vec3::One());
  Mat4 flip = Mat4::TRS(Vec3::Zero(), Quat::Identity(), Vec3{1, 1, -1});
  mView = flip * pose.Inverse();
  mViewVersion = version;
  mViewMade = true;
  return mView;
}

Mat4 Camera::ProjectionMatrix() const {
  return Mat4::Perspective(mFieldOfView, Aspect(), mNear, mFar);
}

Vec3 Camera::WorldToScreenPoint(Vec3 pWorld) const {
  Mat4 view = ViewMatrix();
  Vec3 v = view.TransformPoint(pWorld);
  Mat4 proj = ProjectionMatrix();
  Vec3 ndc = proj.TransformPoint(v);
  float sx = (mViewport.x + (ndc.x * 0.5f + 0.5f) * mViewport.width) * kCanvasWidth;
  float sy = (mViewport.y + (ndc.y * 0.5f + 0.5f) * mViewport.height) * kCanvasHeight;
  // z is the distance along the camera's forward, negative for points behind it.
  return {sx, sy, -v.z};
}

Ray Camera::ScreenPointToRay(Vec2 pScreen) const {
  // Undoes the viewport mapping: with viewport x and width both 0.5, a point at 0.75 of the canvas
  // width gives 0, the viewport's centre.
  float nx = ((pScreen.x / kCanvasWidth - mViewport.x) / mViewport.width) * 2.0f - 1.0f;
  float ny = ((pScreen.y / kCanvasHeight - mViewport.y) / mViewport.height) * 2.0f - 1.0f;
  // Half the view's height at distance 1, as the field of view is vertical: 90 degrees gives 1.
  float tanHalf = std::tan(mFieldOfView * kDeg2Rad * 0.5f);
  // Direction in camera space (forward +z), then to world.
  Vec3 local{nx * tanHalf * Aspect(), ny * tanHalf, 1.0f};
  const Transform& t = GetTransform();
  // The ray starts at the camera itself, not at the near plane.
  return {t.Position(), Normalize(t.Rotation() * local)};
}

}  // namespace mf
