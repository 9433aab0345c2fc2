// The object model's promises: hook order, deferred destruction, Ref nulling, activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

// Checks when and in what order component hooks run, by letting a test component write "tag:hook"
// strings into one shared list that the tests compare with the sequence they expect. Tests build,
// switch or destroy objects directly, then tick the engine with Frames, so that what happens
// inside a call can be told from what waits for the frame. The list outlives each test, which is
// why the fixture empties it first. The focus test at the end works the same way, but its watchers
// keep their own lists.
std::vector<std::string> gEvents;

class LifecycleRecorder : public Component {
 public:
  explicit LifecycleRecorder(std::string pTag) : mTag(std::move(pTag)) {}
  std::string mTag;
  int mUpdates = 0;
  int mFixed = 0;
  std::function<void(LifecycleRecorder&)> mOnUpdate;

 protected:
  void OnCreate() override { gEvents.push_back(mTag + ":create"); }
  void OnEnable() override { gEvents.push_back(mTag + ":enable"); }
  void OnDisable() override { gEvents.push_back(mTag + ":disable"); }
  void OnStart() override { gEvents.push_back(mTag + ":start"); }
  void OnUpdate() override {
    // Counted before the callback, so an update that destroys its own object still shows in the
    // count.
    ++mUpdates;
    if (mOnUpdate) mOnUpdate(*this);
  }
  void OnFixedStep() override { ++mFixed; }
  void OnDestroyed() override { gEvents.push_back(mTag + ":destroyed"); }
};

class ObjectLifecycleTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Clearing after the base set-up also drops anything logged before the test body begins.
    gEvents.clear();
  }
};

TEST_F(ObjectLifecycleTest, CreationEnableStartThenUpdateInOrder) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<LifecycleRecorder>("a");
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a:create", "a:enable"}));
  EXPECT_EQ(r->mUpdates, 0);
  Frames(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a:create", "a:enable", "a:start"}));
  EXPECT_EQ(r->mUpdates, 1);
  Frames(2);
  EXPECT_EQ(r->mUpdates, 3);
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "a:start"), 1);
}

TEST_F(ObjectLifecycleTest, DestroyedDuringOwnUpdateStaysUsableUntilEndOfFrame) {
  auto* go = GameObject::Create("Doomed");
  auto* r = go->AddComponent<LifecycleRecorder>("d");
  Ref<GameObject> ref(go);
  Ref<LifecycleRecorder> compRef(r);
  bool usableInsideFrame = false;
  r->mOnUpdate = [&](LifecycleRecorder& self) {
    GameObject::Destroy(&self.GetGameObject());
    // Still there for the rest of this frame: name, components and refs all work.
    usableInsideFrame = ref && ref->Name() == "Doomed" && compRef && ref->IsDestroyPending() &&
                        ref->GetComponent<LifecycleRecorder>() == &self;
  };
  Frames(1);
  EXPECT_TRUE(usableInsideFrame);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(gEvents.back(), "d:destroyed");
  EXPECT_EQ(engine().GetWorld().ObjectCount(), 0u);
}

TEST_F(ObjectLifecycleTest, DestructionHooksRunChildrenFirst) {
  auto* root = GameObject::Create("Root");
  auto* child = GameObject::Create("Child", &root->GetTransform());
  auto* grandchild = GameObject::Create("Grandchild", &child->GetTransform());
  auto* sibling = GameObject::Create("Sibling", &root->GetTransform());
  root->AddComponent<LifecycleRecorder>("root");
  child->AddComponent<LifecycleRecorder>("child");
  grandchild->AddComponent<LifecycleRecorder>("grandchild");
  sibling->AddComponent<LifecycleRecorder>("sibling");
  gEvents.clear();
  GameObject::Destroy(root);
  EXPECT_TRUE(gEvents.empty()) << "destruction must wait for the end of the frame";
  Frames(1);
  std::vector<std::string> destroyed;
  for (auto& e : gEvents)
    if (e.ends_with(":destroyed")) destroyed.push_back(e);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"grandchild:destroyed", "child:destroyed",
                                                 "sibling:destroyed", "root:destroyed"}));
  // Each component is disabled before it is destroyed.
  auto at = [&](const std::string& s) { return std::find(gEvents.begin(), gEvents.end(), s); };
  EXPECT_LT(at("child:disable"), at("child:destroyed"));
}

TEST_F(ObjectLifecycleTest, InactiveObjectCreatesAtFirstActivationBeforeStart) {
  auto* go = GameObject::CreateInactive("Panel");
  auto* r = go->AddComponent<LifecycleRecorder>("p");
  Frames(3);
  EXPECT_TRUE(gEvents.empty());
  EXPECT_EQ(r->mUpdates, 0);
  go->SetActive(true);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"p:create", "p:enable"}));
  Frames(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"p:create", "p:enable", "p:start"}));
  go->SetActive(false);
  go->SetActive(true);
  // Creation runs once; enable/disable follow every switch.
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "p:create"), 1);
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "p:enable"), 2);
}

TEST_F(ObjectLifecycleTest, InactiveNeverActivatedObjectGetsNoDestructionHook) {
  auto* go = GameObject::CreateInactive("Never");
  go->AddComponent<LifecycleRecorder>("n");
  GameObject::Destroy(go);
  Frames(1);
  EXPECT_TRUE(gEvents.empty());
}

