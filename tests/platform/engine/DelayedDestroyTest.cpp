// Destruction after a delay of game time: when it happens, and that nothing goes wrong when the
// object goes some other way first.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

// An effect that asks for its own end when it starts, as the battle's effects do.
class SelfDestruct : public Component {
 public:
  explicit SelfDestruct(float pDelay) : mDelay(pDelay) {}

 protected:
  void OnStart() override { GameObject::Destroy(&GetGameObject(), mDelay); }

 private:
  float mDelay;
};

class DelayedDestroyTest : public test::EngineTest {};

TEST_F(DelayedDestroyTest, TheObjectGoesAtTheEndOfTheFrameItsGameTimeHasCome) {
  struct Case {
    const char* name;
    float timeScale;
    float delay;
    int expectedFrames;  // frames of 1/60 s after a call made between frames
  };
  const Case cases[] = {
      {"1 s", 1, 1, 60},
      {"1 s at scale 2", 2, 1, 30},
      {"0.5 s at scale 0.5", 0.5f, 0.5f, 60},
      {"a quarter frame", 1, 0.004f, 1},
      {"no delay", 1, 0, 1},
      {"a negative delay", 1, -2, 1},
      {"NaN", 1, std::numeric_limits<float>::quiet_NaN(), 1},
  };
  Frames(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetScale(c.timeScale);
    Ref<GameObject> object(GameObject::Create("Effect"));
    GameObject::Destroy(object.Get(), c.delay);
    EXPECT_EQ(FramesUntilGone(object), c.expectedFrames);
  }
}

TEST_F(DelayedDestroyTest, ADelayAskedForAtStartCountsFromTheFrameOfTheStart) {
  Frames(3);
  Ref<GameObject> effect(GameObject::Create("Hit"));
  effect->AddComponent<SelfDestruct>(0.5f);
  // Created between frames: it starts in the next frame, and half a second after that frame's
  // game time it goes.
  EXPECT_EQ(FramesUntilGone(effect), 31);
}

TEST_F(DelayedDestroyTest, AComponentGoesAloneAndItsObjectStays) {
  GameObject* object = GameObject::Create("Holder");
  Ref<Component> part(object->AddComponent<SelfDestruct>(100));  // its own delay never comes
  Ref<GameObject> keep(object);
  GameObject::Destroy(part.Get(), 0.25f);
  EXPECT_EQ(FramesUntilGone(part), 15);
  EXPECT_TRUE(keep);
}

TEST_F(DelayedDestroyTest, TheEarliestOfTwoDelaysWins) {
  Ref<GameObject> object(GameObject::Create("Twice"));
  GameObject::Destroy(object.Get(), 2);
  GameObject::Destroy(object.Get(), 0.5f);
  EXPECT_EQ(FramesUntilGone(object), 30);
}

TEST_F(DelayedDestroyTest, AnInfiniteDelayNeverComes) {
  Ref<GameObject> object(GameObject::Create("Forever"));
  GameObject::Destroy(object.Get(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(FramesUntilGone(object, 600), -1);
}

// The delayed request holds a handle: an object destroyed before its delay leaves nothing to
// do, and whatever lives by then (a new object, maybe in the same memory) is not touched.
TEST_F(DelayedDestroyTest, AnObjectDestroyedEarlierLeavesNothingBehind) {
  Ref<GameObject> early(GameObject::Create("Early"));
  GameObject::Destroy(early.Get(), 0.5f);
  GameObject::Destroy(early.Get());
  EXPECT_EQ(FramesUntilGone(early), 1);
  Ref<GameObject> later(GameObject::Create("Later"));
  Frames(60);
  EXPECT_TRUE(later);
  EXPECT_EQ(engine().GetWorld().ObjectCount(), 1u);
}

TEST_F(DelayedDestroyTest, AKeptObjectKeepsItsDelayAcrossALoadAndTheRestGoWithTheScene) {
  SceneManager::Register("Level", [] { GameObject::Create("Ground"); });
  Ref<GameObject> kept(GameObject::Create("Manager"));
  GameObject::KeepAcrossLoads(kept.Get());
  Ref<GameObject> unkept(GameObject::Create("Effect"));
  GameObject::Destroy(kept.Get(), 1);
  GameObject::Destroy(unkept.Get(), 1);
  Frames(10);
  SceneManager::LoadScene("Level");
  Frames(1);
  EXPECT_FALSE(unkept);
  EXPECT_TRUE(kept);
  EXPECT_EQ(FramesUntilGone(kept), 49);
  EXPECT_NE(engine().GetWorld().Find("Ground"), nullptr);
}

}  // namespace
}  // namespace mf
