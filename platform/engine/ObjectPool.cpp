#include "platform/engine/ObjectPool.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace mf {

ObjectPool::~ObjectPool() = default;

ObjectPool& ObjectPool::Current() { return Engine::Current().Get<ObjectPool>(); }

size_t ObjectPool::IdleCount(const Prefab* pPrefab) const {
  auto found = mBuckets.find(pPrefab);
  if (found == mBuckets.end()) return 0;
  return static_cast<size_t>(std::count_if(found->second.idle.begin(), found->second.idle.end(),
                                           [](const Ref<GameObject>& r) { return r.Get(); }));
}

namespace {
void Walk(GameObject& pObject, int pParent, PoolRecord& pRecord) {
  PoolRecord::Node node;
  const Transform& t = pObject.GetTransform();
  node.object = &pObject;
  node.raw = &pObject;
  node.parent = pParent;
  node.children = static_cast<size_t>(t.ChildCount());
  node.position = t.LocalPosition();
  node.rotation = t.LocalRotation();
  node.scale = t.LocalScale();
  node.active = pObject.ActiveSelf();
  node.layer = pObject.Layer();
  node.components = pObject.Components().size();
  for (const auto& c : pObject.Components()) pRecord.enabled.push_back(c->IsEnabled());
  const int index = static_cast<int>(pRecord.nodes.size());
  pRecord.nodes.push_back(node);
  for (Transform* child : t.Children()) Walk(child->GetGameObject(), index, pRecord);
}
}  // namespace

void ObjectPool::Note(GameObject& pObject, const Prefab* pPrefab) {
  auto record = std::make_unique<PoolRecord>();
  record->prefab = pPrefab;
  Walk(pObject, -1, *record);
  for (const PoolRecord::Node& node : record->nodes)
    for (const auto& c : node.raw->Components())
      if (c->mHookMask != 0) record->hooked.push_back(c.get());
  std::sort(record->hooked.begin(), record->hooked.end(),
            [](const Component* a, const Component* b) { return a->mFrameOrder < b->mFrameOrder; });
  pObject.mPoolRecord = std::move(record);
}

GameObject* ObjectPool::Spawn(const std::shared_ptr<const Prefab>& pPrefab, Transform* pParent) {
  if (!pPrefab) return nullptr;
  // Under a parent on its way out nothing is made, as Prefab::Instantiate makes nothing.
  if (pParent && pParent->GetGameObject().IsDestroyStarted()) return nullptr;
  Bucket& bucket = mBuckets[pPrefab.get()];
  if (!bucket.prefab) bucket.prefab = pPrefab;
  while (!bucket.idle.empty()) {
    GameObject* object = bucket.idle.back().Get();
    bucket.idle.pop_back();
    // One unloaded with its scene while it waited is gone.
    if (!object) continue;
    PoolRecord& record = *object->mPoolRecord;
    World& world = object->GetWorld();
    Transform& t = object->GetTransform();
    if (pParent) {
      t.SetParent(pParent, false);
    } else {
      // To the end of the roots, where a new root goes.
      world.Unlink(object);
      world.Link(object, nullptr);
    }
    // Into the passes behind everything there is, in the order the build made them.
    for (Component* c : record.hooked) world.JoinPasses(c);
    object->SetActive(record.nodes.front().active);
    return object;
  }
  GameObject* object = pPrefab->Instantiate(pParent);
  if (!object) return nullptr;
  ++mBuilds;
  Note(*object, pPrefab.get());
  return object;
}

bool ObjectPool::Whole(const PoolRecord& pRecord) {
  size_t component = 0;
  for (const PoolRecord::Node& node : pRecord.nodes) {
    GameObject* o = node.object.Get();
    if (o != node.raw || o->IsDestroyStarted()) return false;
    // A part destroyed on its own, or moved, has left the object as it was built.
    if (node.parent >= 0 &&
        (o->mDestroyRequested || &o->GetTransform().GetParent()->GetGameObject() !=
                                     pRecord.nodes[static_cast<size_t>(node.parent)].raw))
      return false;
    if (o->Components().size() != node.components) return false;
    size_t claimed = 0;
    for (Transform* child : o->GetTransform().Children())
      for (const auto& c : o->Components())
        if (c->ClaimsChild(child->GetGameObject())) {
          ++claimed;
          break;
        }
    if (static_cast<size_t>(o->GetTransform().ChildCount()) != node.children + claimed)
      return false;
    for (const auto& c : o->Components()) {
      if (c->mDead || c->mDestroyPending || !c->Reusable()) return false;
      ++component;
    }
  }
  return component == pRecord.enabled.size();
}

bool ObjectPool::TakeBack(World& pWorld, GameObject& pObject) {
  PoolRecord& record = *pObject.mPoolRecord;
  Bucket& bucket = mBuckets[record.prefab];
  if (bucket.idle.size() >= kMaxIdle || !Whole(record)) return false;
  // No longer doomed, then switched off as a destruction would switch it off: disable hooks,
  // routines stopped.
  pObject.mDestroyRequested = false;
  pWorld.UpdateDestroyPending(&pObject);
  pObject.SetActive(false);
  // Gone for everyone who held it: every handle to it and to its parts reads null now, as at
  // the end of a destruction. Then back to what the prefab built.
  size_t component = 0;
  for (PoolRecord::Node& node : record.nodes) {
    GameObject& o = *node.raw;
    o.Renew();
    for (const auto& c : o.Components()) {
      c->Renew();
      pWorld.LeavePasses(c.get());
    }
    Transform& t = o.GetTransform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    o.SetLayer(node.layer);
    if (node.parent >= 0) o.SetActive(node.active);
    for (const auto& c : o.Components()) {
      c->SetEnabled(record.enabled[component++]);
      if (c.get() != &t) c->ResetForReuse();
    }
    node.object = &o;
  }
  // Waits as an inactive root of the scene, going with it if the scene unloads.
  if (pObject.GetTransform().GetParent()) pObject.GetTransform().SetParent(nullptr, false);
  bucket.idle.emplace_back(&pObject);
  return true;
}

}  // namespace mf
