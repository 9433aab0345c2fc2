// Speed of the hot paths: the timer pass, manager look-ups, an engine frame, the animator pass,
// a scene unload, saving the player record.
// Each group has a baseline in the same run, so the figures read as ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "core/PlayerData.h"
#include "core/TimerManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/modules/StandardModules.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A frame with nothing in it: what the loop itself costs.
void BM_EmptyFrame(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  for (auto _ : state) engine.Tick(kFrame);
}
BENCHMARK(BM_EmptyFrame);

// One timer pass over n running timers; a tenth of them fire every frame and run again.
void BM_TimerPass(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  TimerManager* tm = TimerManager::Instance();
  int fired = 0;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    float period = (i % 10 == 0) ? 0.001f : 1000.0f;
    tm->CreateTimerUnit()->StartTimer([&fired] { ++fired; }, period, 1 << 30, false, false);
  }
  engine.Tick(kFrame);
  for (auto _ : state) engine.Tick(kFrame);
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TimerPass)->Arg(10000);

// The same pass with every timer owned by a live object: the cost of the owner check.
void BM_TimerPassOwned(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  TimerManager* tm = TimerManager::Instance();
  mf::Ref<mf::Object> owner(mf::GameObject::Create("Owner"));
  int fired = 0;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    float period = (i % 10 == 0) ? 0.001f : 1000.0f;
    tm->CreateTimerUnit(owner)->StartTimer([&fired] { ++fired; }, period, 1 << 30, false, false);
  }
  engine.Tick(kFrame);
  for (auto _ : state) engine.Tick(kFrame);
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TimerPassOwned)->Arg(10000);

// The baseline of a manager look-up: reading a Ref to it, all a static instance used to cost.
void BM_ManagerRef(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  mf::Ref<TimerManager> ref(TimerManager::Instance());
  for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
}
BENCHMARK(BM_ManagerRef);

// Instance of a manager kept in the engine's home, behind a dozen other singletons of the run.
template <int N>
struct Filler {
  int value = N;
};
void BM_ManagerInstance(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  [&]<int... I>(std::integer_sequence<int, I...>) { (engine.Get<Filler<I>>(), ...); }
  (std::make_integer_sequence<int, 12>());
  TimerManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(TimerManager::Instance());
}
BENCHMARK(BM_ManagerInstance);

class Spinner : public mf::Component {
 protected:
  void OnUpdate() override {
    mf::Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + mf::Vec3{0.001f, 0, 0});
  }
};

// One engine frame with n objects that each have a per-frame hook.
void BM_EngineFrame(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) mf::GameObject::Create("Spinner")->AddComponent<Spinner>();
  engine.Tick(kFrame);
  for (auto _ : state) engine.Tick(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineFrame)->Arg(1000);

// Components that each use one per-frame hook (a soldier steps, its pose lays out late, an
// effect updates) or none (a delayed destruction, a slot that takes the pointer), a quarter of
// each, n in all. The second argument 0: every one declares all three hooks (each pass visits
// all n); 1: each declares only its own (each pass visits its quarter). Same work either way:
// the ratio is what the per-hook lists save.
class OneHook : public mf::Component {
 public:
  OneHook(uint32_t pHook, bool pExact) : mHook(pHook), mExact(pExact) {}
  int mCalls = 0;

 protected:
  uint32_t HookMask() const override {
    return (mExact ? mHook : kFrameHooks) | kHookStart | kHookEvents;
  }
  void OnUpdate() override { mCalls += (mHook == kHookUpdate); }
  void OnFixedStep() override { mCalls += (mHook == kHookFixedStep); }
  void OnLateUpdate() override { mCalls += (mHook == kHookLateUpdate); }

 private:
  uint32_t mHook;
  bool mExact;
};

