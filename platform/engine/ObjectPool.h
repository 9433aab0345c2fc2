#pragma once
// Objects built from a prefab, kept for reuse instead of being freed and built again: what a
// battle makes and throws away many times a second (arrows, hit effects, flying coins).
//
// Spawn gives an object as the prefab builds it, an old one when the pool holds one. Whoever
// uses it destroys it as usual (GameObject::Destroy, at once or after a delay); at the end of
// the frame, where a fresh object would be freed, a spawned one comes back to the pool instead,
// and to everyone else it is gone exactly as a destroyed one is:
// - its components are disabled (OnDisable; routines stop), and every Ref to it, to its
//   descendants and to their components reads as null from then on, so timers, tweens,
//   listeners and delayed destructions that held it drop it;
// - it is put back as its prefab built it: the local poses, active flags and layers of its
//   objects, the enabled flags of its components, and each component's own state
//   (Component::ResetForReuse);
// - it leaves the frame passes, and when spawned again its components join them anew, in the
//   order the build made them, behind everything that exists, with their start hooks to come:
//   a spawned object takes its first per-frame hook exactly when a fresh one would.
// An object comes back only when it is whole as built and every component on it can be reset
// (Component::Reusable; a component may claim children it made itself, which it then resets,
// ParticleEffect's particles); otherwise it is destroyed as usual, and the next spawn builds
// anew. A scene unload destroys the pooled objects with the scene, in use or not. At most
// kMaxIdle objects of a prefab wait in the pool; more are destroyed.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace mf {

class Component;
class GameObject;
class ObjectPool;
class Prefab;
class Transform;
class World;

// How one spawned object was built (kept on the object itself): its objects in hierarchy order
// (the root first), with the local pose, flags and components each had, and the components
// that take frame hooks in the order the build made them.
struct PoolRecord {
  struct Node {
    Ref<GameObject> object;  // remade at every return: the old ones read null by then
    GameObject* raw = nullptr;
    int parent = -1;  // index of the parent's node; -1 for the root
    size_t children = 0;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    bool active = true;
    int layer = 0;
    size_t components = 0;
  };
  const Prefab* prefab = nullptr;
  std::vector<Node> nodes;
  std::vector<bool> enabled;  // every component of every node, nodes in order
  std::vector<Component*> hooked;
};

class ObjectPool {
 public:
  // Enough for the arrows in the air at once in a fight of a few thousand soldiers, so a big
  // fight's waves of arrows reuse each other instead of building anew; a cap all the same, so a
  // one-off burst does not keep its objects for the rest of the scene.
  static constexpr size_t kMaxIdle = 2048;

  ObjectPool() = default;
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The current engine's pool.
  static ObjectPool& Current();

  // An object of pPrefab under pParent (local pose as the prefab builds it), active; null when
  // the prefab builds nothing.
  GameObject* Spawn(const std::shared_ptr<const Prefab>& pPrefab, Transform* pParent = nullptr);

  // Objects of pPrefab waiting for reuse.
  size_t IdleCount(const Prefab* pPrefab) const;
  // Objects built so far by the pool (each build is a fresh object).
  int64_t BuildCount() const { return mBuilds; }

 private:
  friend class World;
  struct Bucket {
    std::shared_ptr<const Prefab> prefab;
    std::vector<Ref<GameObject>> idle;
  };
  // From the world's end-of-frame destruction, for an object it was asked to destroy: true when
  // it went back to its pool, false when it must be destroyed after all.
  bool TakeBack(World& pWorld, GameObject& pObject);
  static bool Whole(const PoolRecord& pRecord);
  void Note(GameObject& pObject, const Prefab* pPrefab);

  std::map<const Prefab*, Bucket> mBuckets;
  int64_t mBuilds = 0;
};

}  // namespace mf
