/*
 * Keeps only local values and derives world ones on demand by walking up the parents, so moving a
 * parent needs no update below it. The world setters run the same walk backwards to find the local
 * value to store. Re-parenting hands the links to the World, then restores the pose, and only then
 * lets doom and activation follow the new tree.
 */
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
  // Read before the relinking, since these values are computed through the old parent.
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
    // Local scale is world scale over the parent's, per axis: 2 under 4 gives 0.5. A zero parent
    // axis keeps the world value, avoiding a division by zero.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    mLocalScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  AfterParentChange(oldParent, pWorldPositionStays);
  // Doom follows the tree: out of a doomed tree means saved, into one means doomed.
  world.UpdateDestroyPending(&self);
  // Comes last because it can run hooks, which then see the final parent, pose and doom marks.
  world.UpdateActivation(&self);
  return true;
}

Mat4 Transform::LocalToWorld() const {
  if (mPinned) return Mat4::TRS(PinnedPosition(), Quat::Identity(), Vec3::One());
  Mat4 local =
      Mat4::TRS(mLocalPosition, mRotationPlaces ? mLocalRotation : Quat::Identity(), mLocalScale);
  return mParent ? mParent->LocalToWorld() * local : local;
}

Vec3 Transform::Position() const {
  if (mPinned) return PinnedPosition();
  // The parent's matrix is enough: this transform's own rotation and scale do not move its origin.
  return mParent ? mParent->LocalToWorld().TransformPoint(mLocalPosition) : mLocalPosition;
}

void Transform::SetPosition(Vec3 p) {
  mLocalPosition = mParent ? mParent->WorldToLocal().TransformPoint(p) : p;
}

Quat Transform::Rotation() const {
  if (mPinned) return Quat::Identity();
  return mParent ? mParent->Rotation() * mLocalRotation : mLocalRotation;
}

void Transform::SetRotation(Quat q) {
  mLocalRotation = mParent ? mParent->Rotation().Inverse() * q : q;
}

Vec3 Transform::LossyScale() const {
  if (mPinned) return Vec3::One();
  return mParent ? Scale(mParent->LossyScale(), mLocalScale) : mLocalScale;
}

}  // namespace mf
