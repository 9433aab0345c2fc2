#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the ordered
// list of its children. Every object has exactly one, created with it (component 0).
//
// World reads are cached: the world matrix, its inverse, the world position, rotation and
// scale are each made on first read and kept until this transform or one of its ancestors
// changes (a local value, the parent, the UI hooks below). A change clears the caches of the
// transform and of every descendant that holds one, and bumps their WorldVersion(). Each cache
// is made by the very arithmetic an uncached read does (the parent's world matrix times the
// local TRS, the parent's matrix applied to the local position, ...), so a cached read gives
// the same floats to the bit.
#include <cstdint>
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
  void SetLocalPosition(Vec3 p) {
    mLocalPosition = p;
    Changed();
  }
  Quat LocalRotation() const { return mLocalRotation; }
  void SetLocalRotation(Quat q) {
    mLocalRotation = q;
    Changed();
  }
  Vec3 LocalEulerAngles() const { return mLocalRotation.ToEuler(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
  Vec3 LocalScale() const { return mLocalScale; }
  void SetLocalScale(Vec3 s) {
    mLocalScale = s;
    Changed();
  }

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

  Mat4 LocalToWorld() const { return WorldMatrix(); }
  Mat4 WorldToLocal() const { return InverseWorldMatrix(); }
  Vec3 TransformPoint(Vec3 p) const { return WorldMatrix().TransformPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return InverseWorldMatrix().TransformPoint(p); }

  // A stamp of the world placement: it changes whenever this transform's world matrix,
  // position, rotation or scale may have changed since it was read (a local value of this
  // transform or of an ancestor set, the parent changed), and stays put otherwise, even
  // across reads. Setting a value to what it already was counts as a change. A reader that
  // keeps a world value can keep the stamp beside it and compare stamps instead of values
  // (the physics step's teleport check does). Reading it brings the world position up to
  // date, so a stamp always stands for a value that was read.
  uint32_t WorldVersion() const {
    if (!(mCached & kCachePosition)) (void)Position();
    return mWorldVersion;
  }

 protected:
  uint32_t HookMask() const override { return 0; }
  // A pooled object's local pose is put back by the pool itself (ObjectPool).
  bool Reusable() const override { return true; }

  // Hooks for the UI's rectangles (platform/ui/RectTransform), whose world placement has to
  // agree with where the UI draws them.
  // Off: this transform's rotation is kept and reported (LocalRotation(), Rotation()) but
  // places nothing: its world matrix, and so the world positions of everything below it, is
  // built from its position and scale alone, as the unrotated rectangles are drawn.
  void SetRotationPlaces(bool pPlaces) {
    mRotationPlaces = pPlaces;
    Changed();
  }
  // Pinned, this transform sits at PinnedPosition() in the world with no rotation and scale
  // one, whatever its own values and its parents say (a canvas covers the screen).
  void SetPinned(bool pPinned) {
    mPinned = pPinned;
    Changed();
  }
  bool IsPinned() const { return mPinned; }
  // Read when a pinned transform's world placement is made; it must not change while the
  // transform stays pinned (the cache would keep the old place).
  virtual Vec3 PinnedPosition() const { return Vec3::Zero(); }
  // Runs at the end of a SetParent that moved this transform (world values already kept when
  // asked), before the move's doom and activation changes are worked out.
  virtual void AfterParentChange(Transform* /*pOldParent*/, bool /*pWorldPositionStays*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class ObjectPool;

  // Which world values are cached (bits), and the caches themselves.
  enum : uint8_t {
    kCacheMatrix = 1u << 0,
    kCacheInverse = 1u << 1,
    kCachePosition = 1u << 2,
    kCacheRotation = 1u << 3,
    kCacheScale = 1u << 4,
  };
  const Mat4& WorldMatrix() const;
  const Mat4& InverseWorldMatrix() const;
  // A local value or the parent changed: the stamp moves, and the caches of this transform and
  // of every descendant that holds one go (their stamps move too). Every cached read of a
  // transform that is not pinned makes its parent's cache first, so one without any cache has
  // no descendant with one that depends on it (a pinned one depends on nothing): the walk
  // stops there, and a transform changed again before anyone read it costs next to nothing.
  void Changed();

  // First, so that they fill the tail of the component's layout: every object has a
  // transform, and the UI's walks read many of them.
  bool mPinned = false;
  bool mRotationPlaces = true;
  mutable uint8_t mCached = 0;
  uint32_t mWorldVersion = 0;
  Transform* mParent = nullptr;
  std::vector<Transform*> mChildren;
  Vec3 mLocalPosition;
  Quat mLocalRotation;
  Vec3 mLocalScale = Vec3::One();
  mutable Vec3 mWorldPosition;
  mutable Quat mWorldRotation;
  mutable Vec3 mWorldScale;
  mutable Mat4 mWorldMatrix;
  mutable Mat4 mInverseWorldMatrix;
};

}  // namespace mf
