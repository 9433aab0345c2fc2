// Speed of the battle, the game's hot path, through the real game scene (headless engine, the
// content registered and the configuration checked as the app does):
// - BM_BattleStep/regime/n: a fixed number of physics steps (kMeasuredSteps) of a fight of n
//   soldiers, the real unit models of level 10 in two armies, every soldier activated by its
//   group and made unable to die so that every step of a run is the same fight. Each step is a
//   whole engine frame of one fixed step: the soldiers' state machines, the physics step and its
//   contacts, the animators, the poses and the fight panel's health bars. Three regimes:
//   0 marching (the armies far apart, measured before they meet), 1 fighting with the army's
//   shape kept as it grows (rows about twice as wide as the army is deep, so the width grows
//   with the square root of n, as a bigger board's army does), 2 the dense front (rows of ten
//   units whatever n, the rows behind pressing the front).
// - BM_BattleStepBareBox2D/regime/n: beside each, in the same run, Box2D alone stepping the
//   same bodies: the fight is set up and warmed up exactly as above, then every body (position,
//   radius, mass, velocity, kinematic, asleep) is copied into a bare b2World, which takes the
//   same fixed steps with each body's velocity set again before every step as the soldiers do.
//   The report gives each step's ratio to its bare twin and the growth exponent of each family
//   from the smallest to the largest fight.
// - BM_FullBoardBattle/speed/presentation: the seeded full-board battle of 15 level-10 units a
//   side (the goldens' battle), from the fight button to the end of the fight in frames of
//   1/60 s, reporting game seconds per wall second; its baseline, BM_IdleGameScene, runs the
//   same scene with the same armies the same number of frames without fighting.
// - BM_FightButton: the largest battle's start, the fight button's frame (its CPU, p50 and
//   most over the presses); BM_SceneSearch: what finding components through that scene costs
//   (the armies' soldiers by their final type and, the baseline, by their base class; a manager
//   nobody made, through the battle's scene and, the baseline, the start-up scene).
// Every run is headless with the application's presentation off, as the app's headless runs
// are; BM_FullBoardBattle/1/1 keeps it on (the work of a shown frame without the drawing), for
// the ratio of the two in the same run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "battle/Arrow.h"
#include "battle/GroupManager.h"
#include "battle/SoldierUnit.h"
#include "bench/support/AllocationCounter.h"
#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "core/Const.h"
#include "core/ResourceManager.h"
#include "core/WarUnitAttr.h"
#include "flow/GameLogic.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/FullBattle.h"

namespace {

constexpr double kStepSeconds = 0.02;  // the game's physics step
constexpr double kFrameSeconds = mf::FrameRunner::kFrameSeconds;

enum Regime { kMarching = 0, kFighting = 1, kDenseFront = 2 };
constexpr int kMeasuredSteps = 100;

// Steps before the measured ones: marching armies are measured soon after they set off, far
// from each other; fights once the armies have met and the rows behind press the front (four
// seconds of game time).
int WarmUpSteps(Regime pRegime) { return pRegime == kMarching ? 10 : 200; }

// The game scene with one unit a side on the boards, the fight started through the level run
// (fight panel, camera, groups), then more level-10 units made from their models beside the
// boards, joined to the groups and activated as the fight does, until each side has n/2
// soldiers or just over. Every soldier gets hit points it cannot lose in the run.
struct BattleWorld {
  mf::test::GameRun run;
  mf::HeadlessBackend backend{run.GetEngine()};
  mf::test::FullBattle battle{backend};
  int soldiers = 0;
  std::string error;

