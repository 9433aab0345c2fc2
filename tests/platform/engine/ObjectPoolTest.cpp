// The object pool: a destroyed spawn comes back instead of being freed, and the next spawn of
// its prefab gets it looking exactly as a fresh build (pose, flags, component state, hook
// order), while everything that held it from its last use sees it gone.
#include "platform/engine/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

// A reusable component with configuration (set by the prefab) and use state (changed by its
// updates), logging its hooks.
class Worker : public Component {
 public:
  Worker(std::vector<std::string>* pLog, std::string pTag) : mLog(pLog), mTag(std::move(pTag)) {}
  int mConfig = 0;
  int mUsed = 0;
  int mStarts = 0;
  int mResets = 0;
  bool Reusable() const override { return mReusable; }
  bool mReusable = true;

 protected:
  uint32_t HookMask() const override { return kHookStart | kHookUpdate | kHookEvents; }
  void OnStart() override {
    ++mStarts;
    mLog->push_back(mTag + ":start");
  }
  void OnUpdate() override {
    ++mUsed;
    mLog->push_back(mTag + ":update");
  }
  void OnDisable() override { mLog->push_back(mTag + ":disable"); }
  void ResetForReuse() override {
    ++mResets;
    mUsed = 0;
  }

 private:
  std::vector<std::string>* mLog;
  std::string mTag;
};

// A component that knows nothing of reuse: an object carrying it is never reused.
class Plain : public Component {};

class ObjectPoolTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // A root with a worker and one child, posed and flagged as a template would.
    mPrefab = std::make_shared<Prefab>([this](Transform* pParent) {
      GameObject* root = GameObject::Create("Shot", pParent);
      root->GetTransform().SetLocalPosition({1, 2, 3});
      root->SetLayer(5);
      root->AddComponent<Worker>(&mLog, "root")->mConfig = 7;
      GameObject* child = GameObject::Create("Tip", &root->GetTransform());
      child->GetTransform().SetLocalPosition({0, 0, 1});
      child->GetTransform().SetLocalScale({2, 2, 2});
      child->AddComponent<Worker>(&mLog, "tip");
      GameObject* off = GameObject::Create("Off", &root->GetTransform());
      off->SetActive(false);
      return root;
    });
  }
  ObjectPool& Pool() { return engine().Get<ObjectPool>(); }
  // Spawns, runs a frame, destroys, and runs the frame that takes it back.
  GameObject* UseOnce() {
    GameObject* o = Pool().Spawn(mPrefab);
    Frames(1);
    GameObject::Destroy(o);
    Frames(1);
    return o;
  }

  std::vector<std::string> mLog;
  std::shared_ptr<Prefab> mPrefab;
};

TEST_F(ObjectPoolTest, ADestroyedSpawnIsTheNextSpawnAndEveryOldHandleReadsNull) {
  GameObject* first = Pool().Spawn(mPrefab);
  ASSERT_NE(first, nullptr);
  Ref<GameObject> oldRoot(first);
  Ref<GameObject> oldChild(&first->GetTransform().GetChild(0)->GetGameObject());
  Ref<Worker> oldWorker(first->GetComponent<Worker>());
  Ref<Transform> oldTransform(&first->GetTransform());
  Frames(1);
  GameObject::Destroy(first);
  Frames(1);
  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldChild);
  EXPECT_FALSE(oldWorker);
  EXPECT_FALSE(oldTransform);
  EXPECT_EQ(Pool().IdleCount(mPrefab.get()), 1u);

  GameObject* second = Pool().Spawn(mPrefab);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Pool().BuildCount(), 1);
  EXPECT_EQ(Pool().IdleCount(mPrefab.get()), 0u);
  // The old handles stay null; new ones work.
  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldWorker);
  Ref<GameObject> fresh(second);
  EXPECT_TRUE(fresh);
  EXPECT_TRUE(second->IsAlive());
}

