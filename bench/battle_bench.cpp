// Speed of the battle, the game's hot path, through the real game scene (headless engine, the
// content registered and the configuration checked as the app does):
// - BM_BattleStep/n: one physics step of a fight of n soldiers, the real unit models of level
//   10 in two armies facing each other, every soldier activated by its group and pressed into
//   the other army, made unable to die so that every step of the run is the same fight. The
//   step is a whole engine frame of one fixed step: the soldiers' state machines, the physics
//   step and its contacts, the animators, the poses and the fight panel's health bars. The
//   report ends with the growth exponent of its cost from the smallest to the largest fight.
// - BM_FullBoardBattle/speed/presentation: the seeded full-board battle of 15 level-10 units a
//   side (the goldens' battle), from the fight button to the end of the fight in frames of
//   1/60 s, reporting game seconds per wall second; its baseline, BM_IdleGameScene, runs the
//   same scene with the same armies the same number of frames without fighting.
// Every run is headless with the application's presentation off, as the app's headless runs
// are; BM_FullBoardBattle/1/1 keeps it on (the work of a shown frame without the drawing), for
// the ratio of the two in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "battle/GroupManager.h"
#include "battle/SoldierUnit.h"
#include "bench/support/AllocationCounter.h"
#include "board/BlockManager.h"
#include "board/BlockUnit.h"
#include "core/Const.h"
#include "core/ResourceManager.h"
#include "core/WarUnitAttr.h"
#include "flow/GameLogic.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/FullBattle.h"

namespace {

constexpr double kStepSeconds = 0.02;  // the game's physics step
constexpr double kFrameSeconds = mf::FrameRunner::kFrameSeconds;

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

  explicit BattleWorld(int pCount) {
    mf::Application::SetPresentation(false);
    error = battle.Start(1, "7_0_10", "7_1_10");
    if (!error.empty()) return;
    GameLogic* logic = GameLogic::Current();
    GroupManager* groups[2] = {logic->PlayerGroup(), logic->EnemyGroup()};
    for (int side = 0; side < 2; ++side) {
      int have = groups[side]->SoldierCount();
      // Units in rows of 10 two units apart, the first row a little behind the side's board
      // front, the others behind it; the kinds alternate as on the full board.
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
        const float x = -9.0f + 2.0f * static_cast<float>(k % 10);
        const float depth = 4.0f + 2.0f * static_cast<float>(k / 10);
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
  }
  // Frames of exactly one physics step each.
  void Steps(int pCount) {
    for (int i = 0; i < pCount; ++i) run.GetEngine().Tick(kStepSeconds);
  }
};

void BM_BattleStep(benchmark::State& state) {
  BattleWorld world(static_cast<int>(state.range(0)));
  if (!world.error.empty()) {
    state.SkipWithError(world.error.c_str());
    return;
  }
  // The armies meet and the rows behind press the front: four seconds of game time.
  world.Steps(200);
  if (!world.battle.Fighting()) {
    state.SkipWithError("the fight ended");
    return;
  }
  bench::StartCountingAllocations();
  for (auto _ : state) world.Steps(1);
  state.counters["soldiers"] = world.soldiers;
  state.counters["awake"] =
      static_cast<double>(world.run.GetEngine().Get<mf::PhysicsWorld>().AwakeBodyCount());
  state.counters["allocs/step"] = bench::StopCountingAllocations(state.iterations());
  state.SetItemsProcessed(state.iterations() * world.soldiers);
}
BENCHMARK(BM_BattleStep)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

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

// The console's report, then the growth exponent of the step cost from the smallest to the
// largest fight, and the full battle's cost against the idle scene's.
class BattleReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& pRuns) override {
    ConsoleReporter::ReportRuns(pRuns);
    for (const Run& run : pRuns) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const double t = run.GetAdjustedCPUTime();
      if (name.rfind("BM_BattleStep/", 0) == 0) {
        double& cost = mSteps[std::atoi(name.c_str() + std::string("BM_BattleStep/").size())];
        if (cost == 0 || t < cost) cost = t;
      } else if (name.rfind("BM_FullBoardBattle/1/0", 0) == 0) {
        mBattle = t;
      } else if (name.rfind("BM_FullBoardBattle/1/1", 0) == 0) {
        mShown = t;
      } else if (name.rfind("BM_IdleGameScene", 0) == 0) {
        mIdle = t;
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (mSteps.size() >= 2) {
      const auto& [n0, t0] = *mSteps.begin();
      const auto& [n1, t1] = *mSteps.rbegin();
      std::printf("growth exponent BM_BattleStep %5d -> %5d soldiers: %.2f (cost x%.1f)\n", n0, n1,
                  std::log(t1 / t0) / std::log(static_cast<double>(n1) / n0), t1 / t0);
    }
    if (mBattle > 0 && mIdle > 0)
      std::printf("full-board battle at speed 1 / idle scene, same frames: x%.1f\n",
                  mBattle / mIdle);
    if (mBattle > 0 && mShown > 0)
      std::printf("full-board battle at speed 1, presentation on / off: x%.2f\n", mShown / mBattle);
  }

 private:
  std::map<int, double> mSteps;
  double mBattle = 0;
  double mShown = 0;
  double mIdle = 0;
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
