// The singleton bases, the game manager and the resource cache.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/ResourceManager.h"
#include "core/TimerManager.h"
#include "core/base/ConfigBase.h"
#include "core/base/Singletons.h"
#include "device/VibrateManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "sdk/ZebSingleton.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks how long each kind of singleton lives and who creates it, together with the game
// manager's speed and reload handling and the resource cache. The small classes at the top each
// take one base and count their Initialize or Dispose calls, or carry a value that a test can
// change and look for later. The counters are globals, because they are read after the objects are
// gone, and SetUp clears them before each test. Creation and destruction are followed by a frame
// where needed, since the engine finishes such work in its frame loop.
int gSceneInits = 0;
// Instance returns null until such a component has been added to an object by hand, and again once
// its scene is gone.
class ScenePanel : public S_MonoSingleton<ScenePanel> {
 public:
  void Initialize() override { ++gSceneInits; }
};

int gKeptInits = 0;
// Also registered by adding the component, but its object is carried over when another scene
// loads.
class KeptPanel : public O_MonoSingleton<KeptPanel> {
 public:
  void Initialize() override { ++gKeptInits; }
};

int gDisposed = 0;
// Made on demand by Instance. Initialized belongs to the object, so a replacement starts again at
// 0, while disposals are counted globally because the object cannot be asked afterwards.
class Service : public D_MonoSingleton<Service> {
 public:
  int Initialized = 0;
  void Initialize() override { ++Initialized; }
  void Dispose() override { ++gDisposed; }
};

// Needs no base class, as NormalSingleton wraps it from outside. The 42 tells a freshly made
// instance from a marked one.
struct Plain {
  int value = 42;
};

class SdkPart : public ZebSingleton<SdkPart> {
 public:
  int Mark = 0;
};

// Its instance comes from the resource registered as Config/RunConfig, so a loader must be
// registered with an engine before Instance is used there.
class RunConfig : public ConfigBase<RunConfig> {
 public:
  int Mark = 0;
};

// Reads the run's other singletons from its Dispose, as a manager that saves on the way out.
int gPlainSeenByDispose = 0;
class Saver : public D_MonoSingleton<Saver> {
 public:
  void Dispose() override { gPlainSeenByDispose = NormalSingleton<Plain>::Instance()->value; }
};

class SingletonTest : public mf::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gSceneInits = gKeptInits = gDisposed = gPlainSeenByDispose = 0;
    // The scene's loader builds nothing, so loading it shows purely what happens to the objects
    // that were there before.
    mf::SceneManager::Register("Empty", [] {});
  }
  void LoadScene() {
    mf::SceneManager::LoadScene("Empty");
    // The frame lets the load take effect before the caller looks at the result.
    Frames(1);
  }
};

TEST_F(SingletonTest, SceneSingletonRegistersItselfAndDiscardsDuplicates) {
  EXPECT_EQ(ScenePanel::Instance(), nullptr) << "a scene singleton is never created by Instance";
  auto* first = mf::GameObject::Create("A")->AddComponent<ScenePanel>();
  EXPECT_EQ(ScenePanel::Instance(), first);
  mf::GameObject* dupObject = mf::GameObject::Create("B");
  // The Ref turns false when its object is destroyed, which a raw pointer cannot show.
  mf::Ref<mf::GameObject> dup(dupObject);
  dupObject->AddComponent<ScenePanel>();
  EXPECT_EQ(gSceneInits, 1) << "the duplicate must not initialise";
  // The duplicate is still waiting for its destruction until this frame has run.
  Frames(1);
  EXPECT_FALSE(dup) << "the duplicate destroys its own object";
  EXPECT_EQ(ScenePanel::Instance(), first);
  LoadScene();
  EXPECT_EQ(ScenePanel::Instance(), nullptr) << "it dies with its scene";
}

TEST_F(SingletonTest, KeptSceneSingletonSurvivesLoads) {
  auto* kept = mf::GameObject::Create("K")->AddComponent<KeptPanel>();
  LoadScene();
  EXPECT_EQ(KeptPanel::Instance(), kept);
  EXPECT_EQ(gKeptInits, 1);
}

