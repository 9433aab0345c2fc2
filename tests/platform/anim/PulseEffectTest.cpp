// Pulses: a shape that grows and fades once on game time, hidden before its delay and after its
// end, and the same again when its object comes back from the pool.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/PulseEffect.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

constexpr Color kPulseColor{1.0f, 0.5f, 0.25f, 1};

GameObject* BuildPulse(Transform* pParent, const PulseSettings& pSettings) {
  GameObject* o = GameObject::Create("Pulse", pParent);
  o->AddComponent<MeshRenderer>(PrimitiveMesh::Sphere, std::make_shared<Material>(kPulseColor));
  o->AddComponent<PulseEffect>(pSettings);
  return o;
}

class PulseEffectTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    Application::SetPresentation(true);
  }
  static PulseSettings Settings() {
    PulseSettings s;
    s.delay = 0.25f;
    s.duration = 0.5f;
    s.startScale = {1, 1, 1};
    s.endScale = {3, 3, 3};
    s.startAlpha = 0.8f;
    s.endAlpha = 0;
    return s;
  }
};

// At 1/60 s a frame: hidden for the delay, then from the start values to the end values over
// the duration (growing, fading), then hidden; at twice the speed in half the frames.
TEST_F(PulseEffectTest, GrowsAndFadesOnceAfterItsDelayOnGameTime) {
  for (float speed : {1.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    Time::SetScale(speed);
    GameObject* o = BuildPulse(nullptr, Settings());
    auto* pulse = o->GetComponent<PulseEffect>();
    auto* renderer = o->GetComponent<MeshRenderer>();
    const int perSecond = static_cast<int>(60 / speed);
    Frames(1);
    EXPECT_FALSE(renderer->IsEnabled()) << "waiting for its delay";
    Frames(perSecond / 4 + 1);
    ASSERT_TRUE(renderer->IsEnabled());
    float lastScale = o->GetTransform().LocalScale().x;
    float lastAlpha = renderer->GetMaterial()->GetColor().a;
    EXPECT_NEAR(lastAlpha, 0.8f, 0.1f);
    for (int i = 0; i < perSecond / 2 - 2; ++i) {
      Frames(1);
      const float scale = o->GetTransform().LocalScale().x;
      const float alpha = renderer->GetMaterial()->GetColor().a;
      EXPECT_GT(scale, lastScale);
      EXPECT_LT(alpha, lastAlpha);
      lastScale = scale;
      lastAlpha = alpha;
    }
    EXPECT_GT(lastScale, 2.5f);
    EXPECT_FALSE(pulse->IsDone());
    Frames(3);
    EXPECT_TRUE(pulse->IsDone());
    EXPECT_FALSE(renderer->IsEnabled()) << "over";
    // Its colour stays its own; only the alpha moved.
    EXPECT_EQ(renderer->GetMaterial()->GetColor().r, kPulseColor.r);
    GameObject::Destroy(o);
    Frames(1);
  }
  Time::SetScale(1);
}

// Back from the pool, it plays as a fresh one: hidden until its delay, then from the built
// colour's alpha and the start scale again.
TEST_F(PulseEffectTest, APooledPulsePlaysAgainFromItsStart) {
  PulseSettings s = Settings();
  s.delay = 0;
  auto prefab =
      std::make_shared<Prefab>([s](Transform* pParent) { return BuildPulse(pParent, s); });
  ObjectPool& pool = engine().Get<ObjectPool>();
  auto trace = [&](GameObject* pObject) {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      Frames(1);
      out.push_back(pObject->GetTransform().LocalScale().x);
      out.push_back(pObject->GetComponent<MeshRenderer>()->GetMaterial()->GetColor().a);
    }
    return out;
  };
  GameObject* first = pool.Spawn(prefab);
  const std::vector<float> fresh = trace(first);
  GameObject::Destroy(first);
  Frames(1);
  GameObject* second = pool.Spawn(prefab);
  ASSERT_EQ(second, first);
  EXPECT_EQ(trace(second), fresh);
  EXPECT_EQ(pool.BuildCount(), 1);
}

// Nobody watching: the shape is left as built, and the pulse still runs out its time.
TEST_F(PulseEffectTest, WithoutPresentationItOnlyCountsItsTime) {
  Application::SetPresentation(false);
  PulseSettings s = Settings();
  s.delay = 0;
  GameObject* o = BuildPulse(nullptr, s);
  auto* pulse = o->GetComponent<PulseEffect>();
  Frames(20);
  EXPECT_EQ(o->GetComponent<MeshRenderer>()->GetMaterial()->GetColor().a, kPulseColor.a);
  Frames(40);
  EXPECT_TRUE(pulse->IsDone());
  Application::SetPresentation(true);
}

}  // namespace
}  // namespace mf
