// Speed of the tween runner: one frame with 1,000 running tweens (positions, anchored positions
// and colours), also when they sit in sequences, against an empty frame in the same run, so the
// figures read as ratios. Each also counts the heap allocations of its frames: the runner
// allocates nothing per running tween per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/modules/StandardModules.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Long enough that no tween ends while the benchmark runs.
constexpr float kForever = 1.0e6f;

// Runs the frames of a benchmark and reports the allocations per frame.
void RunFrames(benchmark::State& state, mf::Engine& engine) {
  engine.Tick(kFrame);  // every tween takes its start
  bench::StartCountingAllocations();
  for (auto _ : state) engine.Tick(kFrame);
  state.counters["allocs/frame"] = bench::StopCountingAllocations(state.iterations());
}

// The third of n: a world move, an anchored move or a colour.
mf::Tween MixedTween(int i) {
  switch (i % 3) {
    case 0: {
      auto* t = &mf::GameObject::Create("Unit")->GetTransform();
      return mf::Tweens::Move(t, {10, 0, 10}, kForever);
    }
    case 1: {
      auto* o = mf::GameObject::CreateWith<mf::RectTransform>("Coin");
      return mf::Tweens::AnchorPos(o->GetComponent<mf::RectTransform>(), {100, 200}, kForever);
    }
    default: {
      auto* image = mf::GameObject::Create("Icon")->AddComponent<mf::Image>();
      return mf::Tweens::Color(image, mf::Color::Black(), kForever);
    }
  }
}

// The baseline: a frame with nothing in it.
void BM_EmptyFrame(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  RunFrames(state, engine);
}
BENCHMARK(BM_EmptyFrame);

// The objects alone, without tweens: what the scene costs a frame before any tween moves.
void BM_FrameWithTargets(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) MixedTween(i).Kill();
  RunFrames(state, engine);
}
BENCHMARK(BM_FrameWithTargets)->Arg(1000);

// n running tweens, a third each of positions, anchored positions and colours.
void BM_TweenFrame(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) MixedTween(i);
  RunFrames(state, engine);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame)->Arg(1000);

// The same tweens ten to a sequence, all running at once (joined).
void BM_SequenceFrame(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  const int n = static_cast<int>(state.range(0));
  mf::Sequence sequence;
  for (int i = 0; i < n; ++i) {
    if (i % 10 == 0) sequence = mf::Sequence::Create();
    sequence.Join(MixedTween(i));
  }
  RunFrames(state, engine);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequenceFrame)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
