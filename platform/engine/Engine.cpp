#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/DateTime.h"
#include "platform/engine/FatalError.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

namespace mf {

namespace {
// The engines alive on this thread, the current one last. A test may build one engine inside
// another, or replace one by a new one (made before the old one goes), so an engine leaves the
// stack wherever it stands in it. One stack per thread: the simulator runs an engine on each
// core, and each thread's facades reach its own engine. An engine is made, run and destroyed
// on one thread.
std::vector<Engine*>& Stack() {
  static thread_local std::vector<Engine*> sStack;
  return sStack;
}
}  // namespace

Engine::Engine(uint64_t pSeed) : mRandom(pSeed) {
  Stack().push_back(this);
  InstallCore();
  mWorld = std::make_unique<World>(*this);
}

void Engine::InstallCore() {
  Get<CosmeticRandom>().source.Seed(CosmeticRandom::CosmeticSeed(mRandom.Seed()));
  RoutineScheduler* routines = &Get<RoutineScheduler>();
  AddSystem(FramePhase::Routines, [this, routines] { routines->RunPass(mTime); });
}

Engine::~Engine() {
  // Destruction hooks may still ask the engine for things (time, the world, the home), so it
  // stays current until the world is gone.
  mWorld->DestroyEverything();
  mWorld.reset();
  // Newest first; whatever a destructor asks for on its way out is torn down as well.
  while (!mHome.empty()) {
    auto [id, last] = std::move(mHome.back());
    mHome.pop_back();
    mHomeById[id] = nullptr;
    last.reset();
  }
  std::erase(Stack(), this);
}

size_t Engine::NextHomeId() {
  static std::atomic<size_t> sNext{0};
  return sNext.fetch_add(1);
}

Engine& Engine::Current() {
  if (Stack().empty()) NoEngine("Engine::Current()");
  return *Stack().back();
}

void Engine::NoEngine(const std::string& pAskedFor) {
  FatalError(pAskedFor + " needs a running engine, and none is running (make an mf::Engine first)");
}

void Engine::NotInstalled(const std::string& pType) {
  FatalError(pType + " was asked for on an engine its module was never installed on (call " +
             "mf::InstallStandardModules right after making the engine)");
}

void Engine::InstalledTwice(const char* pModule) {
  Log::Error(std::string("engine: the ") + pModule +
             " module is installed on this engine already; the second install is refused");
}

bool Engine::HasCurrent() { return !Stack().empty(); }

size_t Engine::SystemCount() const {
  size_t count = 0;
  for (const auto& s : mSystems) count += s->removed ? 0 : 1;
  return count;
}

int Engine::AddSystem(FramePhase pPhase, std::function<void()> pRun) {
  int id = mNextSystemId++;
  mSystems.push_back(std::make_unique<System>(System{id, pPhase, std::move(pRun)}));
  return id;
}

void Engine::RemoveSystem(int pId) {
  for (auto& s : mSystems)
    if (s->id == pId) s->removed = true;
  mSystemsRemoved = true;
  // Freed only when no system runs: the one removing itself is still on the stack.
  if (mSystemsRunning == 0) {
    std::erase_if(mSystems, [](const auto& s) { return s->removed; });
    mSystemsRemoved = false;
  }
}

void Engine::RunSystems(FramePhase pPhase) {
  ++mSystemsRunning;
  const size_t count = mSystems.size();
  for (size_t i = 0; i < count; ++i) {
    System* s = mSystems[i].get();
    if (!s->removed && s->phase == pPhase) s->run();
  }
  if (--mSystemsRunning == 0 && mSystemsRemoved) {
    std::erase_if(mSystems, [](const auto& s) { return s->removed; });
    mSystemsRemoved = false;
  }
}

void Engine::SetFocus(bool pHasFocus) {
  if (mHasFocus == pHasFocus) return;
  mHasFocus = pHasFocus;
  mWorld->BroadcastFocus(pHasFocus);
}

void Engine::Tick(double pRealSeconds) {
  TimeState& t = mTime;
  double real = std::clamp(pRealSeconds, 0.0, static_cast<double>(t.maximumDeltaTime));
  t.unscaledDeltaTime = static_cast<float>(real);
  t.frameDeltaTime = static_cast<float>(real * t.timeScale);
  t.deltaTime = t.frameDeltaTime;
  t.unscaledTime += real;
  t.time += real * t.timeScale;
  t.frameCount += 1;
  Clock::Advance(pRealSeconds);

  RunSystems(FramePhase::Input);
  mWorld->RunStartHooks();
  mWorld->RunUpdate();
  RunFixedSteps();
  RunSystems(FramePhase::Animators);
  mWorld->RunLateUpdate();
  RunSystems(FramePhase::Tweens);
  RunSystems(FramePhase::Routines);
  mWorld->RequestDueDestroys();
  mWorld->ProcessDestroyQueue();
  RunSceneLoad();
  RunSystems(FramePhase::EndOfFrame);
}

void Engine::RunFixedSteps() {
  TimeState& t = mTime;
  t.fixedStepsThisFrame = 0;
  t.fixedAccumulator += t.frameDeltaTime;
  if (t.fixedDeltaTime <= 0) {
    // A zero step would never finish; nothing steps until it is set again.
    t.fixedAccumulator = 0;
    return;
  }
  // A small tolerance keeps 1/60 s frames from losing a step to rounding.
  constexpr double kEpsilon = 1e-7;
  while (t.fixedAccumulator + kEpsilon >= t.fixedDeltaTime &&
         t.fixedStepsThisFrame < t.maxFixedStepsPerFrame) {
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    mWorld->RunFixedStep();
    RunSystems(FramePhase::PhysicsStep);
    RunSystems(FramePhase::AfterPhysics);
    t.inFixedStep = false;
    t.deltaTime = t.frameDeltaTime;
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.fixedStepCount += 1;
    t.fixedStepsThisFrame += 1;
  }
  if (t.fixedStepsThisFrame >= t.maxFixedStepsPerFrame)
    t.fixedAccumulator = std::min(t.fixedAccumulator, static_cast<double>(t.fixedDeltaTime));
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

void Engine::RunSceneLoad() {
  // A builder may ask for another load; it happens at the end of the next frame.
  if (!mScenes.hasPending) return;
  std::string name = mScenes.pending;
  mScenes.hasPending = false;
  mScenes.pending.clear();
  mWorld->DestroyAllButKept();
  mScenes.active = name;
  SceneManager::RunBuilder(*this, name);
  mScenes.loads += 1;
  Log::Info("scene \"" + name + "\" loaded");
}

}  // namespace mf
