// Particle effects: when they remove themselves, that a seed repeats them, how their particles
// move and look, and that nothing touches an effect or a particle once it is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/anim/ParticleEffect.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace mf {
namespace {

ParticleEffect* MakeEffect(const ParticleSettings& pSettings, GameObject** pObject = nullptr) {
  GameObject* o = GameObject::Create("Effect");
  if (pObject) *pObject = o;
  return o->AddComponent<ParticleEffect>(pSettings);
}

// The effect's particle objects that are showing, in child order.
std::vector<Transform*> Shown(const ParticleEffect& pEffect) {
  std::vector<Transform*> out;
  for (Transform* t : pEffect.GetTransform().Children())
    if (t->GetGameObject().ActiveSelf()) out.push_back(t);
  return out;
}

class ParticleEffectTest : public test::EngineTest {};

// The effect starts in the frame after its creation; it goes at the end of the frame in which
// its cycle is over and its last particle has died, whichever comes later.
TEST_F(ParticleEffectTest, WithTheDestroyActionAnEffectGoesOnceItsTimeAndItsParticlesAreDone) {
  struct Case {
    const char* name;
    float duration;
    float lifetime;
    float timeScale;
    int expectedFrames;
  };
  const Case cases[] = {
      {"the cycle outlasts the particles", 1, 0.5f, 1, 60},
      {"the particles outlast the cycle", 0.5f, 1.5f, 1, 90},
      {"twice as fast", 1, 0.5f, 2, 30},
      {"a cycle of no time", 0, 0.25f, 1, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetScale(c.timeScale);
    ParticleSettings s;
    s.duration = c.duration;
    s.lifetime = c.lifetime;
    s.stopAction = ParticleStopAction::Destroy;
    Ref<ParticleEffect> effect(MakeEffect(s));
    EXPECT_EQ(FramesUntilGone(effect), c.expectedFrames);
    EXPECT_TRUE(MeshRenderer::Visible().empty());  // its particles went with it
  }
}

TEST_F(ParticleEffectTest, ALoopingEffectLivesUntilStoppedAndThenLetsItsParticlesFinish) {
  ParticleSettings s;
  s.duration = 0.5f;
  s.looping = true;
  s.burstCount = 4;
  s.lifetime = 0.4f;
  s.stopAction = ParticleStopAction::Destroy;
  Ref<ParticleEffect> effect(MakeEffect(s));
  // A burst every 30 frames; the one of frame 570 has died by frame 595.
  Frames(595);
  ASSERT_TRUE(effect);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_EQ(effect->ParticleCount(), 0);
  Frames(5);
  EXPECT_EQ(effect->ParticleCount(), 4);  // born this frame
  effect->Stop();
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(effect->IsEffectAlive());
  EXPECT_EQ(FramesUntilGone(effect), 24);  // their 0.4 s of life
}

TEST_F(ParticleEffectTest, StopWithClearEndsEveryParticleAtOnce) {
  ParticleSettings s;
  s.lifetime = 5;
  s.stopAction = ParticleStopAction::Destroy;
  Ref<ParticleEffect> effect(MakeEffect(s));
  Frames(2);
  EXPECT_EQ(Shown(*effect).size(), 10u);
  effect->Stop(true);
  EXPECT_EQ(effect->ParticleCount(), 0);
  EXPECT_TRUE(Shown(*effect).empty());
  EXPECT_FALSE(effect->IsEffectAlive());
  EXPECT_EQ(FramesUntilGone(effect), 1);
}

TEST_F(ParticleEffectTest, TheDisableActionSwitchesTheObjectOffAndPlayStartsItAgain) {
  ParticleSettings s;
  s.duration = 0.2f;
  s.lifetime = 0.1f;
  s.burstCount = 3;
  s.stopAction = ParticleStopAction::Disable;
  GameObject* object = nullptr;
  ParticleEffect* effect = MakeEffect(s, &object);
  Frames(12);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_TRUE(MeshRenderer::Visible().empty());
  object->SetActive(true);
  effect->Play();
  EXPECT_EQ(MeshRenderer::Visible().size(), 3u);  // the same three particle objects, reused
  EXPECT_EQ(effect->GetTransform().ChildCount(), 3);
  Frames(12);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(ParticleEffectTest, WithoutPlayOnStartNothingHappensUntilPlay) {
  ParticleSettings s;
  s.playOnStart = false;
  s.stopAction = ParticleStopAction::Destroy;
  Ref<ParticleEffect> effect(MakeEffect(s));
  Frames(120);
  ASSERT_TRUE(effect);
  EXPECT_FALSE(effect->IsEffectAlive());
  EXPECT_EQ(effect->GetTransform().ChildCount(), 0);
  effect->Play();
  EXPECT_EQ(effect->ParticleCount(), 10);
}

// Positions of every particle of the same effect after a few frames, in an engine of its own.
std::vector<Vec3> RunEffect(uint64_t pSeed) {
  Engine engine(pSeed);
  InstallStandardModules(engine);
  ParticleSettings s;
  s.burstCount = 8;
  s.speedMin = 1;
  s.speedMax = 3;
  s.sizeMin = 0.1f;
  s.sizeMax = 0.4f;
  s.emissionRate = 20;
  ParticleEffect* effect = MakeEffect(s);
  for (int i = 0; i < 20; ++i) engine.Tick(1.0 / 60);
  std::vector<Vec3> out;
  for (Transform* t : Shown(*effect)) {
    out.push_back(t->LocalPosition());
    out.push_back(t->LocalScale());
  }
  return out;
}

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameEffect) {
  const auto first = RunEffect(7);
  ASSERT_EQ(first.size(), 2u * (8 + 6));  // the burst, and 20 a second for a third of one
  EXPECT_EQ(RunEffect(7), first);
  EXPECT_NE(RunEffect(8), first);
  EXPECT_NE(first[0], first[2]);  // the particles do differ from one another
}

TEST_F(ParticleEffectTest, ParticlesFlyFallGrowAndFadeOverTheirLives) {
  ParticleSettings s;
  s.burstCount = 1;
  s.spreadAngle = 0;  // straight up
  s.speedMin = s.speedMax = 2;
  s.sizeMin = s.sizeMax = 0.5f;
  s.endSize = 3;
  s.lifetime = 1;
  s.startColor = Color(1, 0, 0, 1);
  s.endColor = Color(0, 0, 1, 0);
  GameObject* object = nullptr;
  ParticleEffect* effect = MakeEffect(s, &object);
  object->GetTransform().SetPosition({5, 0, 0});
  Frames(30);
  ASSERT_EQ(Shown(*effect).size(), 1u);
  Transform* p = Shown(*effect)[0];
  EXPECT_NEAR(p->LocalPosition().x, 0, 1e-5);
  EXPECT_NEAR(p->LocalPosition().y, 1, 1e-4);
  EXPECT_NEAR(p->Position().x, 5, 1e-5);           // it lives in the effect's space
  EXPECT_NEAR(p->LocalScale().x, 0.5f * 2, 1e-4);  // half-way from 1× to 3×
  auto* renderer = p->GetGameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->GetMaterial()->Unlit());
  const Color c = renderer->GetMaterial()->GetColor();
  EXPECT_NEAR(c.r, 0.5f, 1e-4);
  EXPECT_NEAR(c.b, 0.5f, 1e-4);
  EXPECT_NEAR(c.a, 0.5f, 1e-4);
}

TEST_F(ParticleEffectTest, GravityPullsDownInTheWorldWhateverTheEffectsTurn) {
  ParticleSettings s;
  s.burstCount = 1;
  s.speedMin = s.speedMax = 0;
  s.gravity = {0, -10, 0};
  s.lifetime = 2;
  GameObject* object = nullptr;
  ParticleEffect* effect = MakeEffect(s, &object);
  object->GetTransform().SetEulerAngles({0, 0, 90});  // lying on its side
  Frames(30);
  Transform* p = Shown(*effect).at(0);
  // Half a second of free fall: 1.25 units in closed form, 1.29 stepped frame by frame.
  EXPECT_NEAR(p->Position().y, -1.29f, 0.01f);
  EXPECT_NEAR(p->Position().x, 0, 1e-4);
  EXPECT_NEAR(p->LocalPosition().x, -1.29f, 0.01f);  // the world's down is the effect's -x
}

TEST_F(ParticleEffectTest, EmissionStopsAtTheLimitOfLiveParticles) {
  ParticleSettings s;
  s.burstCount = 50;
  s.maxParticles = 12;
  s.emissionRate = 600;
  s.lifetime = 10;
  ParticleEffect* effect = MakeEffect(s);
  Frames(30);
  EXPECT_EQ(effect->ParticleCount(), 12);
  EXPECT_EQ(effect->GetTransform().ChildCount(), 12);
}

// Whatever goes first, the effect or one of its particle objects, nothing is touched after it
// is gone (the sanitizer build checks the memory).
TEST_F(ParticleEffectTest, NothingIsTouchedOnceAnEffectOrAParticleIsGone) {
  ParticleSettings s;
  s.burstCount = 6;
  s.duration = 0.1f;
  s.looping = true;
  s.lifetime = 0.3f;
  ParticleEffect* effect = MakeEffect(s);
  Frames(3);
  std::vector<Ref<GameObject>> particles;
  for (Transform* t : effect->GetTransform().Children())
    particles.emplace_back(&t->GetGameObject());
  GameObject::Destroy(particles[0].Get());
  GameObject::Destroy(particles[3].Get());
  Frames(30);
  EXPECT_FALSE(particles[0]);
  EXPECT_TRUE(particles[1]);
  EXPECT_GT(effect->ParticleCount(), 6);  // lost ones are made again for later bursts

  Ref<ParticleEffect> gone(effect);
  GameObject::Destroy(&effect->GetGameObject());
  Frames(1);
  EXPECT_FALSE(gone);
  for (const auto& p : particles) EXPECT_FALSE(p);
  EXPECT_TRUE(MeshRenderer::Visible().empty());
  Frames(30);
  EXPECT_EQ(engine().GetWorld().ObjectCount(), 0u);
}

// What an effect's owner can see of it, frame by frame, in an engine of its own with the
// presentation on or off: its count, whether it plays and lives, and the frame it goes. With
// the presentation off nothing else happens: no particle objects, no draws. Either way the
// game's own random source is left alone.
// A pooled effect destroyed with particles in flight plays its next use exactly as a fresh
// effect plays, on its old particles' objects: no particle of the last use shows or lives on,
// and no object more is made.
TEST_F(ParticleEffectTest, APooledEffectPlaysAgainAsAFreshOneOnItsOldParticles) {
  Application::SetPresentation(true);
  ParticleSettings s;
  s.duration = 0.5f;
  s.lifetime = 1;
  s.burstCount = 6;
  s.emissionRate = 20;
  s.maxParticles = 30;
  auto prefab = std::make_shared<Prefab>([s](Transform* pParent) {
    GameObject* o = GameObject::Create("Effect", pParent);
    o->AddComponent<ParticleEffect>(s);
    return o;
  });
  ObjectPool& pool = engine().Get<ObjectPool>();
  auto trace = [&](GameObject* pObject) {
    std::vector<int> counts;
    ParticleEffect* e = pObject->GetComponent<ParticleEffect>();
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      counts.push_back(e->ParticleCount());
      EXPECT_EQ(static_cast<int>(Shown(*e).size()), e->ParticleCount());
    }
    return counts;
  };
  GameObject* first = pool.Spawn(prefab);
  const std::vector<int> fresh = trace(first);
  ASSERT_GT(fresh.back(), 0);  // still in flight when it goes
  const int children = first->GetTransform().ChildCount();
  GameObject::Destroy(first);
  Frames(1);
  ASSERT_EQ(pool.IdleCount(prefab.get()), 1u);
  GameObject* second = pool.Spawn(prefab);
  ASSERT_EQ(second, first);
  ParticleEffect* e = second->GetComponent<ParticleEffect>();
  EXPECT_EQ(e->ParticleCount(), 0);
  EXPECT_FALSE(e->IsEffectAlive());
  EXPECT_TRUE(Shown(*e).empty());
  EXPECT_EQ(trace(second), fresh);
  EXPECT_EQ(second->GetTransform().ChildCount(), children);
  EXPECT_EQ(pool.BuildCount(), 1);
}

