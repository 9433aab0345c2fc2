#pragma once
// The world: every live scene object, the per-frame passes over their components, activation,
// deferred destruction and scene unloads. One world per engine.
//
// Costs stay flat as a scene grows: the effective active flag is cached on each object, the
// update list and the root list leave holes on removal and are compacted once holes pile up,
// and the end of a frame touches only what was destroyed.
#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/OrderedRegistry.h"

namespace mf {

class Engine;
class GameObject;
class Transform;

class World {
 public:
  explicit World(Engine& pEngine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the current engine.
  static World& Current();
  Engine& GetEngine() const { return mEngine; }

  // Null (and an error line) when pParent's destruction has begun.
  GameObject* CreateObject(const std::string& pName, Transform* pParent, bool pActive,
                           std::unique_ptr<Transform> pTransform);

  // Root objects in creation order (the order of a scene's top level). The list is rebuilt when
  // roots went away: do not hold it across anything that creates, moves or destroys objects.
  const std::vector<GameObject*>& Roots() const;
  // First active root object with this name, or null; "A/B/C" walks children by name.
  GameObject* Find(const std::string& pPath) const;
  // Objects whose destruction has not run yet.
  size_t ObjectCount() const { return mLiveObjects; }
  // Components (transforms included) whose destruction has not run yet.
  size_t ComponentCount() const { return mLiveComponents; }

  void RequestDestroy(GameObject* pObject);
  void RequestDestroy(Component* pComponent);
  // Destruction at the end of the first frame whose game time is pSeconds or more past the
  // game time of the frame of the call (0 or less, or NaN: this frame's end, as RequestDestroy;
  // infinity: never). The request holds a handle, so whatever happens to the object in between
  // (destroyed earlier, kept across a load, unloaded with its scene) is safe.
  void RequestDestroyAfter(GameObject* pObject, float pSeconds);
  void RequestDestroyAfter(Component* pComponent, float pSeconds);
  // Turns the delayed destructions that are due into ordinary requests, earliest first (the
  // engine calls it right before ProcessDestroyQueue).
  void RequestDueDestroys();

  // The passes of one frame, in the order the engine runs them. Each visits the components in
  // creation order; one added during a pass waits for the next pass (so a component added in a
  // per-frame hook starts in the same frame, at the fixed-step or late pass).
  void RunStartHooks();
  void RunUpdate();
  void RunFixedStep();
  void RunLateUpdate();

  // Sends a hook to the live components of one object (created, enabled, on an active object,
  // not waiting for destruction), in their order. A component switched off, destroyed or added
  // by an earlier hook of the same send is skipped. Contacts, the pointer and focus use it:
  //   world.Send(obj, [&](Component& c) { ComponentHooks::ContactBegin(c, other); });
  template <class Fn>
  void Send(GameObject& pObject, Fn&& pHook);  // defined in GameObject.h
  void BroadcastFocus(bool pHasFocus);

  // Runs every pending destruction (children first), until nothing more is pending.
  void ProcessDestroyQueue();
  // Destroys every object whose root is not kept across loads (hooks included), again and
  // again while destruction hooks create new unkept roots.
  void DestroyAllButKept();
  // Destroys everything, kept objects too (engine shutdown).
  void DestroyEverything();

 private:
  friend class GameObject;
  friend class Transform;
  friend class ObjectPool;

  // Reads the component's hook mask once and puts it in the lists it asks for.
  void RegisterComponent(Component* pComponent);
  // A component that starts has just been created (its OnCreate is about to run): from now on
  // it can start, so it joins the start list.
  void NoteCreated(Component* pComponent);
  void LeaveStarts(Component* pComponent);
  // A pooled object's component leaves the passes' lists while it waits in its pool, and joins
  // them again, as if just added, when the object is spawned again.
  void LeavePasses(Component* pComponent);
  void JoinPasses(Component* pComponent);
  // Tree bookkeeping for Transform::SetParent: take the object out of its parent's children (or
  // the roots), then put it under pParent (or at the end of the roots).
  void Unlink(GameObject* pObject);
  void Link(GameObject* pObject, Transform* pParent);
  // Recomputes the cached active flags below pObject and runs the creation, enable and disable
  // hooks that the change calls for.
  void UpdateActivation(GameObject* pObject);
  void CollectActivationChanges(GameObject* pObject, std::vector<GameObject*>& pChanged);
  void RunActivationHooks(GameObject* pObject, bool pActive);
  // Recomputes the inherited "destroy pending" mark below pObject.
  void UpdateDestroyPending(GameObject* pObject);

  void DestroyTree(GameObject* pObject);
  void RunComponentDestruction(Component* pComponent);
  void FreeDestroyed();
  static bool Runnable(const Component* c);
  template <class Fn>
  void RunPass(OrderedRegistry<Component>* pHookList, Fn&& pHook);

  Engine& mEngine;
  std::vector<std::unique_ptr<GameObject>> mObjects;  // ownership; order means nothing
  size_t mLiveObjects = 0;
  size_t mLiveComponents = 0;
  // Roots in creation order (compacted when read whole).
  mutable OrderedRegistry<GameObject> mRoots;
  // The components that take events (HookMask), in creation order: the focus goes to these.
  OrderedRegistry<Component> mComponents;
  // Those asking for each per-frame hook (update, fixed step, late update), in creation order;
  // a pass walks its hook's list with its holes, and they are compacted only between frames.
  OrderedRegistry<Component> mHookLists[3];
  // The created components still waiting for OnStart, sorted by creation order. Only created
  // ones: the many on objects that were never activated (the texts and buttons of closed
  // panels) would otherwise be walked by every pass. One created late (its object activated)
  // is inserted in its place; a hole keeps its order so that lookups stay binary searches.
  struct StartEntry {
    uint64_t order;
    Component* component;  // null: started or destroyed
  };
  std::vector<StartEntry> mStarts;
  size_t mStartHoles = 0;
  uint64_t mFrameOrderCount = 0;
  // The pass being run: where its walk of the start list is, and the creation order of the
  // component it is at (an entry inserted before that is behind the walk and waits).
  bool mInPass = false;
  size_t mStartCursor = 0;
  uint64_t mPassOrder = 0;
  std::vector<GameObject*> mPendingObjects;
  std::vector<Component*> mPendingComponents;
  // Delayed destructions, the earliest (then the first asked for) on top.
  struct DelayedDestroy {
    double due;
    uint64_t order;
    Ref<GameObject> object;
    Ref<Component> component;
  };
  struct DueLater {
    bool operator()(const DelayedDestroy& pA, const DelayedDestroy& pB) const {
      return pA.due != pB.due ? pA.due > pB.due : pA.order > pB.order;
    }
  };
  std::priority_queue<DelayedDestroy, std::vector<DelayedDestroy>, DueLater> mDelayed;
  uint64_t mDelayedCount = 0;
  // Destroyed this frame, freed once the queue is empty.
  std::vector<GameObject*> mDeadObjects;
  // UpdateActivation's lists of changed objects, one per depth of nested calls.
  std::vector<std::unique_ptr<std::vector<GameObject*>>> mActivationLists;
  size_t mActivationDepth = 0;
  std::vector<GameObject*> mObjectsWithDeadComponents;
};

}  // namespace mf
