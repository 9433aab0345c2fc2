#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Routine.h"

namespace mf {

World::World(Engine& pEngine)
    : mEngine(pEngine),
      mComponents(false),
      mHookLists{OrderedRegistry<Component>(false), OrderedRegistry<Component>(false),
                 OrderedRegistry<Component>(false)} {}

World::~World() { DestroyEverything(); }

World& World::Current() { return Engine::Current().GetWorld(); }

GameObject* World::CreateObject(const std::string& pName, Transform* pParent, bool pActive,
                                std::unique_ptr<Transform> pTransform) {
  if (pParent && pParent->GetGameObject().IsDestroyStarted()) {
    Log::Error("engine: refused to create \"" + pName + "\" under \"" +
               pParent->GetGameObject().Name() + "\": its destruction has already begun");
    return nullptr;
  }
  std::unique_ptr<GameObject> obj(new GameObject(*this, pName));
  GameObject* raw = obj.get();
  raw->InstallTransform(std::move(pTransform));
  raw->mActiveSelf = pActive;
  raw->mObjectSlot = static_cast<int>(mObjects.size());
  mObjects.push_back(std::move(obj));
  ++mLiveObjects;
  ++mLiveComponents;  // the transform
  Link(raw, pParent);
  raw->mActiveInHierarchy = pActive && (!pParent || pParent->GetGameObject().mActiveInHierarchy);
  raw->mDestroyPending = pParent && pParent->GetGameObject().mDestroyPending;
  return raw;
}

// --- the tree ---

void World::Unlink(GameObject* pObject) {
  Transform& t = *pObject->mTransform;
  if (t.mParent) {
    auto& list = t.mParent->mChildren;
    if (auto it = std::find(list.begin(), list.end(), &t); it != list.end()) list.erase(it);
    t.mParent = nullptr;
    t.Changed();
  } else {
    mRoots.Remove(pObject->mRootSlot);
  }
}

void World::Link(GameObject* pObject, Transform* pParent) {
  Transform& t = *pObject->mTransform;
  t.mParent = pParent;
  t.Changed();
  if (pParent) {
    pParent->mChildren.push_back(&t);
  } else {
    mRoots.Add(pObject, pObject->mRootSlot);
  }
}

const std::vector<GameObject*>& World::Roots() const { return mRoots.Items(); }

GameObject* World::Find(const std::string& pPath) const {
  std::vector<std::string> parts;
  std::stringstream ss(pPath);
  for (std::string part; std::getline(ss, part, '/');)
    if (!part.empty()) parts.push_back(part);
  if (parts.empty()) return nullptr;
  for (GameObject* root : Roots()) {
    if (root->mDead || root->Name() != parts[0] || !root->ActiveInHierarchy()) continue;
    Transform* t = &root->GetTransform();
    for (size_t i = 1; t && i < parts.size(); ++i) t = t->Find(parts[i]);
    if (t && t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
  }
  return nullptr;
}

// --- activation ---

void World::UpdateActivation(GameObject* pObject) {
  // Flags first, for the whole subtree, so that every hook sees the new state of the objects
  // around it; then the hooks, in hierarchy order.
  // A hook may switch other objects, which comes back in here: one list per depth, kept for
  // the next call, so that switching an object on or off allocates nothing once warm.
  if (mActivationDepth == mActivationLists.size())
    mActivationLists.push_back(std::make_unique<std::vector<GameObject*>>());
  std::vector<GameObject*>& changed = *mActivationLists[mActivationDepth];
  changed.clear();
  CollectActivationChanges(pObject, changed);
  if (changed.empty()) return;
  const bool active = changed.front()->mActiveInHierarchy;
  ++mActivationDepth;
  for (GameObject* o : changed) RunActivationHooks(o, active);
  --mActivationDepth;
}

void World::CollectActivationChanges(GameObject* pObject, std::vector<GameObject*>& pChanged) {
  const Transform* parent = pObject->mTransform->mParent;
  bool now = !pObject->IsDestroyStarted() && pObject->mActiveSelf &&
             (!parent || parent->GetGameObject().mActiveInHierarchy);
  // Below an object whose flag does not change, nothing changes either.
  if (now == pObject->mActiveInHierarchy) return;
  pObject->mActiveInHierarchy = now;
  pChanged.push_back(pObject);
  for (Transform* child : pObject->mTransform->mChildren)
    CollectActivationChanges(&child->GetGameObject(), pChanged);
}

void World::RunActivationHooks(GameObject* pObject, bool pActive) {
  // Routines end with their object's activity, before anything of the object hears of it.
  if (!pActive && !pObject->mActiveInHierarchy)
    if (auto* routines = mEngine.Find<RoutineScheduler>())
      for (size_t i = 0; i < pObject->mComponents.size(); ++i)
        routines->StopAllOf(pObject->mComponents[i].get());
  // By index, re-reading the size: a hook may add components (Attach runs their hooks). Before
  // every hook the object's state is checked again: a hook that switched it back has already
  // run the opposite hooks, and this pass must not undo them.
  for (size_t i = 0; i < pObject->mComponents.size(); ++i) {
    if (pObject->mActiveInHierarchy != pActive) return;
    Component* c = pObject->mComponents[i].get();
    if (c->mDead) continue;
    if (pActive) {
      if (!c->mCreated) {
        c->mCreated = true;
        NoteCreated(c);
        c->OnCreate();
      }
      if (c->mEnabled && !c->mEnableSent && !c->mDead && pObject->mActiveInHierarchy) {
        c->mEnableSent = true;
        c->OnEnable();
      }
    } else if (c->mEnableSent) {
      c->mEnableSent = false;
      c->OnDisable();
    }
  }
}

// --- destruction ---

void World::UpdateDestroyPending(GameObject* pObject) {
  const Transform* parent = pObject->mTransform->mParent;
  bool pending = pObject->mDestroyRequested || (parent && parent->GetGameObject().mDestroyPending);
  if (pending == pObject->mDestroyPending) return;
  pObject->mDestroyPending = pending;
  for (Transform* child : pObject->mTransform->mChildren)
    UpdateDestroyPending(&child->GetGameObject());
}

void World::RequestDestroy(GameObject* pObject) {
  if (!pObject || pObject->IsDestroyStarted() || pObject->mDestroyRequested) return;
  pObject->mDestroyRequested = true;
  UpdateDestroyPending(pObject);
  mPendingObjects.push_back(pObject);
}

void World::RequestDestroy(Component* pComponent) {
  if (!pComponent || pComponent->mDead || pComponent->mDestroyPending) return;
  // The transform goes only with its object.
  if (dynamic_cast<Transform*>(pComponent)) return;
  pComponent->mDestroyPending = true;
  mPendingComponents.push_back(pComponent);
}

namespace {
// The frame clock reaches a due time within rounding (60 frames of 1/60 s make 1 s).
constexpr double kDueEpsilon = 1e-7;
}  // namespace

void World::RequestDestroyAfter(GameObject* pObject, float pSeconds) {
  if (!pObject) return;
  if (!(pSeconds > 0)) return RequestDestroy(pObject);
  if (std::isinf(pSeconds)) return;
  mDelayed.push({mEngine.GetTime().time + pSeconds, mDelayedCount++, pObject, nullptr});
}

void World::RequestDestroyAfter(Component* pComponent, float pSeconds) {
  if (!pComponent) return;
  if (!(pSeconds > 0)) return RequestDestroy(pComponent);
  if (std::isinf(pSeconds)) return;
  mDelayed.push({mEngine.GetTime().time + pSeconds, mDelayedCount++, nullptr, pComponent});
}

void World::RequestDueDestroys() {
  const double now = mEngine.GetTime().time;
  while (!mDelayed.empty() && mDelayed.top().due <= now + kDueEpsilon) {
    // A handle that reads null: the thing went some other way first, and nothing is left to do.
    if (GameObject* o = mDelayed.top().object.Get()) RequestDestroy(o);
    if (Component* c = mDelayed.top().component.Get()) RequestDestroy(c);
    mDelayed.pop();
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
  // After the hooks, so that a routine they start goes too; before the handles die, so that a
  // routine's locals still find their owner whole.
  if (auto* routines = mEngine.Find<RoutineScheduler>()) routines->StopAllOf(c);
  c->mDead = true;
  --mLiveComponents;
  c->Expire();
  mComponents.Remove(c->mWorldSlot);
  LeaveStarts(c);
  for (int h = 0; h < 3; ++h) mHookLists[h].Remove(c->mHookSlots[h]);
}

void World::DestroyTree(GameObject* pObject) {
  if (pObject->IsDestroyStarted()) return;
  pObject->mDying = true;
  pObject->mDestroyPending = true;
  // Children first. A hook may add, move or reorder children: walk by index, and walk again
  // until a whole walk finds no child left to destroy.
  std::vector<Transform*>& children = pObject->mTransform->mChildren;
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < children.size(); ++i) {
      GameObject& child = children[i]->GetGameObject();
      if (child.IsDestroyStarted()) continue;
      DestroyTree(&child);
      again = true;
    }
  }
  // Every child is dead now; the list goes as a whole rather than one erase per child.
  for (Transform* child : children) child->mParent = nullptr;
  children.clear();
  // The transform last: the other components' hooks may still use it.
  for (size_t i = 1; i < pObject->mComponents.size(); ++i)
    RunComponentDestruction(pObject->mComponents[i].get());
  RunComponentDestruction(pObject->mTransform);
  pObject->mDead = true;
  pObject->mActiveInHierarchy = false;
  pObject->Expire();
  // Out of a live parent's children (or the roots). A dying parent clears its list whole.
  Transform* parent = pObject->mTransform->mParent;
  if (!parent || !parent->GetGameObject().mDying) Unlink(pObject);
  --mLiveObjects;
  mDeadObjects.push_back(pObject);
}

void World::ProcessDestroyQueue() {
  while (!mPendingObjects.empty() || !mPendingComponents.empty()) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    objects.swap(mPendingObjects);
    components.swap(mPendingComponents);
    // An object saved from a doomed tree is no longer pending and stays; one that asked for its
    // own destruction goes whatever tree it is in now, or back to its pool when a pool made it.
    ObjectPool* pool = mEngine.Find<ObjectPool>();
    for (GameObject* o : objects) {
      if (pool && o->mPoolRecord && o->mDestroyRequested && !o->IsDestroyStarted() &&
          pool->TakeBack(*this, *o))
        continue;
      DestroyTree(o);
    }
    for (Component* c : components) {
      if (c->mDead) continue;
      RunComponentDestruction(c);
      GameObject& owner = c->GetGameObject();
      if (!owner.mHasDeadComponents) {
        owner.mHasDeadComponents = true;
        mObjectsWithDeadComponents.push_back(&owner);
      }
    }
    // The lists go back for the next frame's requests, so that asking for a destruction does
    // not allocate once warm; requests the hooks made above keep theirs and run again.
    objects.clear();
    components.clear();
    if (mPendingObjects.empty()) mPendingObjects.swap(objects);
    if (mPendingComponents.empty()) mPendingComponents.swap(components);
  }
  FreeDestroyed();
}