TEST_F(ObjectLifecycleTest, ChildOfInactiveParentFollowsParentActivation) {
  auto* parent = GameObject::CreateInactive("Parent");
  auto* child = GameObject::Create("Child", &parent->GetTransform());
  auto* r = child->AddComponent<LifecycleRecorder>("c");
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  Frames(1);
  EXPECT_EQ(r->mUpdates, 0);
  parent->SetActive(true);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"c:create", "c:enable"}));
  Frames(1);
  EXPECT_EQ(r->mUpdates, 1);
}

TEST_F(ObjectLifecycleTest, DisabledComponentSkipsFrameHooksButKeepsExisting) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<LifecycleRecorder>("a");
  Frames(1);
  r->SetEnabled(false);
  Frames(5);
  EXPECT_EQ(r->mUpdates, 1);
  int fixedBefore = r->mFixed;
  Frames(5);
  EXPECT_EQ(r->mFixed, fixedBefore);
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(r->mUpdates, 2);
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "a:disable"), 1);
}

TEST_F(ObjectLifecycleTest, DestroyingOnlyAComponentLeavesTheObject) {
  const size_t components = engine().GetWorld().ComponentCount();
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<LifecycleRecorder>("a");
  Ref<LifecycleRecorder> ref(r);
  // The transform counts, and a component on an object that was never active too.
  GameObject::CreateInactive("B", &go->GetTransform())->AddComponent<LifecycleRecorder>("b");
  EXPECT_EQ(engine().GetWorld().ComponentCount(), components + 4);
  GameObject::Destroy(r);
  EXPECT_EQ(go->GetComponent<LifecycleRecorder>(), r);
  EXPECT_EQ(engine().GetWorld().ComponentCount(), components + 4) << "until the frame's end";
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<LifecycleRecorder>(), nullptr);
  EXPECT_EQ(engine().GetWorld().ObjectCount(), 2u);
  EXPECT_EQ(engine().GetWorld().ComponentCount(), components + 3);
  GameObject::Destroy(go);
  Frames(1);
  EXPECT_EQ(engine().GetWorld().ObjectCount(), 0u);
  EXPECT_EQ(engine().GetWorld().ComponentCount(), components);
}

class LoudRecorder : public LifecycleRecorder {
 public:
  using LifecycleRecorder::LifecycleRecorder;
};

// The exact-type lookup finds only that very type, never a kind of it, the first of several, and,
// like GetComponent, still one destroyed this frame, none once it is freed.
TEST_F(ObjectLifecycleTest, TheExactTypeLookupSkipsKindsOfItAndFreedComponents) {
  auto* go = GameObject::Create("A");
  auto* loud = go->AddComponent<LoudRecorder>("loud");
  EXPECT_EQ(go->GetComponentOfExactType<LifecycleRecorder>(), nullptr);
  EXPECT_EQ(go->GetComponent<LifecycleRecorder>(), loud) << "the general lookup takes kinds of it";
  EXPECT_EQ(go->GetComponentOfExactType<LoudRecorder>(), loud);
  auto* first = go->AddComponent<LifecycleRecorder>("first");
  auto* second = go->AddComponent<LifecycleRecorder>("second");
  EXPECT_EQ(go->GetComponentOfExactType<LifecycleRecorder>(), first);
  GameObject::Destroy(first);
  EXPECT_EQ(go->GetComponentOfExactType<LifecycleRecorder>(), first) << "until the frame's end";
  Frames(1);
  EXPECT_EQ(go->GetComponentOfExactType<LifecycleRecorder>(), second);
}

TEST_F(ObjectLifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<LifecycleRecorder>("a");
  LifecycleRecorder* added = nullptr;
  r->mOnUpdate = [&](LifecycleRecorder& self) {
    if (!added) added = self.GetGameObject().AddComponent<LifecycleRecorder>("b");
  };
  Frames(1);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->mUpdates, 0);
  Frames(1);
  EXPECT_EQ(added->mUpdates, 1);
  auto start = std::find(gEvents.begin(), gEvents.end(), "b:start");
  EXPECT_NE(start, gEvents.end());
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

class FocusWatcher : public Component {
 public:
  // Keeping the value of each call shows both the number and the order of the changes.
  std::vector<bool> mSeen;

 protected:
  void OnApplicationFocus(bool pHasFocus) override { mSeen.push_back(pHasFocus); }
};

class FocusTest : public test::EngineTest {};

TEST_F(FocusTest, FocusChangesReachActiveComponentsOnce) {
  auto* active = GameObject::Create("Active")->AddComponent<FocusWatcher>();
  auto* hidden = GameObject::CreateInactive("Hidden")->AddComponent<FocusWatcher>();
  auto* disabled = GameObject::Create("Disabled")->AddComponent<FocusWatcher>();
  disabled->SetEnabled(false);
  engine().SetFocus(false);
  engine().SetFocus(false);  // no change, no call
  engine().SetFocus(true);
  // No frame runs here, so the hook is called inside SetFocus. The leading false shows that the
  // engine starts out focused, since otherwise the first call would be no change.
  EXPECT_EQ(active->mSeen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(hidden->mSeen.empty());
  EXPECT_TRUE(disabled->mSeen.empty());
}

}  // namespace
}  // namespace mf
