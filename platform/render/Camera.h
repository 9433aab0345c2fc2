#pragma once
// A perspective camera. World space keeps the game's axes: x to the right, y up, z forward
// (away from the player's side of the table). Screen coordinates are logical pixels of the
// 1080x1920 portrait canvas with the origin at the bottom left (platform/engine/LogicalScreen.h);
// a window of another size scales the canvas to fit.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LogicalScreen.h"
#include "platform/engine/Math.h"

namespace mf {

class Camera : public Component {
 public:
  float FieldOfView() const { return mFieldOfView; }  // vertical, degrees
  void SetFieldOfView(float pDegrees) { mFieldOfView = pDegrees; }
  float NearClip() const { return mNear; }
  float FarClip() const { return mFar; }
  void SetClipPlanes(float pNear, float pFar) {
    mNear = pNear;
    mFar = pFar;
  }
  // Normalised viewport rectangle of the canvas (0..1 on both axes).
  Rect Viewport() const { return mViewport; }
  void SetViewport(Rect pViewport) { mViewport = pViewport; }
  Color ClearColor() const { return mClearColor; }
  void SetClearColor(Color pColor) { mClearColor = pColor; }
  int Depth() const { return mDepth; }
  void SetDepth(int pDepth) { mDepth = pDepth; }

  float Aspect() const;
  // View matrix for a right-handed clip space (OpenGL): camera forward maps to -z.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  // Canvas pixels; z is the distance along the camera's forward axis.
  Vec3 WorldToScreenPoint(Vec3 pWorld) const;
  Ray ScreenPointToRay(Vec2 pScreen) const;

  // The enabled cameras of the current engine's scene, in depth order (ties by the order they
  // were enabled).
  static std::vector<Camera*> AllCameras();
  // The first of them, or null.
  static Camera* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float mFieldOfView = 60.0f;
  float mNear = 0.3f;
  float mFar = 1000.0f;
  Rect mViewport{0, 0, 1, 1};
  Color mClearColor{0.53f, 0.74f, 0.92f, 1.0f};
  int mDepth = 0;
  int mRegistrySlot = -1;
  // The view matrix as last made, for the transform's WorldVersion it was made at: the HUD
  // places every health bar through it each frame, and the camera rarely moves.
  mutable Mat4 mView;
  mutable uint32_t mViewVersion = 0;
  mutable bool mViewMade = false;
};

}  // namespace mf
