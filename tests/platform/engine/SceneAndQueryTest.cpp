// Scene loads, objects kept across loads, and component queries in hierarchy order.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

// Checks which objects survive a scene load, and how hierarchy order and activation show up in
// component queries and reparenting. Scene tests register a small builder, ask for a load, and run
// a frame to let it happen; Refs then tell which objects are left, while a shared counter tells
// how many markers were destroyed. That counter outlives each test, so the fixture resets it. The
// query tests need no scene and read tags back from a tree built by hand.
int gDestroyed = 0;
// The tag tells markers apart in the query results; it may stay empty where only the destruction
// count matters.
class Marker : public Component {
 public:
  explicit Marker(std::string pTag = {}) : mTag(std::move(pTag)) {}
  std::string mTag;

 protected:
  void OnDestroyed() override { ++gDestroyed; }
};

class SceneTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gDestroyed = 0;
    // Registering only stores the builder: "Built" does not exist until a load runs it.
    SceneManager::Register("TestScene",
                           [] { GameObject::Create("Built")->AddComponent<Marker>("built"); });
  }
};

TEST_F(SceneTest, LoadIsDeferredAndKeepsOnlyKeptObjects) {
  auto* kept = GameObject::Create("Kept");
  kept->AddComponent<Marker>();
  auto* keptChild = GameObject::Create("KeptChild", &kept->GetTransform());
  GameObject::KeepAcrossLoads(kept);
  auto* doomed = GameObject::Create("Doomed");
  doomed->AddComponent<Marker>();
  Ref<GameObject> keptRef(kept), keptChildRef(keptChild), doomedRef(doomed);

  // True means that the request was accepted, not that the scene is there yet.
  ASSERT_TRUE(SceneManager::LoadScene("TestScene"));
  EXPECT_TRUE(doomedRef) << "the load waits for the end of the frame";
  EXPECT_EQ(SceneManager::LoadCount(), 0);
  Frames(1);
  EXPECT_TRUE(keptRef);
  EXPECT_TRUE(keptChildRef);
  EXPECT_FALSE(doomedRef);
  // Only Doomed's marker counts: the one on Kept survives and the one on "Built" is new.
  EXPECT_EQ(gDestroyed, 1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestScene");
  EXPECT_EQ(SceneManager::LoadCount(), 1);
  EXPECT_NE(engine().GetWorld().Find("Built"), nullptr);

  // Loading again rebuilds the scene's objects and still keeps the kept one.
  SceneManager::LoadScene("TestScene");
  Frames(1);
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(gDestroyed, 2);  // the first "Built"
  EXPECT_EQ(SceneManager::LoadCount(), 2);
}

TEST_F(SceneTest, KeepingAChildKeepsItsWholeTree) {
  auto* root = GameObject::Create("Root");
  auto* child = GameObject::Create("Child", &root->GetTransform());
  // Called on the child alone, yet the root must survive too: an object is kept together with the
  // tree it belongs to.
  GameObject::KeepAcrossLoads(child);
  Ref<GameObject> rootRef(root);
  SceneManager::LoadScene("TestScene");
  Frames(1);
  EXPECT_TRUE(rootRef);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndNothingChanges) {
  auto* go = GameObject::Create("Stay");
  Ref<GameObject> ref(go);
  // The refusal comes at the call. The frame after it shows that no load was left waiting to clear
  // the world.
  EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
  Frames(1);
  EXPECT_TRUE(ref);
  EXPECT_EQ(SceneManager::LoadCount(), 0);
}

class QueryTest : public test::EngineTest {};

TEST_F(QueryTest, ComponentsInChildrenFollowHierarchyOrderIncludingInactive) {
  // Root(m0, m1) -> A(m2) -> A1(m3, inactive object) ; Root -> B(m4)
  auto* root = GameObject::Create("Root");
  root->AddComponent<Marker>("m0");
  root->AddComponent<Marker>("m1");
  auto* a = GameObject::Create("A", &root->GetTransform());
  auto* b = GameObject::Create("B", &root->GetTransform());
  // B gets its marker before A on purpose, so the expected order can only come from the hierarchy
  // and not from the order of adding.
  b->AddComponent<Marker>("m4");
  a->AddComponent<Marker>("m2");
  auto* a1 = GameObject::CreateInactive("A1", &a->GetTransform());
  a1->AddComponent<Marker>("m3");

  auto tags = [](const std::vector<Marker*>& v) {
    std::vector<std::string> out;
    for (auto* m : v) out.push_back(m->mTag);
    return out;
  };
  // An object's own components come first, then each child's whole subtree in sibling order; true
  // also takes in inactive objects such as A1.
  EXPECT_EQ(tags(root->GetComponentsInChildren<Marker>(true)),
            (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4"}));
  EXPECT_EQ(tags(root->GetComponentsInChildren<Marker>(false)),
            (std::vector<std::string>{"m0", "m1", "m2", "m4"}));
  // Moving B in front of A changes the order.
  b->GetTransform().SetSiblingIndex(0);
  // B's subtree now comes before A's, but the root's own markers stay in front.
  EXPECT_EQ(tags(root->GetComponentsInChildren<Marker>(true)),
            (std::vector<std::string>{"m0", "m1", "m4", "m2", "m3"}));
}

TEST_F(QueryTest, ReparentingKeepsWorldPoseAndUpdatesActivation) {
  auto* parent = GameObject::Create("P");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  auto* go = GameObject::Create("C");
  go->GetTransform().SetPosition({12, 4, 0});
  // True keeps the world position, so the local one is worked out from the parent: x = (12 - 10) /
  // 2 = 1 and y = (4 - 0) / 2 = 2.
  go->GetTransform().SetParent(&parent->GetTransform(), true);
  Vec3 local = go->GetTransform().LocalPosition();
  EXPECT_NEAR(local.x, 1.0f, 1e-5);
  EXPECT_NEAR(local.y, 2.0f, 1e-5);
  Vec3 world = go->GetTransform().Position();
  EXPECT_NEAR(world.x, 12.0f, 1e-4);
  parent->SetActive(false);
  EXPECT_FALSE(go->ActiveInHierarchy());
  go->GetTransform().SetParent(nullptr);
  // Only the parent was switched off; the object's own flag stayed on, so leaving the parent makes
  // it active again at once.
  EXPECT_TRUE(go->ActiveInHierarchy());
}

}  // namespace
}  // namespace mf
