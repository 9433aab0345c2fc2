#include "ui/HUDBase.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// A screen point as a local point of the canvas's rectangle. The game's canvas renders in
// screen space, so canvas pixels are screen pixels and no UI camera takes part; a point that
// is not a number (a target in the camera's plane) does not convert.
bool ScreenToCanvasLocal(const mf::Canvas& pCanvas, mf::Vec2 pScreen, mf::Vec2& pLocal) {
  if (!std::isfinite(pScreen.x) || !std::isfinite(pScreen.y)) return false;
  const mf::Vec3 local = pCanvas.GetTransform().InverseTransformPoint({pScreen.x, pScreen.y, 0});
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  pLocal = {local.x, local.y};
  return true;
}

}  // namespace

void HUDBase::OnCreate() {
  mRectTrans = dynamic_cast<mf::RectTransform*>(&GetTransform());
  if (!mRectTrans) {
    mf::Log::Error("RectTransform is invalid.");
    return;
  }
  OnAwake();
}

void HUDBase::OnEnable() { Refresh(); }

void HUDBase::OnDestroyed() { OnTearDown(); }

void HUDBase::Init(mf::Transform* pTargetTrans, mf::Canvas* pRootCanvas, mf::Camera* pCamera,
                   float pHOffset) {
  if (!pTargetTrans) {
    mf::Log::Error("Target is invalid.");
    return;
  }
  mTargetTrans = pTargetTrans;
  mRootCanvas = pRootCanvas;
  mCamera = pCamera;
  mHOffset = pHOffset;
  mIsActive = true;
  Refresh();
  OnInit();
}

void HUDBase::Refresh() {
  if (!mTargetTrans || !mCamera || !mRootCanvas) return;
  const mf::Vec3 world = mTargetTrans->Position() + mf::Vec3{0, 1, 0} * mHOffset;
  const mf::Vec3 screen = mCamera->WorldToScreenPoint(world);
  mf::Vec2 local;
  if (!ScreenToCanvasLocal(*mRootCanvas, {screen.x, screen.y}, local)) return;
  GetTransform().SetLocalPosition({local.x, local.y, 0});
}

void HUDBase::RefreshHeight(float pHeight) {
  mHOffset = pHeight;
  Refresh();
}

void HUDBase::Destroy() {
  if (!mIsActive) return;
  mIsActive = false;
  ResetTarget(nullptr);
  OnTearDown();
  // Called through a copy, so a callback that clears the field (or destroys the widget) does
  // not cut its own call short.
  auto del = DelDestroy;
  if (del) del(this);
  DelDestroy = nullptr;
}

void HUDBase::ResetTarget(mf::Transform* pTargetTrans) { mTargetTrans = pTargetTrans; }