void BM_SingleHookFrame(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  const int n = static_cast<int>(state.range(0));
  const bool exact = state.range(1) != 0;
  const uint32_t hooks[] = {mf::Component::kHookUpdate, mf::Component::kHookFixedStep,
                            mf::Component::kHookLateUpdate, 0};
  for (int i = 0; i < n; ++i)
    mf::GameObject::Create("One")->AddComponent<OneHook>(hooks[i % 4], exact);
  engine.Tick(kFrame);
  for (auto _ : state) engine.Tick(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SingleHookFrame)->Args({1000, 0})->Args({1000, 1})->Args({4000, 0})->Args({4000, 1});

// A soldier's controller: one state per trigger, each reached from any state.
std::shared_ptr<mf::AnimatorController> SoldierController() {
  static const char* const kTriggers[] = {"TriggerIdle", "TriggerRun", "TriggerAttack",
                                          "TriggerWin", "TriggerDie"};
  mf::AnimatorControllerBuilder b;
  for (const char* t : kTriggers) b.Trigger(t).State(t, t, 1.0f).Loop();
  for (const char* t : kTriggers) b.AnyStateTransition(t, {t});
  return b.Build();
}

// Switches its animator the soldiers' way every frame: reset every trigger whose state exists,
// then set the next one.
class Switcher : public mf::Component {
 protected:
  void OnUpdate() override {
    static const char* const kTriggers[] = {"TriggerIdle", "TriggerRun", "TriggerAttack",
                                            "TriggerWin", "TriggerDie"};
    if (!mAnimator) mAnimator = GetGameObject().GetComponent<mf::Animator>();
    for (const char* t : kTriggers)
      if (mAnimator->HasState(std::string("Base Layer.") + t)) mAnimator->ResetTrigger(t);
    mAnimator->SetTrigger(kTriggers[mNext++ % 5]);
  }

 private:
  mf::Animator* mAnimator = nullptr;
  unsigned mNext = 0;
};

// One engine frame with n animated soldiers: against BM_EngineFrame, the animator pass's share.
void BM_AnimatorFrame(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  const int n = static_cast<int>(state.range(0));
  auto controller = SoldierController();
  for (int i = 0; i < n; ++i)
    mf::GameObject::Create("Soldier")->AddComponent<mf::Animator>(controller);
  engine.Tick(kFrame);
  for (auto _ : state) engine.Tick(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorFrame)->Arg(1000);

// The same with every soldier switching state every frame (far more than a battle does).
void BM_AnimatorFrameSwitching(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  const int n = static_cast<int>(state.range(0));
  auto controller = SoldierController();
  for (int i = 0; i < n; ++i) {
    mf::GameObject* o = mf::GameObject::Create("Soldier");
    o->AddComponent<mf::Animator>(controller);
    o->AddComponent<Switcher>();
  }
  engine.Tick(kFrame);
  for (auto _ : state) engine.Tick(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorFrameSwitching)->Arg(1000);

// The baseline of the unload below: one frame of a scene of n renderers, nothing unloaded.
void BM_FrameWithRenderers(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  const int n = static_cast<int>(state.range(0));
  auto material = std::make_shared<mf::Material>();
  for (int i = 0; i < n; ++i)
    mf::GameObject::Create("Unit")->AddComponent<mf::MeshRenderer>(mf::PrimitiveMesh::Box,
                                                                   material);
  engine.Tick(kFrame);
  for (auto _ : state) engine.Tick(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithRenderers)->Arg(8000);

// A scene load that unloads n renderers (each leaves the render registry and is destroyed, as
// at every level's reload). The cost per renderer must stay flat from 1,000 to 8,000: the
// complexity fit says O(N).
void BM_UnloadRenderers(benchmark::State& state) {
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  const int n = static_cast<int>(state.range(0));
  auto material = std::make_shared<mf::Material>();
  mf::SceneManager::Register("Empty", [] {});
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i)
      mf::GameObject::Create("Unit")->AddComponent<mf::MeshRenderer>(mf::PrimitiveMesh::Box,
                                                                     material);
    mf::SceneManager::LoadScene("Empty");
    state.ResumeTiming();
    engine.Tick(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_UnloadRenderers)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity();

struct TempData {
  std::filesystem::path dir;
  TempData() {
    dir = std::filesystem::temp_directory_path() / ("mf-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  ~TempData() { std::filesystem::remove_all(dir); }
};

// The baseline: the same bytes written with a plain, non-durable write.
void BM_PlainWrite(benchmark::State& state) {
  TempData tmp;
  std::string bytes(310, 'x');
  for (auto _ : state) {
    std::ofstream out(tmp.dir / "plain.json", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
}
BENCHMARK(BM_PlainWrite)->UseRealTime();

// Saving the whole player record: temporary file, flush to disk, rename.
void BM_SavePlayerData(benchmark::State& state) {
  TempData tmp;
  mf::Engine engine(1);
  mf::InstallStandardModules(engine);
  mf::Storage::Open(engine, tmp.dir);
  PlayerData* p = PlayerData::Instance();
  int coin = 0;
  for (auto _ : state) p->SetCoin(++coin);
}
BENCHMARK(BM_SavePlayerData)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
