#pragma once
// The engine: the world, time, the random source, scenes, application state, the home of its
// subsystems, and the frame loop that drives them. One engine is current at a time (the game's,
// or a test's). The backends own the real-time loop around Tick(): headless advances a fixed
// step per frame, desktop measures frames and renders after each. The engine installs only its
// own parts (the cosmetic stream, the routines); the modules above it (physics, input, UI,
// animators, tweens) install theirs, all at once through mf::InstallStandardModules
// (platform/modules), which the game and every test engine call right after making one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

namespace mf {

// Points in the frame where engine systems (physics, pointer routing, tweens, routines) run.
enum class FramePhase {
  Input,         // before the start hooks
  PhysicsStep,   // inside each fixed step, after the fixed-step hooks
  AfterPhysics,  // inside each fixed step, after the physics step (contact callbacks)
  Animators,     // after the fixed steps, before the late update (triggers are consumed here)
  Tweens,        // after the late update
  Routines,      // after the tweens
  EndOfFrame,    // after destruction and scene loads
};

class Engine {
 public:
  explicit Engine(uint64_t pSeed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine. Without one this is a fatal error (one line, then abort), in every
  // build.
  static Engine& Current();
  static bool HasCurrent();
  // The same for T's pMember (a singleton's "Instance()"), whose name the fatal error gives.
  template <class T>
  static Engine& CurrentFor(const char* pMember) {
    if (!HasCurrent()) NoEngine(FullTypeName<T>() + "::" + pMember);
    return Current();
  }

  // One frame of pRealSeconds real time.
  void Tick(double pRealSeconds);

  World& GetWorld() { return *mWorld; }

  // The engine's home for its subsystems and for every piece of state that belongs to one run
  // (registries, the pointer, the game's singletons): at most one T per engine, made on first
  // use (the modules' subsystems by their Install), and destroyed after the world's teardown,
  // newest first. Nothing of a scene lives in a process-wide static, so two engines in one
  // process never see each other's state.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    const size_t id = HomeId<T>();
    auto holder = std::make_unique<Held<T>>();
    T& value = holder->value;
    if (mHomeById.size() <= id) mHomeById.resize(id + 1, nullptr);
    mHomeById[id] = holder.get();
    mHome.emplace_back(id, std::move(holder));
    return value;
  }
  // The T of this engine, or null when nothing has asked for one yet. Constant time: game code
  // reaches its managers through here many times a frame.
  template <class T>
  T* Find() {
    const size_t id = HomeId<T>();
    if (id >= mHomeById.size() || !mHomeById[id]) return nullptr;
    return &static_cast<Held<T>*>(mHomeById[id])->value;
  }
  // For a module's Install: makes its subsystem T in this home. Null, with an error line, when
  // the module is installed already, so that its frame systems are never added twice.
  template <class T>
  T* Install(const char* pModule) {
    if (Find<T>()) {
      InstalledTwice(pModule);
      return nullptr;
    }
    return &Get<T>();
  }
  // The T that a module's Install put in this home. A module used on an engine it was never
  // installed on is a fatal error naming T, in every build: its frame systems would never run,
  // and the game would go wrong without a word.
  template <class T>
  T& Installed() {
    if (T* found = Find<T>()) return *found;
    NotInstalled(FullTypeName<T>());
  }
  TimeState& GetTime() { return mTime; }
  // What the game knows of the application it runs in (see mf::Application, its facade). A
  // member rather than a guest of the home: the soldiers' poses ask for the presentation switch
  // every frame.
  ApplicationState& GetApplication() { return mApplication; }
  RandomSource& GetRandom() { return mRandom; }

  // A system runs at its phase each frame, in the order systems were added; returns an id for
  // RemoveSystem. A system added while systems run waits for the next run of its phase; one
  // removed while systems run (itself included) is skipped from then on and freed once they are
  // done, so a running system's captures outlive its own call.
  int AddSystem(FramePhase pPhase, std::function<void()> pRun);
  void RemoveSystem(int pId);
  // The systems added and not removed, of every phase.
  size_t SystemCount() const;

  // The backend reports the application's focus; a change reaches every live component
  // (OnApplicationFocus).
  void SetFocus(bool pHasFocus);
  bool HasFocus() const { return mHasFocus; }

  // Scene state (see SceneManager).
  struct SceneState {
    std::string active;
    std::string pending;
    bool hasPending = false;
    int loads = 0;
  };
  SceneState& Scenes() { return mScenes; }

 private:
  // The core's own parts, before the world: the cosmetic stream and the routines.
  void InstallCore();
  [[noreturn]] static void NoEngine(const std::string& pAskedFor);
  [[noreturn]] static void NotInstalled(const std::string& pType);
  static void InstalledTwice(const char* pModule);
  void RunSystems(FramePhase pPhase);
  void RunFixedSteps();
  void RunSceneLoad();

  struct HeldBase {
    virtual ~HeldBase() = default;
  };
  template <class T>
  struct Held : HeldBase {
    T value{};
  };
  // A small number per type that lives in a home, the same in every engine: an index, not
  // state of any run.
  static size_t NextHomeId();
  template <class T>
  static size_t HomeId() {
    static const size_t sId = NextHomeId();
    return sId;
  }
  // Declared before the world: the home is torn down after it. In creation order (for the
  // teardown), and by type number (for the lookups).
  std::vector<std::pair<size_t, std::unique_ptr<HeldBase>>> mHome;
  std::vector<HeldBase*> mHomeById;
  std::unique_ptr<World> mWorld;
  TimeState mTime;
  ApplicationState mApplication;
  RandomSource mRandom;
  SceneState mScenes;
  struct System {
    int id;
    FramePhase phase;
    std::function<void()> run;
    bool removed = false;
  };
  // Each system on the heap: adding one never moves a running one.
  std::vector<std::unique_ptr<System>> mSystems;
  int mSystemsRunning = 0;
  bool mSystemsRemoved = false;
  int mNextSystemId = 1;
  bool mHasFocus = true;
};

}  // namespace mf
