#pragma once
// The world: every live scene object, the per-frame passes over their components, deferred
// destruction and scene loads. One world per engine.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mf {

class GameObject;
class Component;
class Transform;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the current engine.
  static World& Current();

  GameObject* CreateObject(const std::string& pName, Transform* pParent, bool pActive,
                           std::unique_ptr<Transform> pTransform);

  // Root objects in creation order (the order of a scene's top level).
  const std::vector<GameObject*>& Roots() const { return mRoots; }
  // First active root object with this name, or null; "A/B/C" walks children by name.
  GameObject* Find(const std::string& pPath) const;
  size_t ObjectCount() const;

  void RequestDestroy(GameObject* pObject);
  void RequestDestroy(Component* pComponent);

  // The passes of one frame, in the order the engine runs them.
  void RunStartHooks();
  void RunUpdate();
  void RunFixedStep();
  void RunLateUpdate();
  void BroadcastFocus(bool pHasFocus);
  // Runs every pending destruction (children first), until nothing more is pending.
  void ProcessDestroyQueue();
  // Destroys every object whose root is not kept across loads (hooks included).
  void DestroyAllButKept();
  // Destroys everything, kept objects too (engine shutdown).
  void DestroyEverything();

 private:
  friend class GameObject;
  friend class Transform;
  void RegisterComponent(Component* pComponent) { mComponents.push_back(pComponent); }
  void AddRoot(GameObject* pObject);
  void RemoveRoot(GameObject* pObject);
  void DestroyTree(GameObject* pObject);
  void RunComponentDestruction(Component* pComponent);
  void Compact();
  static bool Runnable(const Component* c);
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);

  std::vector<std::unique_ptr<GameObject>> mObjects;
  std::vector<GameObject*> mRoots;
  std::vector<Component*> mComponents;  // creation order
  std::vector<GameObject*> mPendingObjects;
  std::vector<Component*> mPendingComponents;
  bool mNeedsCompact = false;
};

}  // namespace mf