void World::FreeDestroyed() {
  for (GameObject* o : mObjectsWithDeadComponents) {
    o->mHasDeadComponents = false;
    if (o->mDead) continue;  // freed whole below
    std::erase_if(o->mComponents, [](const auto& c) { return c->mDead; });
  }
  mObjectsWithDeadComponents.clear();
  for (GameObject* o : mDeadObjects) {
    // Swap with the last object: ownership has no order.
    size_t slot = static_cast<size_t>(o->mObjectSlot);
    if (slot + 1 != mObjects.size()) {
      std::swap(mObjects[slot], mObjects.back());
      mObjects[slot]->mObjectSlot = static_cast<int>(slot);
    }
    mObjects.pop_back();
  }
  mDeadObjects.clear();
  // Between frames no pass is walking the lists (a scene unloaded from inside a hook waits).
  if (mInPass) return;
  if (mComponents.WorthCompacting()) mComponents.Compact();
  if (mStartHoles > 0 && mStartHoles * 2 >= mStarts.size()) {
    std::erase_if(mStarts, [](const StartEntry& e) { return !e.component; });
    mStartHoles = 0;
  }
  for (auto& list : mHookLists)
    if (list.WorthCompacting()) list.Compact();
  if (mRoots.WorthCompacting()) mRoots.Compact();
}