TEST_F(SingletonTest, ManagerSingletonIsMadeOnceAndKept) {
  size_t before = engine().GetWorld().ObjectCount();
  Service* a = Service::Instance();
  Service* b = Service::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Initialized, 1);
  // Exactly one object more, so the second Instance call found the first one's component and made
  // nothing.
  EXPECT_EQ(engine().GetWorld().ObjectCount(), before + 1);
  EXPECT_EQ(a->GetGameObject().Name(), "MonoSingleton:Service");
  LoadScene();
  EXPECT_EQ(Service::Instance(), a);
  // Destroyed by hand, the next Instance makes a new one.
  mf::GameObject::Destroy(&a->GetGameObject());
  Frames(1);
  EXPECT_EQ(gDisposed, 1);
  // Exists asks without creating, whereas Instance would make the replacement and hide that the
  // old one is gone.
  EXPECT_FALSE(Service::Exists());
  Service* c = Service::Instance();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Initialized, 1);
}

TEST_F(SingletonTest, GameManagerObjectIsNamedAfterItsType) {
  EXPECT_EQ(GameManager::Instance()->GetGameObject().Name(), "MonoSingleton:GameManager");
  EXPECT_EQ(NormalSingleton<Plain>::Instance(), NormalSingleton<Plain>::Instance());
  EXPECT_EQ(NormalSingleton<Plain>::Instance()->value, 42);
}

TEST_F(SingletonTest, GameSpeedDrivesTimeScaleAndFixedStep) {
  GameManager* gm = GameManager::Instance();
  gm->SetGameSpeed(2);
  EXPECT_EQ(gm->GameSpeed(), 2);
  EXPECT_FLOAT_EQ(mf::Time::Scale(), 2.0f);
  // The fixed step grows with the time scale, 0.02 * 2 = 0.04, so the number of fixed steps per
  // real second stays the same at double speed.
  EXPECT_FLOAT_EQ(mf::Time::FixedDelta(), 0.04f);
}

TEST_F(SingletonTest, LoadGameResetsSpeedAndDropsEveryTimer) {
  mf::SceneManager::Register(GameManager::kGameSceneName, [] {});
  GameManager* gm = GameManager::Instance();
  gm->SetGameSpeed(2);
  int fired = 0;
  TimerManager::Instance()->Schedule([&] { ++fired; }, 0.5f, 1, false);
  // The test still holds this unit when the game reloads, so dropping the timers has to stop those
  // that others keep a handle on as well.
  auto reusable = TimerManager::Instance()->CreateTimerUnit();
  reusable->StartTimer([&] { ++fired; }, 0.2f, 3, true, false);
  gm->LoadGame();
  EXPECT_EQ(gm->GameSpeed(), 1);
  EXPECT_FLOAT_EQ(mf::Time::Scale(), 1.0f);
  EXPECT_FLOAT_EQ(mf::Time::FixedDelta(), 0.02f);
  // Runs on well past the delays of 0.5 and 0.2, so a surviving timer would have fired.
  Frames(120);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(mf::SceneManager::ActiveSceneName(), "Game");
}

