#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace mf {

Transform* Transform::GetChild(int pIndex) const {
  if (pIndex < 0 || pIndex >= ChildCount()) return nullptr;
  return mChildren[static_cast<size_t>(pIndex)];
}

int Transform::GetSiblingIndex() const {
  if (!mParent) {
    const auto& roots = GetGameObject().mWorld.Roots();
    auto it = std::find(roots.begin(), roots.end(), &GetGameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  const auto& list = mParent->mChildren;
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int pIndex) {
  if (!mParent) return;
  auto& list = mParent->mChildren;
  // Taken out first, so the index counts the remaining siblings: moving A of A, B, C to 5 clamps
  // to 2 and gives B, C, A.
  list.erase(std::find(list.begin(), list.end(), this));
  pIndex = std::clamp(pIndex, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + pIndex, this);
}

void Transform::SetAsLastSibling() {
  if (mParent) SetSiblingIndex(mParent->ChildCount());
}

Transform* Transform::Find(const std::string& pName) const {
  for (Transform* c : mChildren)
    if (c->GetGameObject().Name() == pName) return c;
  return nullptr;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->mParent) t = t->mParent;
  return t;
}

// A transform counts as its own child here, which lets SetParent refuse itself as parent with the
// same test.
bool Transform::IsChildOf(const Transform* pAncestor) const {
  for (const Transform* t = this; t; t = t->mParent)
    if (t == pAncestor) return true;
  return false;
}

bool Transform::SetParent(Transform* pParent, bool pWorldPositionStays) {
  GameObject& self = GetGameObject();
  if (pParent == mParent) return true;
  if (self.IsDestroyStarted() || (pParent && pParent->GetGameObject().IsDestroyStarted())) {
    std::string target = pParent ? " under \"" + pParent->GetGameObject().Name() + "\"" : "";
    Log::Error("engine: refused to move \"" + self.Name() + "\"" + target +
               ": a destruction has already begun");
    return false;
  }
  if (pParent && pParent->IsChildOf(this)) {
    Log::Error("engine: refused to move \"" + self.Name() + "\" under its own descendant \"" +
               pParent->GetGameObject().Name() + "\"");
    return false;
  }
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  Transform* oldParent = mParent;
  World& world = self.mWorld;
  world.Unlink(&self);
  world.Link(&self, pParent);
  if (pWorldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = pParent ? pParent->LossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  AfterParentChange(oldParent, pWorldPositionStays);
  // Doom follows the tree: out of a doomed tree means saved, into one means doomed.
  world.UpdateDestroyPending(&self);
  world.UpdateActivation(&self);
  return true;
}

// --- the world placement, cached ---
// Each read below makes its cache with exactly the arithmetic of the uncached definition next
// to it, so cached and uncached reads agree to the bit.

void Transform::Changed() {
  ++mWorldVersion;
  // Without a cache of its own, no descendant that depends on it has one (see the header).
  if (!mCached) return;
  mCached = 0;
  for (Transform* c : mChildren)
    if (c->mCached && !c->mPinned) c->Changed();
}

const Mat4& Transform::WorldMatrix() const {
  if (!(mCached & kCacheMatrix)) {
    // Definition: pinned, TRS(pinned position, identity, one); else the parent's world matrix
    // times TRS(local position, local rotation or none, local scale).
    if (mPinned) {
      mWorldMatrix = Mat4::TRS(PinnedPosition(), Quat::Identity(), Vec3::One());
    } else {
      const Mat4 local = Mat4::TRS(
          mLocalPosition, mRotationPlaces ? mLocalRotation : Quat::Identity(), mLocalScale);
      mWorldMatrix = mParent ? mParent->WorldMatrix() * local : local;
    }
    mCached |= kCacheMatrix;
  }
  return mWorldMatrix;
}

const Mat4& Transform::InverseWorldMatrix() const {
  if (!(mCached & kCacheInverse)) {
    mInverseWorldMatrix = WorldMatrix().Inverse();
    mCached |= kCacheInverse;
  }
  return mInverseWorldMatrix;
}

Vec3 Transform::Position() const {
  if (!(mCached & kCachePosition)) {
    // Definition: the parent's world matrix applied to the local position (not the
    // translation of this transform's own matrix, which can differ in the sign of a zero).
    if (mPinned)
      mWorldPosition = PinnedPosition();
    else
      mWorldPosition =
          mParent ? mParent->WorldMatrix().TransformPoint(mLocalPosition) : mLocalPosition;
    mCached |= kCachePosition;
  }
  return mWorldPosition;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(mParent ? mParent->InverseWorldMatrix().TransformPoint(p) : p);
}

Quat Transform::Rotation() const {
  if (!(mCached & kCacheRotation)) {
    // Definition: the parent's rotation times the local one (the rotation is reported even
    // where it places nothing).
    if (mPinned)
      mWorldRotation = Quat::Identity();
    else
      mWorldRotation = mParent ? mParent->Rotation() * mLocalRotation : mLocalRotation;
    mCached |= kCacheRotation;
  }
  return mWorldRotation;
}

void Transform::SetRotation(Quat q) {
  SetLocalRotation(mParent ? mParent->Rotation().Inverse() * q : q);
}

Vec3 Transform::LossyScale() const {
  if (!(mCached & kCacheScale)) {
    if (mPinned)
      mWorldScale = Vec3::One();
    else
      mWorldScale = mParent ? Scale(mParent->LossyScale(), mLocalScale) : mLocalScale;
    mCached |= kCacheScale;
  }
  return mWorldScale;
}

}  // namespace mf
