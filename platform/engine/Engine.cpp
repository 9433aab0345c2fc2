#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Pointer.h"

namespace mf {

namespace {
Engine* gCurrent = nullptr;

std::map<std::string, SceneManager::Builder>& SceneRegistry() {
  static std::map<std::string, SceneManager::Builder> registry;
  return registry;
}
}  // namespace

Engine::Engine(uint64_t pSeed) : mRandom(pSeed), mPrevious(gCurrent) {
  gCurrent = this;
  mWorld = std::make_unique<World>();
}

Engine::~Engine() {
  // Destruction hooks may still ask the engine for things (time, the world), so it stays
  // current until the world is gone.
  mWorld->DestroyEverything();
  mWorld.reset();
  // Newest first; whatever a destructor asks for on its way out is torn down as well.
  while (!mHome.empty()) {
    std::unique_ptr<HeldBase> last = std::move(mHome.back().second);
    mHome.pop_back();
    last.reset();
  }
  if (gCurrent == this) gCurrent = mPrevious;
}

Engine& Engine::Current() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

int Engine::AddSystem(FramePhase pPhase, std::function<void()> pRun) {
  int id = mNextSystemId++;
  mSystems.push_back({id, pPhase, std::move(pRun)});
  return id;
}

void Engine::RemoveSystem(int pId) {
  mSystems.erase(std::remove_if(mSystems.begin(), mSystems.end(),
                                [&](const System& s) { return s.id == pId; }),
                 mSystems.end());
}

void Engine::RunSystems(FramePhase pPhase) {
  // By index: a system may add others while it runs.
  for (size_t i = 0; i < mSystems.size(); ++i)
    if (mSystems[i].phase == pPhase) mSystems[i].run();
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

  Pointer::BeginFrame();
  RunSystems(FramePhase::Input);
  mWorld->RunStartHooks();
  mWorld->RunUpdate();
  RunFixedSteps();
  mWorld->RunLateUpdate();
  RunSystems(FramePhase::Tweens);
  RunSystems(FramePhase::Routines);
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
  auto it = SceneRegistry().find(name);
  if (it != SceneRegistry().end()) it->second();
  mScenes.loads += 1;
  Log::Info("scene \"" + name + "\" loaded");
}

// --- Time ---
float Time::Scale() { return Engine::Current().GetTime().timeScale; }
void Time::SetScale(float pScale) {
  Engine::Current().GetTime().timeScale = std::max(0.0f, pScale);
}
float Time::FixedDelta() { return Engine::Current().GetTime().fixedDeltaTime; }
void Time::SetFixedDelta(float pSeconds) {
  Engine::Current().GetTime().fixedDeltaTime = std::max(0.0f, pSeconds);
}
float Time::Delta() { return Engine::Current().GetTime().deltaTime; }
float Time::UnscaledDelta() { return Engine::Current().GetTime().unscaledDeltaTime; }
double Time::Now() { return Engine::Current().GetTime().time; }
double Time::UnscaledNow() { return Engine::Current().GetTime().unscaledTime; }
int64_t Time::FrameCount() { return Engine::Current().GetTime().frameCount; }
TimeState& Time::State() { return Engine::Current().GetTime(); }

// --- Random ---
RandomSource& Random::Source() { return Engine::Current().GetRandom(); }

// --- Scenes ---
void SceneManager::Register(const std::string& pName, Builder pBuilder) {
  SceneRegistry()[pName] = std::move(pBuilder);
}

bool SceneManager::IsRegistered(const std::string& pName) {
  return SceneRegistry().count(pName) != 0;
}

bool SceneManager::LoadScene(const std::string& pName) {
  if (!IsRegistered(pName)) {
    Log::Error("scene \"" + pName + "\" is not registered; nothing loaded");
    return false;
  }
  auto& s = Engine::Current().Scenes();
  s.pending = pName;
  s.hasPending = true;
  return true;
}

const std::string& SceneManager::ActiveSceneName() { return Engine::Current().Scenes().active; }

int SceneManager::LoadCount() { return Engine::Current().Scenes().loads; }

}  // namespace mf
