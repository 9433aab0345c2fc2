#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the ordered
// list of its children. Every object has exactly one, created with it (component 0).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mf {

class Transform : public Component {
 public:
  Transform() = default;

  Transform* GetParent() const { return mParent; }
  // Re-parents this transform (null: make it a root). With pWorldPositionStays the world
  // position, rotation and scale are kept; otherwise the local values are kept. Refused (false,
  // and an error line) when either object's destruction has begun or the move would make a
  // cycle.
  bool SetParent(Transform* pParent, bool pWorldPositionStays = true);
  int ChildCount() const { return static_cast<int>(mChildren.size()); }
  Transform* GetChild(int pIndex) const;
  const std::vector<Transform*>& Children() const { return mChildren; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int pIndex);
  void SetAsLastSibling();
  // The first direct child whose object has this name, or null.
  Transform* Find(const std::string& pName) const;
  Transform* Root();
  bool IsChildOf(const Transform* pAncestor) const;

  Vec3 LocalPosition() const { return mLocalPosition; }
  void SetLocalPosition(Vec3 p) { mLocalPosition = p; }
  Quat LocalRotation() const { return mLocalRotation; }
  void SetLocalRotation(Quat q) { mLocalRotation = q; }
  Vec3 LocalEulerAngles() const { return mLocalRotation.ToEuler(); }
  void SetLocalEulerAngles(Vec3 e) { mLocalRotation = Quat::Euler(e); }
  Vec3 LocalScale() const { return mLocalScale; }
  void SetLocalScale(Vec3 s) { mLocalScale = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().ToEuler(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }

  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().TransformPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().TransformPoint(p); }

 protected:
  uint32_t HookMask() const override { return 0; }

  // Hooks for the UI's rectangles (platform/ui/RectTransform), whose world placement has to
  // agree with where the UI draws them.
  // Off: this transform's rotation is kept and reported (LocalRotation(), Rotation()) but
  // places nothing: its world matrix, and so the world positions of everything below it, is
  // built from its position and scale alone, as the unrotated rectangles are drawn.
  void SetRotationPlaces(bool pPlaces) { mRotationPlaces = pPlaces; }
  // Pinned, this transform sits at PinnedPosition() in the world with no rotation and scale
  // one, whatever its own values and its parents say (a canvas covers the screen).
  void SetPinned(bool pPinned) { mPinned = pPinned; }
  bool IsPinned() const { return mPinned; }
  virtual Vec3 PinnedPosition() const { return Vec3::Zero(); }
  // Runs at the end of a SetParent that moved this transform (world values already kept when
  // asked), before the move's doom and activation changes are worked out.
  virtual void AfterParentChange(Transform* /*pOldParent*/, bool /*pWorldPositionStays*/) {}

 private:
  friend class GameObject;
  friend class World;

  // First, so that they fill the tail of the component's layout: every object has a
  // transform, and the UI's walks read many of them.
  bool mPinned = false;
  bool mRotationPlaces = true;
  Transform* mParent = nullptr;
  std::vector<Transform*> mChildren;
  Vec3 mLocalPosition;
  Quat mLocalRotation;
  Vec3 mLocalScale = Vec3::One();
};

}  // namespace mf
