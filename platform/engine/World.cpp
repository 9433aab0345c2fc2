#include "platform/engine/World.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace mf {

World::World() = default;

World::~World() { DestroyEverything(); }

World& World::Current() { return Engine::Current().GetWorld(); }

GameObject* World::CreateObject(const std::string& pName, Transform* pParent, bool pActive,
                                std::unique_ptr<Transform> pTransform) {
  std::unique_ptr<GameObject> obj(new GameObject(*this, pName));
  GameObject* raw = obj.get();
  raw->InstallTransform(std::move(pTransform));
  raw->mActiveSelf = pActive;
  if (pParent) {
    raw->mTransform->mParent = pParent;
    pParent->mChildren.push_back(raw->mTransform);
    if (pParent->GetGameObject().mDestroyPending) raw->mDestroyPending = true;
  } else {
    AddRoot(raw);
  }
  mObjects.push_back(std::move(obj));
  return raw;
}

void World::AddRoot(GameObject* pObject) { mRoots.push_back(pObject); }

void World::RemoveRoot(GameObject* pObject) {
  mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), pObject), mRoots.end());
}

GameObject* World::Find(const std::string& pPath) const {
  std::vector<std::string> parts;
  std::stringstream ss(pPath);
  for (std::string part; std::getline(ss, part, '/');)
    if (!part.empty()) parts.push_back(part);
  if (parts.empty()) return nullptr;
  for (GameObject* root : mRoots) {
    if (root->mDead || root->Name() != parts[0] || !root->ActiveInHierarchy()) continue;
    Transform* t = &root->GetTransform();
    for (size_t i = 1; t && i < parts.size(); ++i) t = t->Find(parts[i]);
    if (t && t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
  }
  return nullptr;
}

size_t World::ObjectCount() const {
  return static_cast<size_t>(
      std::count_if(mObjects.begin(), mObjects.end(), [](const auto& o) { return !o->mDead; }));
}

void World::RequestDestroy(GameObject* pObject) {
  if (!pObject || pObject->mDead || pObject->mDestroyPending) return;
  std::vector<Transform*> stack{&pObject->GetTransform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->GetGameObject().mDestroyPending = true;
    for (Transform* c : t->Children()) stack.push_back(c);
  }
  mPendingObjects.push_back(pObject);
}

void World::RequestDestroy(Component* pComponent) {
  if (!pComponent || pComponent->mDead || pComponent->mDestroyPending) return;
  // The transform goes only with its object.
  if (dynamic_cast<Transform*>(pComponent)) return;
  pComponent->mDestroyPending = true;
  mPendingComponents.push_back(pComponent);
}

bool World::Runnable(const Component* c) {
  return !c->mDead && c->mCreated && c->mEnabled && !c->IsDestroyPending() &&
         c->GetGameObject().ActiveInHierarchy();
}

template <class Fn>
void World::ForEachLiveComponent(Fn&& fn) {
  // Components created during the pass wait for the next one.
  const size_t count = mComponents.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = mComponents[i];
    if (!Runnable(c)) continue;
    if (!c->mStarted) {
      c->mStarted = true;
      c->OnStart();
      if (!Runnable(c)) continue;
    }
    fn(c);
  }
}

void World::RunStartHooks() {
  ForEachLiveComponent([](Component*) {});
}

void World::RunUpdate() {
  ForEachLiveComponent([](Component* c) { c->OnUpdate(); });
}

void World::RunFixedStep() {
  ForEachLiveComponent([](Component* c) { c->OnFixedStep(); });
}

void World::RunLateUpdate() {
  ForEachLiveComponent([](Component* c) { c->OnLateUpdate(); });
}

void World::BroadcastFocus(bool pHasFocus) {
  const size_t count = mComponents.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = mComponents[i];
    if (Runnable(c)) c->OnFocus(pHasFocus);
  }
}

void World::RunComponentDestruction(Component* c) {
  if (c->mDead) return;
  c->mDestroyPending = true;
  if (c->mEnableSent) {
    c->mEnableSent = false;
    c->OnDisable();
  }
  if (c->mCreated) c->OnDestroyed();
  c->mDead = true;
  mNeedsCompact = true;
}

void World::DestroyTree(GameObject* pObject) {
  if (pObject->mDead) return;
  pObject->mDestroyPending = true;
  // Children first; a hook may add or remove children, so walk a copy and re-check.
  for (;;) {
    GameObject* next = nullptr;
    for (Transform* child : pObject->mTransform->Children())
      if (!child->GetGameObject().mDead) {
        next = &child->GetGameObject();
        break;
      }
    if (!next) break;
    DestroyTree(next);
  }
  for (size_t i = 0; i < pObject->mComponents.size(); ++i)
    RunComponentDestruction(pObject->mComponents[i].get());
  pObject->mDead = true;
  pObject->mTransform->DetachFromParent();
  mNeedsCompact = true;
}

void World::ProcessDestroyQueue() {
  while (!mPendingObjects.empty() || !mPendingComponents.empty()) {
    auto objects = std::move(mPendingObjects);
    auto components = std::move(mPendingComponents);
    mPendingObjects.clear();
    mPendingComponents.clear();
    for (GameObject* o : objects) DestroyTree(o);
    for (Component* c : components) RunComponentDestruction(c);
  }
  Compact();
}

void World::DestroyAllButKept() {
  std::vector<GameObject*> roots = mRoots;
  for (GameObject* r : roots)
    if (!r->mKeepAcrossLoads && !r->mDead) DestroyTree(r);
  ProcessDestroyQueue();
}

void World::DestroyEverything() {
  while (!mRoots.empty()) {
    std::vector<GameObject*> roots = mRoots;
    for (GameObject* r : roots) DestroyTree(r);
    ProcessDestroyQueue();
  }
  ProcessDestroyQueue();
}

void World::Compact() {
  if (!mNeedsCompact) return;
  mNeedsCompact = false;
  mComponents.erase(
      std::remove_if(mComponents.begin(), mComponents.end(), [](Component* c) { return c->mDead; }),
      mComponents.end());
  for (auto& o : mObjects) {
    if (o->mDead) continue;
    auto& list = o->mComponents;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->mDead; }),
               list.end());
  }
  mObjects.erase(
      std::remove_if(mObjects.begin(), mObjects.end(), [](const auto& o) { return o->mDead; }),
      mObjects.end());
}

}  // namespace mf