// Every base keeps its instance with the engine of its run: a second engine, beside the first
// or after it, starts without the first one's instances, and tearing it down leaves the first
// one's alone.
TEST_F(SingletonTest, EachEngineHasItsOwnInstances) {
  // Resource loaders belong to a run as well: each engine gets the configuration's.
  auto registerConfig = [] {
    mf::Resources::Register("Config/RunConfig", [] { return std::make_shared<RunConfig>(); });
  };
  struct Case {
    const char* base;
    std::function<void()> mark;         // leaves a mark on the current run's instance
    std::function<bool()> seesTheMark;  // whether the current run's instance has it
  };
  const Case cases[] = {
      {"D_MonoSingleton", [] { Service::Instance()->Initialized = 99; },
       [] { return Service::Exists() && Service::Instance()->Initialized == 99; }},
      {"S_MonoSingleton", [] { mf::GameObject::Create("S")->AddComponent<ScenePanel>(); },
       [] { return ScenePanel::Instance() != nullptr; }},
      {"O_MonoSingleton", [] { mf::GameObject::Create("O")->AddComponent<KeptPanel>(); },
       [] { return KeptPanel::Instance() != nullptr; }},
      {"NormalSingleton", [] { NormalSingleton<Plain>::Instance()->value = 7; },
       [] { return NormalSingleton<Plain>::Instance()->value == 7; }},
      {"ZebSingleton", [] { SdkPart::Instance()->Mark = 99; },
       [] { return SdkPart::Instance()->Mark == 99; }},
      {"ConfigBase", [] { RunConfig::Instance()->Mark = 99; },
       [] { return RunConfig::Instance()->Mark == 99; }},
      {"VibrateManager", [] { VibrateManager::Instance()->mIsVibrateOn = false; },
       [] { return !VibrateManager::Instance()->mIsVibrateOn; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    mEngine = std::make_unique<mf::Engine>(1);
    mf::InstallStandardModules(*mEngine);
    registerConfig();
    c.mark();
    ASSERT_TRUE(c.seesTheMark());
    {
      mf::Engine beside(2);
      mf::InstallStandardModules(beside);
      registerConfig();
      EXPECT_FALSE(c.seesTheMark()) << "an engine beside the first sees its own instance";
    }
    EXPECT_TRUE(c.seesTheMark()) << "the other engine's teardown left this run's instance alone";
    mEngine.reset();
    mEngine = std::make_unique<mf::Engine>(3);
    mf::InstallStandardModules(*mEngine);
    registerConfig();
    EXPECT_FALSE(c.seesTheMark()) << "the next run starts afresh";
  }
}

TEST_F(SingletonTest, DisposeRunsWhileTheRunsOtherSingletonsStillExist) {
  Saver::Instance();
  // The 5 shows that Dispose reached this very instance, as one made during the teardown would
  // hold 42.
  NormalSingleton<Plain>::Instance()->value = 5;
  mEngine.reset();
  EXPECT_EQ(gPlainSeenByDispose, 5) << "the world goes first, the engine's home after it";
}

class CountedAsset : public mf::Asset {};

TEST_F(SingletonTest, ResourceCacheLoadsOnceAndRemembersMisses) {
  mf::Resources::Register("Test/Cached", [] { return std::make_shared<CountedAsset>(); });
  ResourceManager* rm = ResourceManager::Instance();
  auto a = rm->LoadRes<CountedAsset>("Test/Cached");
  auto b = rm->LoadRes<CountedAsset>("Test/Cached");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(mf::Resources::LoadCount("Test/Cached"), 1);
  // Asked as the wrong type, the cached asset reads as empty.
  EXPECT_EQ(rm->LoadRes<mf::Prefab>("Test/Cached"), nullptr);

  EXPECT_EQ(rm->LoadRes<CountedAsset>("Test/Missing"), nullptr);
  // Registering it now does not help: a miss keeps missing for the run.
  mf::Resources::Register("Test/Missing", [] { return std::make_shared<CountedAsset>(); });
  EXPECT_EQ(rm->LoadRes<CountedAsset>("Test/Missing"), nullptr);
  EXPECT_EQ(mf::Resources::LoadCount("Test/Missing"), 0);
  mf::Resources::Unregister("Test/Cached");
  mf::Resources::Unregister("Test/Missing");
}

// Without a running engine, a base that would have to make or load its instance names the type
// and stops, in every build; what can be answered without one reads as empty.
// A death test forks; where there are no processes (the web build under Node) it is left out.
#if GTEST_HAS_DEATH_TEST
TEST(SingletonDeathTest, InstanceWithoutAnEngineNamesTheType) {
  ASSERT_FALSE(mf::Engine::HasCurrent());
  struct Case {
    const char* base;
    std::function<void()> ask;
    const char* asked;
  };
  const Case cases[] = {
      {"D_MonoSingleton", [] { Service::Instance(); }, "Service::Instance\\(\\)"},
      {"NormalSingleton", [] { NormalSingleton<Plain>::Instance(); }, "Plain::Instance\\(\\)"},
      {"ZebSingleton", [] { SdkPart::Instance(); }, "SdkPart::Instance\\(\\)"},
      {"ConfigBase", [] { RunConfig::Instance(); }, "RunConfig::Instance\\(\\)"},
      {"StorageBase", [] { PlayerData::Instance(); }, "PlayerData::Instance\\(\\)"},
      {"StorageBase", [] { PlayerData::Load(); }, "PlayerData::Load\\(\\)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    EXPECT_DEATH(c.ask(), std::string("\\[fatal\\] [^\n]*") + c.asked +
                              " needs a running engine, and none is running");
  }
  EXPECT_FALSE(Service::Exists());
  EXPECT_EQ(ScenePanel::Instance(), nullptr);
  EXPECT_EQ(KeptPanel::Instance(), nullptr);
}
#endif

}  // namespace