void World::DestroyAllButKept() {
  // Destruction hooks may create objects (a manager made on first use, a farewell effect); those
  // that are not kept go too, so repeat until no unkept root is left.
  for (;;) {
    std::vector<GameObject*> doomed;
    for (GameObject* r : Roots())
      if (!r->mKeepAcrossLoads && !r->IsDestroyStarted()) doomed.push_back(r);
    if (doomed.empty()) break;
    for (GameObject* r : doomed) DestroyTree(r);
    ProcessDestroyQueue();
  }
  ProcessDestroyQueue();
}

void World::DestroyEverything() {
  for (;;) {
    std::vector<GameObject*> roots = Roots();
    if (roots.empty()) break;
    for (GameObject* r : roots) DestroyTree(r);
    ProcessDestroyQueue();
  }
  ProcessDestroyQueue();
}

// --- passes ---

void World::RegisterComponent(Component* pComponent) {
  ++mLiveComponents;
  uint32_t mask = pComponent->HookMask() & Component::kAllHooks;
  // A per-frame hook comes after the start, asked for or not.
  if (mask & Component::kFrameHooks) mask |= Component::kHookStart;
  pComponent->mHookMask = mask;
  if (mask == 0) return;
  pComponent->mFrameOrder = mFrameOrderCount++;
  if (mask & Component::kHookEvents) mComponents.Add(pComponent, pComponent->mWorldSlot);
  for (int h = 0; h < 3; ++h)
    if (mask & (1u << h)) mHookLists[h].Add(pComponent, pComponent->mHookSlots[h]);
}

