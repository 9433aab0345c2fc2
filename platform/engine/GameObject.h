#pragma once
// A scene object: a name, a layer, an own and an effective active flag, one transform and an
// ordered list of components it owns. Objects are created through Create() and owned by the
// engine's world; code keeps Ref<GameObject> across frames, never a raw pointer.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace mf {

class World;
struct PoolRecord;

class GameObject : public Object {
 public:
  // Creates an object in the current engine's world, active, under pParent (null: a root).
  // Pass a Transform subclass as TTransform for UI objects (RectTransform); one that names a
  // kDefaultLayer puts the object on that layer (UI objects start on "UI"). Under a parent whose
  // destruction has begun (its hooks are running or done) nothing is created: null, and an
  // error line.
  static GameObject* Create(const std::string& pName = "GameObject", Transform* pParent = nullptr);
  template <class TTransform>
  static GameObject* CreateWith(const std::string& pName, Transform* pParent = nullptr);
  // Creates an object that starts inactive: its components' creation hooks wait for its first
  // activation.
  static GameObject* CreateInactive(const std::string& pName, Transform* pParent = nullptr);

  // Deferred destruction of an object and all its descendants, at the end of the frame. A
  // descendant moved out of the tree before then is no longer doomed (unless it was destroyed
  // itself); one moved in is destroyed with it.
  static void Destroy(GameObject* pObject);
  static void Destroy(Component* pComponent);
  // Destruction at the end of the first frame whose game time (scaled by the time scale) is
  // pSeconds past the time of this frame. Destroying it earlier, keeping it across a load or
  // unloading it with its scene in between is safe; a kept object keeps its delay.
  static void Destroy(GameObject* pObject, float pSeconds);
  static void Destroy(Component* pComponent, float pSeconds);
  // Keeps the object (its root, in fact) alive across scene loads.
  static void KeepAcrossLoads(GameObject* pObject);

  ~GameObject() override;

  const std::string& Name() const { return mName; }
  void SetName(std::string pName) { mName = std::move(pName); }
  int Layer() const { return mLayer; }
  void SetLayer(int pLayer) { mLayer = pLayer; }

  bool ActiveSelf() const { return mActiveSelf; }
  // False when this object or any ancestor is inactive (kept up to date, not walked).
  bool ActiveInHierarchy() const { return mActiveInHierarchy; }
  void SetActive(bool pActive);

  // Destroy was asked for this object or one of its ancestors; it is still usable until the end
  // of the frame.
  bool IsDestroyPending() const { return mDestroyPending; }
  // Its destruction has begun at the end of the frame (hooks running or done): nothing can be
  // attached to it or put under it any more.
  bool IsDestroyStarted() const { return mDying || mDead; }
  bool IsKeptAcrossLoads() const { return mKeepAcrossLoads; }

  Transform& GetTransform() const { return *mTransform; }
  World& GetWorld() const { return mWorld; }