struct Trace {
  std::vector<int> counts;
  std::vector<int> playing;
  int goneAt = -1;
  int childrenMax = 0;
  bool gameRandomUntouched = false;
  uint64_t cosmeticNext = 0;
};
Trace TraceEffect(const ParticleSettings& pSettings, bool pPresentation, int pStopAt) {
  constexpr uint64_t kSeed = 99;
  Engine engine(kSeed);
  InstallStandardModules(engine);
  Application::SetPresentation(pPresentation);
  Ref<ParticleEffect> effect(MakeEffect(pSettings));
  Trace t;
  for (int i = 1; i <= 200 && t.goneAt < 0; ++i) {
    if (i == pStopAt) effect->Stop();
    engine.Tick(1.0 / 60);
    if (!effect) {
      t.goneAt = i;
      break;
    }
    t.counts.push_back(effect->ParticleCount());
    t.playing.push_back((effect->IsPlaying() ? 1 : 0) + (effect->IsEffectAlive() ? 2 : 0));
    t.childrenMax = std::max(t.childrenMax, static_cast<int>(effect->GetTransform().ChildCount()));
  }
  RandomSource fresh(kSeed);
  t.gameRandomUntouched = engine.GetRandom().NextU64() == fresh.NextU64();
  t.cosmeticNext = engine.Get<CosmeticRandom>().source.NextU64();
  return t;
}

