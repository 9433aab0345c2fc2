#pragma once
// A screen widget that follows an object of the 3D scene: each Refresh puts it over the point
// mHOffset above its target, as the target's camera sees it. The widget's parent must cover
// the canvas with its pivot at the canvas's centre (the fight panel's bar holder does), since
// the point is computed in the canvas's own rectangle and becomes the widget's local position.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace mf

class HUDBase : public mf::Component {
 public:
  // Run once by Destroy, with this widget; then forgotten.
  std::function<void(HUDBase*)> DelDestroy;

  bool HasTarget() const { return static_cast<bool>(mTargetTrans); }
  mf::Transform* TargetTrans() const { return mTargetTrans.Get(); }
  mf::Canvas* RootCanvas() const { return mRootCanvas.Get(); }
  mf::Camera* GetCamera() const { return mCamera.Get(); }
  float HOffset() const { return mHOffset; }
  bool IsActive() const { return mIsActive; }

  // Without a target: the error "Target is invalid." and nothing else. Otherwise keeps the
  // four, marks the widget active, places it and runs OnInit.
  void Init(mf::Transform* pTargetTrans, mf::Canvas* pRootCanvas, mf::Camera* pCamera,
            float pHOffset);
  // Over the target, or nowhere new without a target, a camera or a canvas.
  void Refresh();
  void RefreshHeight(float pHeight);
  // Only while active: lets go of the target, tears down, and tells DelDestroy once.
  void Destroy();

  virtual void ResetTarget(mf::Transform* pTargetTrans);

 protected:
  virtual void OnAwake() {}
  virtual void OnInit() {}
  // Run by Destroy and again when the widget's object is destroyed.
  virtual void OnTearDown() {}

  // Takes the own rectangle; without one logs "RectTransform is invalid." and skips OnAwake.
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroyed() override;
  uint32_t HookMask() const override { return 0; }

  mf::Ref<mf::RectTransform> mRectTrans;
  mf::Ref<mf::Transform> mTargetTrans;
  mf::Ref<mf::Canvas> mRootCanvas;
  mf::Ref<mf::Camera> mCamera;
  float mHOffset = 0;
  bool mIsActive = false;
};