  // Adds a component (its creation and enable hooks run at once on an active object). Refused,
  // with null and an error line, once the object's destruction has begun.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    if (IsDestroyStarted()) {
      RefuseAttach();
      return nullptr;
    }
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // The first component of type T (Transform included), or null. Components waiting for
  // destruction are still found until the end of the frame.
  template <class T>
  T* GetComponent() const {
    for (auto& c : mComponents)
      if (!c->mDead)
        if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  // The first component whose type is exactly T, not a kind of it: a type check instead of a
  // cast through the class tree for each component, for a hot path that knows the exact type
  // it looks for (a fight's contacts look for the soldier on the partner).
  template <class T>
  T* GetComponentOfExactType() const {
    for (auto& c : mComponents) {
      const Component& component = *c;
      if (!component.mDead && typeid(component) == typeid(T)) return static_cast<T*>(c.get());
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : mComponents)
      if (!c->mDead)
        if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  // Components of type T on this object and all descendants, in hierarchy order (this
  // object's components in order, then each child's subtree in child order).
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool pIncludeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, pIncludeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool pIncludeInactive = false) const {
    auto all = GetComponentsInChildren<T>(pIncludeInactive);
    return all.empty() ? nullptr : all.front();
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class ObjectPool;
  GameObject(World& pWorld, std::string pName);
  void InstallTransform(std::unique_ptr<Transform> pTransform);
  void Attach(std::unique_ptr<Component> pComponent);
  void RefuseAttach() const;

  // pComponent as a T, or null. A final class has no subclass, so its own type is the only
  // match, and comparing types is much cheaper than a cast that must rule out every base of a
  // miss: a search through a big subtree (an army's soldiers) does mostly misses.
  template <class T>
  static T* As(Component* pComponent) {
    if constexpr (std::is_final_v<T>)
      return typeid(*pComponent) == typeid(T) ? static_cast<T*>(pComponent) : nullptr;
    else
      return dynamic_cast<T*>(pComponent);
  }

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool pIncludeInactive) const {
    if (!pIncludeInactive && !ActiveInHierarchy()) return;
    for (auto& c : mComponents)
      if (!c->mDead)
        if (auto* t = As<T>(c.get())) out.push_back(t);
    for (Transform* child : mTransform->Children())
      child->GetGameObject().CollectInChildren<T>(out, pIncludeInactive);
  }

  World& mWorld;
  std::string mName;
  int mLayer = 0;
  bool mActiveSelf = true;
  bool mActiveInHierarchy = true;
  bool mDestroyRequested = false;  // Destroy was asked for this object itself
  bool mDestroyPending = false;    // ... or for an ancestor
  bool mDying = false;             // its destruction hooks are running
  bool mDead = false;              // they have run; freed at the end of the frame
  bool mKeepAcrossLoads = false;
  bool mHasDeadComponents = false;  // a component of it was destroyed alone
  int mObjectSlot = -1;             // index in the world's object list
  int mRootSlot = -1;               // index in the world's root list, -1 when it has a parent
  Transform* mTransform = nullptr;
  std::vector<std::unique_ptr<Component>> mComponents;
  // How an object spawned by an ObjectPool was built (the root of it only), so that it can go
  // back to the pool instead of being freed.
  std::unique_ptr<PoolRecord> mPoolRecord;
};

}  // namespace mf

#include "platform/engine/World.h"

namespace mf {
template <class TTransform>
GameObject* GameObject::CreateWith(const std::string& pName, Transform* pParent) {
  GameObject* obj =
      World::Current().CreateObject(pName, pParent, true, std::make_unique<TTransform>());
  if constexpr (requires { TTransform::kDefaultLayer; })
    if (obj) obj->SetLayer(TTransform::kDefaultLayer);
  return obj;
}

template <class Fn>
void World::Send(GameObject& pObject, Fn&& pHook) {
  // A hook may add components to the object (and so move its list): take the targets first.
  // Raw pointers are safe here: nothing is freed before the end of the frame, and a component
  // destroyed by an earlier hook is no longer runnable.
  // Most objects have a handful of listeners: those fit on the stack (a contact is sent every
  // step to every soldier in a crowd), more go to the heap.
  constexpr size_t kInline = 16;
  Component* inlineTargets[kInline];
  std::vector<Component*> moreTargets;
  size_t count = 0;
  for (const auto& c : pObject.Components()) {
    if (!(c->mHookMask & Component::kHookEvents) || !Runnable(c.get())) continue;
    if (count < kInline) {
      inlineTargets[count++] = c.get();
    } else {
      moreTargets.push_back(c.get());
    }
  }
  for (size_t i = 0; i < count; ++i)
    if (Runnable(inlineTargets[i])) pHook(*inlineTargets[i]);
  for (Component* c : moreTargets)
    if (Runnable(c)) pHook(*c);
}

}  // namespace mf