void World::LeavePasses(Component* pComponent) {
  mComponents.Remove(pComponent->mWorldSlot);
  LeaveStarts(pComponent);
  for (int h = 0; h < 3; ++h) mHookLists[h].Remove(pComponent->mHookSlots[h]);
  pComponent->mStarted = false;
}

void World::JoinPasses(Component* pComponent) {
  const uint32_t mask = pComponent->mHookMask;
  if (mask == 0) return;
  pComponent->mFrameOrder = mFrameOrderCount++;
  if (mask & Component::kHookEvents) mComponents.Add(pComponent, pComponent->mWorldSlot);
  for (int h = 0; h < 3; ++h)
    if (mask & (1u << h)) mHookLists[h].Add(pComponent, pComponent->mHookSlots[h]);
  NoteCreated(pComponent);
}

void World::NoteCreated(Component* pComponent) {
  if (!(pComponent->mHookMask & Component::kHookStart) || pComponent->mStarted ||
      pComponent->mInStarts)
    return;
  pComponent->mInStarts = true;
  const uint64_t order = pComponent->mFrameOrder;
  auto at = std::upper_bound(mStarts.begin(), mStarts.end(), order,
                             [](uint64_t o, const StartEntry& e) { return o < e.order; });
  const size_t index = static_cast<size_t>(at - mStarts.begin());
  mStarts.insert(at, {order, pComponent});
  if (!mInPass) return;
  if (order < mPassOrder) {
    // Older than where the running pass is: its place has been passed, as it would have been
    // in a walk over every component, so it waits for the next pass; the walk stays where it
    // was (everything from the cursor on is younger than the pass's place).
    ++mStartCursor;
  } else if (index < mStartCursor) {
    // Younger: the pass must still reach it. The cursor may have skipped holes beyond it, and
    // only holes lie between, so the walk goes back to it.
    mStartCursor = index;
  }
}