TEST_F(ObjectPoolTest, AReusedObjectIsPutBackAsItsPrefabBuiltIt) {
  GameObject* o = Pool().Spawn(mPrefab);
  Transform& t = o->GetTransform();
  Transform& tip = *t.GetChild(0);
  GameObject& off = t.GetChild(1)->GetGameObject();
  Frames(2);
  // A use that changes everything the pool restores.
  t.SetLocalPosition({9, 9, 9});
  t.SetLocalRotation(Quat::Euler({0, 90, 0}));
  tip.SetLocalScale({5, 5, 5});
  tip.GetGameObject().SetActive(false);
  off.SetActive(true);
  o->SetLayer(2);
  Worker* rootWorker = o->GetComponent<Worker>();
  Worker* tipWorker = tip.GetGameObject().GetComponent<Worker>();
  rootWorker->SetEnabled(false);
  GameObject::Destroy(o);
  Frames(1);

  ASSERT_EQ(Pool().Spawn(mPrefab), o);
  EXPECT_EQ(t.LocalPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(t.LocalRotation(), Quat::Identity());
  EXPECT_EQ(t.Position(), Vec3(1, 2, 3));
  EXPECT_EQ(tip.LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(tip.Position(), Vec3(1, 2, 4));
  EXPECT_TRUE(o->ActiveInHierarchy());
  EXPECT_TRUE(tip.GetGameObject().ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());
  EXPECT_EQ(o->Layer(), 5);
  EXPECT_TRUE(rootWorker->IsEnabled());
  EXPECT_EQ(rootWorker->mConfig, 7);
  EXPECT_EQ(rootWorker->mUsed, 0);
  EXPECT_EQ(rootWorker->mResets, 1);
  EXPECT_EQ(tipWorker->mResets, 1);
}

TEST_F(ObjectPoolTest, AReusedObjectStartsAgainAndUpdatesBehindWhatExists) {
  GameObject* o = UseOnce();
  Worker* w = o->GetComponent<Worker>();
  EXPECT_EQ(w->mStarts, 1);
  // Made after the pooled object's first use: a fresh build now would update behind it.
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<Worker>(&mLog, "other");
  Frames(1);
  mLog.clear();
  ASSERT_EQ(Pool().Spawn(mPrefab), o);
  Frames(1);
  // Starts come before the frame's updates, as for a fresh build; the updates run behind Other.
  const std::vector<std::string> expected = {"root:start", "tip:start", "other:update",
                                             "root:update", "tip:update"};
  EXPECT_EQ(mLog, expected);
  EXPECT_EQ(w->mStarts, 2);
}

TEST_F(ObjectPoolTest, WhatTheLastUseLeftBehindDoesNotReachTheNextUse) {
  GameObject* o = Pool().Spawn(mPrefab);
  Frames(1);
  // A delayed destruction asked for in the first use, overtaken by an immediate one.
  GameObject::Destroy(o, 0.5f);
  GameObject::Destroy(o);
  Frames(1);
  ASSERT_EQ(Pool().Spawn(mPrefab), o);
  Ref<GameObject> second(o);
  Frames(60);
  EXPECT_TRUE(second) << "the first use's delayed destruction ended the second use";
  EXPECT_EQ(Pool().BuildCount(), 1);
}

TEST_F(ObjectPoolTest, AnObjectNoLongerAsBuiltIsDestroyedNotReused) {
  struct Case {
    const char* name;
    void (*change)(GameObject&);
  };
  const Case cases[] = {
      {"a child destroyed on its own",
       [](GameObject& o) { GameObject::Destroy(&o.GetTransform().GetChild(0)->GetGameObject()); }},
      {"a child added", [](GameObject& o) { GameObject::Create("Extra", &o.GetTransform()); }},
      {"a child moved away",
       [](GameObject& o) { o.GetTransform().GetChild(0)->SetParent(nullptr, false); }},
      {"a component added", [](GameObject& o) { o.AddComponent<Plain>(); }},
      {"a component that cannot be reset",
       [](GameObject& o) { o.GetComponent<Worker>()->mReusable = false; }},
      {"a component destroyed",
       [](GameObject& o) { GameObject::Destroy(o.GetComponent<Worker>()); }},
  };
  int64_t builds = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = Pool().Spawn(mPrefab);
    ++builds;
    ASSERT_EQ(Pool().BuildCount(), builds);
    Ref<GameObject> held(o);
    Frames(1);
    c.change(*o);
    Frames(1);
    GameObject::Destroy(o);
    Frames(1);
    EXPECT_FALSE(held);
    EXPECT_EQ(Pool().IdleCount(mPrefab.get()), 0u);
  }
  // Every spawn above had to build.
  EXPECT_EQ(Pool().BuildCount(), builds);
}

TEST_F(ObjectPoolTest, DestroyingAParentTakesAPooledChildWithIt) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* o = Pool().Spawn(mPrefab, &holder->GetTransform());
  ASSERT_EQ(o->GetTransform().GetParent(), &holder->GetTransform());
  Ref<GameObject> held(o);
  Frames(1);
  GameObject::Destroy(holder);
  Frames(1);
  EXPECT_FALSE(held);
  EXPECT_EQ(Pool().IdleCount(mPrefab.get()), 0u);
  // Nothing waits, so the next one is built.
  Pool().Spawn(mPrefab);
  EXPECT_EQ(Pool().BuildCount(), 2);
}

TEST_F(ObjectPoolTest, ASpawnUnderAParentGoesBackAsARootAndComesOutUnderTheNextParent) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* o = Pool().Spawn(mPrefab, &a->GetTransform());
  Frames(1);
  GameObject::Destroy(o);
  Frames(1);
  EXPECT_EQ(a->GetTransform().ChildCount(), 0);
  ASSERT_EQ(Pool().Spawn(mPrefab, &b->GetTransform()), o);
  EXPECT_EQ(o->GetTransform().GetParent(), &b->GetTransform());
  EXPECT_EQ(o->GetTransform().LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(ObjectPoolTest, ASceneUnloadTakesTheWaitingObjects) {
  SceneManager::Register("Empty", [] {});
  GameObject* o = UseOnce();
  Ref<GameObject> waiting(o);
  ASSERT_TRUE(waiting);
  ASSERT_EQ(Pool().IdleCount(mPrefab.get()), 1u);
  SceneManager::LoadScene("Empty");
  Frames(2);
  EXPECT_FALSE(waiting);
  EXPECT_EQ(Pool().IdleCount(mPrefab.get()), 0u);
  EXPECT_NE(Pool().Spawn(mPrefab), nullptr);
  EXPECT_EQ(Pool().BuildCount(), 2);
}

TEST_F(ObjectPoolTest, ASteadyStreamOfUsesBuildsOnlyWhatIsInUseAtOnce) {
  // Three in flight at a time, each living three frames: three builds, however long it runs.
  for (int frame = 0; frame < 60; ++frame) {
    GameObject* o = Pool().Spawn(mPrefab);
    GameObject::Destroy(o, 2.5f / 60.0f);
    Frames(1);
  }
  EXPECT_LE(Pool().BuildCount(), 4);
  EXPECT_GE(Pool().BuildCount(), 3);
}

}  // namespace
}  // namespace mf