TEST_F(ParticleEffectTest, WithoutPresentationAnEffectBehavesTheSameButMakesAndDrawsNothing) {
  struct Case {
    const char* name;
    ParticleSettings settings;
    int stopAt;  // the frame before which Stop is called (0: never)
  };
  ParticleSettings burst;
  burst.duration = 0.5f;
  burst.lifetime = 1.2f;
  burst.stopAction = ParticleStopAction::Destroy;
  ParticleSettings rateCapped = burst;  // the cap drops part of the rate's particles
  rateCapped.burstCount = 5;
  rateCapped.emissionRate = 90;
  rateCapped.maxParticles = 20;
  ParticleSettings looping = burst;
  looping.looping = true;
  looping.lifetime = 0.3f;
  looping.emissionRate = 10;
  const Case cases[] = {
      {"a burst", burst, 0},
      {"a rate against the cap", rateCapped, 0},
      {"a looping effect stopped", looping, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Trace shown = TraceEffect(c.settings, true, c.stopAt);
    const Trace unseen = TraceEffect(c.settings, false, c.stopAt);
    ASSERT_GT(shown.goneAt, 0);
    EXPECT_EQ(unseen.goneAt, shown.goneAt);
    EXPECT_EQ(unseen.counts, shown.counts);
    EXPECT_EQ(unseen.playing, shown.playing);
    EXPECT_GT(shown.childrenMax, 0);
    EXPECT_EQ(unseen.childrenMax, 0);
    EXPECT_TRUE(shown.gameRandomUntouched);
    EXPECT_TRUE(unseen.gameRandomUntouched);
    // Shown, the particles drew from the cosmetic stream; unseen, they did not.
    EXPECT_NE(shown.cosmeticNext, unseen.cosmeticNext);
    EXPECT_EQ(unseen.cosmeticNext, RandomSource(CosmeticRandom::CosmeticSeed(99)).NextU64());
  }
}

TEST(CosmeticRandomTest, AnEngineSeedsItsCosmeticStreamFromItsSeedApartFromTheGamesSource) {
  Engine engine(7);
  InstallStandardModules(engine);
  RandomSource expected(CosmeticRandom::CosmeticSeed(7));
  RandomSource game(7);
  for (int i = 0; i < 4; ++i) {
    const uint64_t draw = Random::Cosmetic().NextU64();
    EXPECT_EQ(draw, expected.NextU64());
    EXPECT_NE(draw, game.NextU64());
  }
  EXPECT_EQ(engine.GetRandom().NextU64(), RandomSource(7).NextU64());
}

}  // namespace
}  // namespace mf
