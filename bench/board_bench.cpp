// Speed of the board's two hot paths, each against a baseline in the same run so the figures
// read as ratios:
//  - a whole drag through the real input (press, 60 move steps that each cast the board's ray,
//    release onto an empty slot, which saves the army) against 62 frames of the same scene with
//    no finger down, and the press and move steps alone;
//  - a merge followed by saving the army (the army string written into the player record,
//    which writes the record to disk) against the merge alone and against building the army
//    string alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "content/Content.h"
#include "content/board/BoardContent.h"
#include "core/PlayerData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Pointer.h"
#include "platform/modules/StandardModules.h"
#include "platform/render/Camera.h"
#include "platform/storage/Storage.h"
#include "sdk/RemoteServiceTool.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kMoveSteps = 60;

// A game-like run: a data directory, an engine, the content, the game camera and both boards
// with a full army (14 units) on the player's side.
class Scene {
 public:
  Scene() {
    mf::Log::SetMinimumEchoLevel(mf::LogLevel::Error);
    mEngine = std::make_unique<mf::Engine>(7);
    mf::InstallStandardModules(*mEngine);
    mf::Storage::Open(*mEngine, mDir.Path());
    mf::Application::SetBuildInfo("bench", "0.0.0");
    content::RegisterContent();
    RemoteServiceToolSingleton::Instance()->Initialize();
    mf::GameObject* cam = mf::GameObject::Create("GameCamera");
    cam->GetTransform().SetPosition({0, 19, -16});
    cam->GetTransform().SetEulerAngles({55, 0, 0});
    mCamera = cam->AddComponent<mf::Camera>();
    mCamera->SetFieldOfView(80);
    content::board::BuildBoards();
    mBoard = mf::World::Current().Find("PlayerBoard")->GetComponent<BlockManager>();
    mBoard->CreateBlocksByData(
        "0_0_1;1_1_2;2_0_3;3_1_4;4_0_5;5_1_6;6_0_7;7_1_8;8_0_9;9_1_1;10_0_2;11_1_3;12_0_4;13_1_5");
    Frames(60);  // the pop-ins are over
  }

  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) mEngine->Tick(1.0 / 60.0);
  }
  mf::Vec2 ScreenOfSlot(int pIndex) const {
    mf::Vec3 p = mCamera->WorldToScreenPoint(
        mBoard->Blocks()[static_cast<size_t>(pIndex)]->GetTransform().Position());
    return {p.x, p.y};
  }
  // Slot 13's unit to the empty slot 14 and back on alternate runs, so every drag moves a unit.
  void Drag(bool pBack) {
    const mf::Vec2 from = ScreenOfSlot(pBack ? 14 : 13);
    const mf::Vec2 to = ScreenOfSlot(pBack ? 13 : 14);
    mf::Pointer::Report(from, true);
    Frames(1);
    for (int i = 1; i <= kMoveSteps; ++i) {
      mf::Pointer::Report(from + (to - from) * (static_cast<float>(i) / kMoveSteps), true);
      Frames(1);
    }
    mf::Pointer::Report(to, false);
    Frames(1);
  }

  BlockManager* Board() const { return mBoard; }

 private:
  mf::test::TempDir mDir;
  // After the directory: the engine and its stores go first.
  std::unique_ptr<mf::Engine> mEngine;
  mf::Camera* mCamera = nullptr;
  BlockManager* mBoard = nullptr;
};

void BM_IdleFramesOfTheBoardScene(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.Frames(kMoveSteps + 2);
}
BENCHMARK(BM_IdleFramesOfTheBoardScene)->Unit(benchmark::kMicrosecond);

void BM_WholeDragThroughTheRealInput(benchmark::State& state) {
  Scene scene;
  bool back = false;
  for (auto _ : state) {
    scene.Drag(back);
    back = !back;
  }
  benchmark::DoNotOptimize(scene.Board()->SaveBlocksAsData());
}
BENCHMARK(BM_WholeDragThroughTheRealInput)->Unit(benchmark::kMicrosecond);

// The press and the 60 move steps alone (the release, which drops and saves, is left out of
// the figure): what the drag's ray casts and highlights cost per frame.
void BM_DragMoveStepsOnly(benchmark::State& state) {
  Scene scene;
  bool back = false;
  for (auto _ : state) {
    const mf::Vec2 from = scene.ScreenOfSlot(back ? 14 : 13);
    const mf::Vec2 to = scene.ScreenOfSlot(back ? 13 : 14);
    mf::Pointer::Report(from, true);
    scene.Frames(1);
    for (int i = 1; i <= kMoveSteps; ++i) {
      mf::Pointer::Report(from + (to - from) * (static_cast<float>(i) / kMoveSteps), true);
      scene.Frames(1);
    }
    state.PauseTiming();
    mf::Pointer::Report(to, false);
    scene.Frames(1);
    back = !back;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DragMoveStepsOnly)->Unit(benchmark::kMicrosecond);

void BM_ArmyStringOfAFullBoard(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.Board()->SaveBlocksAsData());
}
BENCHMARK(BM_ArmyStringOfAFullBoard);

// A merge of two level-1 humans (slot 14 onto slot 9), with or without the save that follows
// it; the board is set up again between runs, outside the figure.
void MergeOnce(benchmark::State& state, bool pSave) {
  Scene scene;
  BlockManager* board = scene.Board();
  for (auto _ : state) {
    state.PauseTiming();
    board->RemoveBlock(board->Blocks()[9]);
    board->CreateBlock(9, BlockType::Human, 1);
    board->CreateBlock(14, BlockType::Human, 1);
    scene.Frames(1);  // the last run's merged units go at the end of a frame
    state.ResumeTiming();
    board->MergeBlock(board->Blocks()[14], board->Blocks()[9]);
    if (pSave) board->SavePlayerArmy();
  }
  benchmark::DoNotOptimize(PlayerData::Instance()->ArmyStr());
}
void BM_MergeWithoutTheSave(benchmark::State& state) { MergeOnce(state, false); }
BENCHMARK(BM_MergeWithoutTheSave)->Unit(benchmark::kMicrosecond);
void BM_SaveArmyAfterAMerge(benchmark::State& state) { MergeOnce(state, true); }
BENCHMARK(BM_SaveArmyAfterAMerge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