void World::LeaveStarts(Component* pComponent) {
  if (!pComponent->mInStarts) return;
  pComponent->mInStarts = false;
  auto at = std::lower_bound(mStarts.begin(), mStarts.end(), pComponent->mFrameOrder,
                             [](const StartEntry& e, uint64_t o) { return e.order < o; });
  if (at != mStarts.end() && at->component == pComponent) {
    at->component = nullptr;
    ++mStartHoles;
  }
}

// Component::IsLive, read from the fields here so that the passes, which ask it of every
// component they visit, inline it rather than calling out twice per component.
bool World::Runnable(const Component* c) {
  return c->mCreated && c->mEnabled && !c->mDestroyPending && !c->mDead &&
         c->mGameObject->mActiveInHierarchy && !c->mGameObject->mDestroyPending;
}

template <class Fn>
void World::RunPass(OrderedRegistry<Component>* pHookList, Fn&& pHook) {
  // The hook's list and the start list are both in creation order; walking them merged visits
  // every component exactly where a walk over all of them would, so a component that does not
  // use this hook still starts in this pass, in its place. Components made during the pass
  // wait for the next one: the hook list's walk stops at the size it had at the beginning, the
  // start list's at the creation order reached then. Holes are skipped; the lists are
  // compacted only between frames, so indexes hold for the whole pass (an insertion into the
  // start list moves the cursor with it). Entries are read afresh at each step: a hook may add
  // members (and so move the storage) or destroy some.
  const std::vector<Component*>* hooks = pHookList ? &pHookList->WithHoles() : nullptr;
  const size_t hookCount = hooks ? hooks->size() : 0;
  const uint64_t startLimit = mFrameOrderCount;
  size_t i = 0;
  mInPass = true;
  mStartCursor = 0;
  mPassOrder = 0;
  for (;;) {
    while (i < hookCount && !(*hooks)[i]) ++i;
    Component* s = nullptr;
    while (mStartCursor < mStarts.size() && mStarts[mStartCursor].order < startLimit) {
      s = mStarts[mStartCursor].component;
      if (s) break;
      ++mStartCursor;
    }
    Component* h = i < hookCount ? (*hooks)[i] : nullptr;
    Component* c;
    bool wantsHook;
    if (h && (!s || h->mFrameOrder <= s->mFrameOrder)) {
      c = h;
      ++i;
      if (s == c) ++mStartCursor;
      wantsHook = true;
    } else if (s) {
      c = s;
      ++mStartCursor;
      wantsHook = false;
    } else {
      break;
    }
    mPassOrder = c->mFrameOrder;
    if (!Runnable(c)) continue;
    if (!c->mStarted) {
      c->mStarted = true;
      LeaveStarts(c);
      c->OnStart();
      if (!wantsHook || !Runnable(c)) continue;
    }
    if (wantsHook) pHook(c);
  }
  mInPass = false;
}

void World::RunStartHooks() {
  RunPass(nullptr, [](Component*) {});
}

void World::RunUpdate() {
  RunPass(&mHookLists[0], [](Component* c) { c->OnUpdate(); });
}

void World::RunFixedStep() {
  RunPass(&mHookLists[1], [](Component* c) { c->OnFixedStep(); });
}

void World::RunLateUpdate() {
  RunPass(&mHookLists[2], [](Component* c) { c->OnLateUpdate(); });
}

void World::BroadcastFocus(bool pHasFocus) {
  const std::vector<Component*>& list = mComponents.WithHoles();
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c && Runnable(c)) ComponentHooks::Focus(*c, pHasFocus);
  }
}

}  // namespace mf