  BattleWorld(int pCount, Regime pRegime) {
    mf::Application::SetPresentation(false);
    error = battle.Start(1, "7_0_10", "7_1_10");
    if (!error.empty()) return;
    GameLogic* logic = GameLogic::Current();
    GroupManager* groups[2] = {logic->PlayerGroup(), logic->EnemyGroup()};
    for (int side = 0; side < 2; ++side) {
      int have = groups[side]->SoldierCount();
      // Marching armies set off far apart: the boards' own unit goes back with its army.
      if (pRegime == kMarching) {
        for (const mf::Ref<SoldierUnit>& s : groups[side]->mSoldierList) {
          mf::Vec3 p = s->GetTransform().Position();
          p.z += side == 0 ? -40.0f : 40.0f;
          s->GetTransform().SetPosition(p);
        }
        groups[side]->MarkPositionsDirty();
      }
      // Units in rows two units apart, the first row a little behind the side's board front
      // (far behind it when marching), the others behind it; the kinds alternate as on the
      // full board. Rows of ten units for the dense front; for the other regimes as many as
      // keep the army about twice as wide as deep, known once a unit's soldiers are counted.
      int across = 10;
      const float front = pRegime == kMarching ? 40.0f : 4.0f;
      for (int k = 0; have < pCount / 2; ++k) {
        const BlockType type = (k + side) % 2 == 0 ? BlockType::Monster : BlockType::Human;
        auto prefab =
            ResourceManager::Instance()->LoadRes<mf::Prefab>(Const::Path::GetBlockUnit(type, 10));
        mf::GameObject* obj = prefab ? prefab->Instantiate() : nullptr;
        BlockUnit* unit = obj ? obj->GetComponent<BlockUnit>() : nullptr;
        if (!unit) {
          error = "no level-10 unit model";
          return;
        }
        unit->SetGroupID(100 + k);
        if (k == 0 && pRegime != kDenseFront) {
          const double perUnit = std::max<size_t>(1, unit->GetAllSoldier().size());
          const double units = std::ceil((pCount / 2 - have) / perUnit);
          across = std::max(1, static_cast<int>(std::ceil(std::sqrt(2.0 * units))));
        }
        const float x = -static_cast<float>(across - 1) + 2.0f * static_cast<float>(k % across);
        const float depth = front + 2.0f * static_cast<float>(k / across);
        obj->GetTransform().SetPosition({x, 0, side == 0 ? -depth : depth});
        for (SoldierUnit* s : unit->GetAllSoldier()) {
          groups[side]->AddSoldier(s, groups[1 - side]);
          ++have;
        }
      }
      groups[side]->ActiveAllSoldier();
    }
    for (GroupManager* group : groups)
      for (const mf::Ref<SoldierUnit>& s : group->mSoldierList) {
        WarUnitAttr a;
        a.MaxHP = 1 << 30;
        a.Damage = s->Damage;
        a.MoveSpeed = s->MoveSpeed;
        a.AtkType = s->AtkType;
        a.AtkDistance = s->AtkDistance;
        a.AtkArea = s->AtkArea;
        a.AtkInterval = s->AtkInterval;
        s->InitAttr(a);
        ++soldiers;
      }
    WarmPools();
  }
  // The object pool holds, for each kind of soldier, as many arrows, impacts and blows' effects
  // as there are soldiers of that kind (more than are ever alive at once, as each lives under a
  // second and a soldier strikes about once a second), so that the measured steps find the
  // pools as a long fight leaves them: built once, reused ever after.
  void WarmPools() {
    std::map<const mf::Prefab*, std::pair<std::shared_ptr<const mf::Prefab>, int>> wanted;
    auto want = [&](const std::shared_ptr<const mf::Prefab>& pPrefab, int pCount) {
      if (!pPrefab) return;
      auto& [prefab, count] = wanted[pPrefab.get()];
      prefab = pPrefab;
      count += pCount;
    };
    GameLogic* logic = GameLogic::Current();
    for (GroupManager* group : {logic->PlayerGroup(), logic->EnemyGroup()})
      for (const mf::Ref<SoldierUnit>& s : group->mSoldierList) {
        ResourceManager& res = *ResourceManager::Instance();
        if (s->AtkType == AttackType::Far) {
          auto arrow = res.LoadRes<mf::Prefab>(Const::Path::GetBullet(s->BType, s->Level));
          want(arrow, 1);
          if (mf::GameObject* probe = arrow ? arrow->Instantiate() : nullptr) {
            if (Arrow* a = probe->GetComponent<Arrow>()) want(a->mPfbExplode, 1);
            mf::GameObject::Destroy(probe);
          }
        }
        // A blow's effect, or an archer's at its release.
        want(res.LoadRes<mf::Prefab>(Const::Path::GetAtkFx(s->BType, s->Level)), 1);
      }
    std::vector<mf::GameObject*> made;
    for (const auto& [key, entry] : wanted)
      for (int i = 0; i < entry.second; ++i)
        if (mf::GameObject* obj = mf::ObjectPool::Current().Spawn(entry.first)) made.push_back(obj);
    for (mf::GameObject* obj : made) mf::GameObject::Destroy(obj);
    // The end of this frame takes them back.
    Steps(1);
  }
  // Frames of exactly one physics step each.
  void Steps(int pCount) {
    for (int i = 0; i < pCount; ++i) run.GetEngine().Tick(kStepSeconds);
  }
};

// The circles of a fight as Box2D holds them, copied through the components' own reads.
struct BareBody {
  b2Vec2 position;
  b2Vec2 velocity;
  float radius = 0;
  float mass = 1;
  bool kinematic = false;
  bool asleep = false;
};

std::vector<BareBody> CopyBodies(mf::PhysicsWorld& pPhysics) {
  std::vector<BareBody> out;
  for (mf::Collider* c : pPhysics.Colliders()) {
    auto* capsule = dynamic_cast<mf::CapsuleCollider*>(c);
    mf::Rigidbody* body = c->AttachedRigidbody();
    if (!capsule || !body || !body->HasBody()) continue;
    const mf::CapsuleCollider::WorldShape shape = capsule->GetWorldShape();
    const mf::Vec3 v = body->Velocity();
    out.push_back({b2Vec2(shape.start.x, shape.start.z), b2Vec2(v.x, v.z), shape.radius,
                   body->Mass(), body->IsKinematic(), body->IsSleeping()});
  }
  return out;
}

void RunBattleStep(benchmark::State& state, bool pBare) {
  const auto regime = static_cast<Regime>(state.range(0));
  BattleWorld world(static_cast<int>(state.range(1)), regime);
  if (!world.error.empty()) {
    state.SkipWithError(world.error.c_str());
    return;
  }
  world.Steps(WarmUpSteps(regime));
  if (!world.battle.Fighting()) {
    state.SkipWithError("the fight ended");
    return;
  }
  mf::PhysicsWorld& physics = world.run.GetEngine().Get<mf::PhysicsWorld>();
  state.counters["soldiers"] = world.soldiers;
  if (!pBare) {
    bench::StartCountingAllocations();
    for (auto _ : state) world.Steps(1);
    state.counters["allocs/step"] = bench::StopCountingAllocations(state.iterations());
    state.counters["awake"] = static_cast<double>(physics.AwakeBodyCount());
    state.SetItemsProcessed(state.iterations() * world.soldiers);
    return;
  }
  const std::vector<BareBody> copy = CopyBodies(physics);
  b2World bare(b2Vec2(0, 0));
  bare.SetAllowSleeping(true);
  bare.SetContinuousPhysics(false);
  std::vector<b2Body*> bodies;
  for (const BareBody& b : copy) {
    b2BodyDef def;
    def.type = b.kinematic ? b2_kinematicBody : b2_dynamicBody;
    def.fixedRotation = true;
    def.position = b.position;
    def.linearVelocity = b.velocity;
    def.awake = !b.asleep;
    b2Body* body = bare.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = b.radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 0;
    fixture.friction = 0;
    body->CreateFixture(&fixture);
    if (!b.kinematic) {
      b2MassData mass;
      mass.mass = b.mass;
      mass.center.SetZero();
      mass.I = 0;
      body->SetMassData(&mass);
    }
    bodies.push_back(body);
  }
  const int velocity = physics.VelocityIterations();
  const int position = physics.PositionIterations();
  for (auto _ : state) {
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->SetLinearVelocity(copy[i].velocity);
    bare.Step(static_cast<float>(kStepSeconds), velocity, position);
  }
  size_t awake = 0;
  for (b2Body* body : bodies) awake += body->IsAwake() ? 1 : 0;
  state.counters["awake"] = static_cast<double>(awake);
  state.SetItemsProcessed(state.iterations() * world.soldiers);
}

void BM_BattleStep(benchmark::State& state) { RunBattleStep(state, false); }
void BM_BattleStepBareBox2D(benchmark::State& state) { RunBattleStep(state, true); }

void StepSizes(benchmark::internal::Benchmark* pBench) {
  for (int regime : {kMarching, kFighting, kDenseFront})
    for (int n : {100, 200, 500, 1000, 2000}) pBench->Args({regime, n});
  pBench->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_BattleStep)->Apply(StepSizes);
BENCHMARK(BM_BattleStepBareBox2D)->Apply(StepSizes);

// The full-board fight's length in frames, for the idle baseline (found by the first battle
// run; the goldens hold it fixed).
long gFullBattleFrames = 0;

void BM_FullBoardBattle(benchmark::State& state) {
  const int speed = static_cast<int>(state.range(0));
  const bool presentation = state.range(1) != 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      mf::test::GameRun run;
      mf::HeadlessBackend backend(run.GetEngine());
      mf::test::FullBattle battle(backend);
      mf::Application::SetPresentation(presentation);
      if (const std::string e = battle.Start(speed); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
      }
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      const bool ended = battle.RunToEnd();
      wallSeconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.PauseTiming();
      if (!ended) {
        state.SkipWithError("the battle did not end");
        return;
      }
      gameSeconds += static_cast<double>(battle.FightFrames()) * kFrameSeconds * speed;
      if (speed == 1 && !presentation) gFullBattleFrames = battle.FightFrames();
      state.counters["frames"] = static_cast<double>(battle.FightFrames());
      state.counters["soldiers"] = static_cast<double>(mf::test::FullBattle::Soldiers().size());
    }
    state.ResumeTiming();
  }
  // Game time over the wall time of the fights alone (the scene's set-up left out).
  state.counters["game_s/wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_FullBoardBattle)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The baseline: the same scene and armies, the same number of frames, in the preparation.
void BM_IdleGameScene(benchmark::State& state) {
  const long frames = gFullBattleFrames > 0 ? gFullBattleFrames : 1337;
  double wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      mf::test::GameRun run;
      mf::HeadlessBackend backend(run.GetEngine());
      mf::test::FullBattle battle(backend);
      mf::Application::SetPresentation(false);
      PlayerData::Instance()->SetFinishedGuideIndex({0, 1, 2});
      PlayerData::Instance()->SetCurrentLevel(mf::test::kFullBattleLevel);
      mf::SceneManager::LoadScene(content::kStartupSceneName);
      backend.RunFrames(3);
      GameLogic* logic = GameLogic::Current();
      logic->mPlayerBlockMgr->ClearAll();
      logic->mPlayerBlockMgr->CreateBlocksByData(mf::test::kFullBoardPlayerArmy);
      logic->mEnemyBlockMgr->ClearAll();
      logic->mEnemyBlockMgr->CreateBlocksByData(mf::test::kFullBoardEnemyArmy);
      backend.RunFrames(30);
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      backend.RunFrames(frames);
      wallSeconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["game_s/wall_s"] = static_cast<double>(frames) * kFrameSeconds *
                                    static_cast<double>(state.iterations()) / wallSeconds;
}
BENCHMARK(BM_IdleGameScene)->Unit(benchmark::kMillisecond)->Iterations(5);

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The largest battle's start: the frame of the fight button (the camera's swing, the fight
// panel and its bars, both armies joined to their groups and woken, then that frame), the
// main thread's CPU per press, presentation on as in a shown game.
void BM_FightButton(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    {
      mf::test::GameRun run;
      mf::HeadlessBackend backend(run.GetEngine());
      mf::test::FullBattle battle(backend);
      mf::Application::SetPresentation(true);
      if (const std::string e = battle.Prepare(); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
      }
      state.ResumeTiming();
      const double before = ThreadCpuMs();
      const std::string e = battle.PressFight(1);
      backend.RunFrames(1);
      ms.push_back(ThreadCpuMs() - before);
      state.PauseTiming();
      if (!e.empty()) {
        state.SkipWithError(e.c_str());
        return;
      }
    }
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  state.counters["press_p50_ms"] = ms[ms.size() / 2];
  state.counters["press_max_ms"] = ms.back();
}
BENCHMARK(BM_FightButton)->Unit(benchmark::kMillisecond)->Iterations(9);

// A component type nothing in the game adds: a manager looked for before it exists.
class AbsentManager : public mf::Component {};

// What looking through a scene for a component costs, the largest battle's scene ready:
// /0 every soldier of both boards by their final type (a type compare a component), /1 the same
// soldiers by their base class (a cast a component), the baseline; /2 a manager nobody made,
// through the whole scene (the stage events' first lookup, once made in the fight button's
// frame), against /3 the same search over the start-up scene.
void BM_SceneSearch(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  mf::test::GameRun run;
  mf::HeadlessBackend backend(run.GetEngine());
  mf::test::FullBattle battle(backend);
  if (kind == 3) {
    PlayerData::Instance()->SetFinishedGuideIndex({0, 1, 2});
    mf::SceneManager::LoadScene(content::kStartupSceneName);
    backend.RunFrames(1);
  } else if (const std::string e = battle.Prepare(); !e.empty()) {
    state.SkipWithError(e.c_str());
    return;
  }
  std::vector<mf::GameObject*> units;
  if (GameLogic* logic = GameLogic::Current())
    for (BlockManager* board : {logic->mPlayerBlockMgr.Get(), logic->mEnemyBlockMgr.Get()})
      for (BlockSlot* slot : board->Blocks())
        if (slot->HasUnit()) units.push_back(&slot->MyUnit()->GetGameObject());
  size_t found = 0;
  for (auto _ : state) {
    found = 0;
    if (kind == 0)
      for (mf::GameObject* unit : units)
        found += unit->GetComponentsInChildren<SoldierUnit>(true).size();
    else if (kind == 1)
      for (mf::GameObject* unit : units)
        found += unit->GetComponentsInChildren<WarUnit>(true).size();
    else
      for (mf::GameObject* root : mf::World::Current().Roots())
        found += root->GetComponentInChildren<AbsentManager>(true) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SceneSearch)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The console's report, then per regime and size the step's cost over bare Box2D's with the
// same bodies, each family's growth exponent from the smallest to the largest fight, and the
// full battle's cost against the idle scene's.
class BattleReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& pRuns) override {
    ConsoleReporter::ReportRuns(pRuns);
    for (const Run& run : pRuns) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const double t = run.GetAdjustedCPUTime();
      int regime = 0;
      int n = 0;
      if (std::sscanf(name.c_str(), "BM_BattleStep/%d/%d", &regime, &n) == 2) {
        Keep(mSteps[regime][n], t);
      } else if (std::sscanf(name.c_str(), "BM_BattleStepBareBox2D/%d/%d", &regime, &n) == 2) {
        Keep(mBare[regime][n], t);
      } else if (name.rfind("BM_FullBoardBattle/1/0", 0) == 0) {
        mBattle = t;
      } else if (name.rfind("BM_FullBoardBattle/1/1", 0) == 0) {
        mShown = t;
      } else if (name.rfind("BM_IdleGameScene", 0) == 0) {
        mIdle = t;
      } else if (std::sscanf(name.c_str(), "BM_SceneSearch/%d", &n) == 1 && n >= 0 && n < 4) {
        mSearch[n] = t;
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* names[] = {"marching", "fighting", "dense front"};
    for (int regime = 0; regime < 3; ++regime) {
      for (const auto& [n, t] : mSteps[regime])
        if (const double b = mBare[regime][n]; b > 0)
          std::printf("%-11s %5d soldiers: step / bare Box2D x%.2f\n", names[regime], n, t / b);
      Growth(names[regime], "step", mSteps[regime]);
      Growth(names[regime], "bare Box2D", mBare[regime]);
    }
    if (mBattle > 0 && mIdle > 0)
      std::printf("full-board battle at speed 1 / idle scene, same frames: x%.1f\n",
                  mBattle / mIdle);
    if (mBattle > 0 && mShown > 0)
      std::printf("full-board battle at speed 1, presentation on / off: x%.2f\n", mShown / mBattle);
    if (mSearch[0] > 0 && mSearch[1] > 0)
      std::printf("the armies' soldiers by final type / by base class: x%.2f\n",
                  mSearch[0] / mSearch[1]);
    if (mSearch[2] > 0 && mSearch[3] > 0)
      std::printf(
          "a missing manager looked for in the battle's scene / the start-up scene: x%.0f\n",
          mSearch[2] / mSearch[3]);
  }

 private:
  // Repetitions of one size keep the fastest, the least disturbed by the shared machine.
  static void Keep(double& pCost, double pT) {
    if (pCost == 0 || pT < pCost) pCost = pT;
  }
  static void Growth(const char* pRegime, const char* pWhat, std::map<int, double>& pCosts) {
    std::erase_if(pCosts, [](const auto& e) { return e.second <= 0; });
    if (pCosts.size() < 2) return;
    const auto& [n0, t0] = *pCosts.begin();
    const auto& [n1, t1] = *pCosts.rbegin();
    std::printf("growth exponent %-11s %-10s %5d -> %5d soldiers: %.2f (cost x%.1f)\n", pRegime,
                pWhat, n0, n1, std::log(t1 / t0) / std::log(static_cast<double>(n1) / n0), t1 / t0);
  }

  std::map<int, double> mSteps[3];
  std::map<int, double> mBare[3];
  double mBattle = 0;
  double mShown = 0;
  double mIdle = 0;
  double mSearch[4] = {0, 0, 0, 0};
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BattleReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
