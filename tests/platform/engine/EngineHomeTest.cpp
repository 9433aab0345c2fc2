// Everything of a run belongs to its engine: two engines in one process never see each other's
// cameras, renderers, canvases, pointer, scenes, resources, clock or application state, and a
// new engine starts clean without anyone resetting anything by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Pointer.h"
#include "platform/modules/StandardModules.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace mf {
namespace {

// Leaves one of each kind of state behind in the current engine.
void FillTheRun() {
  GameObject::Create("Camera")->AddComponent<Camera>();
  GameObject::Create("Light")->AddComponent<Light>();
  GameObject::Create("Box")->AddComponent<MeshRenderer>();
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  Pointer::Report({10, 20}, true);
  SceneManager::Register("Only", [] {});
  Resources::Register("Config/Thing", [] { return std::make_shared<Asset>(); });
  Clock::Set(DateTime::FromParts(2030, 5, 6));
  Application::Quit(3);
  Application::SetSystemLanguage("ja");
}

void ExpectCleanRun() {
  EXPECT_TRUE(Camera::AllCameras().empty());
  EXPECT_EQ(Light::Main(), nullptr);
  EXPECT_TRUE(MeshRenderer::Visible().empty());
  EXPECT_TRUE(Canvas::All().empty());
  EXPECT_FALSE(Pointer::IsDown());
  EXPECT_FALSE(SceneManager::IsRegistered("Only"));
  EXPECT_FALSE(Resources::Has("Config/Thing"));
  EXPECT_FALSE(Clock::IsSet());
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_EQ(Application::SystemLanguage(), "en");
}

TEST(EngineHomeTest, ANewEngineStartsClean) {
  {
    Engine first(1);
    InstallStandardModules(first);
    FillTheRun();
    first.Tick(1.0 / 60);
    EXPECT_TRUE(Pointer::IsDown());
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
  }
  Engine second(2);
  InstallStandardModules(second);
  ExpectCleanRun();
}

TEST(EngineHomeTest, AnEngineInsideAnotherSeesOnlyItsOwnState) {
  Engine outer(1);
  InstallStandardModules(outer);
  FillTheRun();
  {
    Engine inner(2);
    InstallStandardModules(inner);
    ExpectCleanRun();
    GameObject::Create("InnerBox")->AddComponent<MeshRenderer>();
    EXPECT_EQ(MeshRenderer::Visible().size(), 1u);
  }
  // The inner engine's teardown touched nothing of the outer one.
  EXPECT_EQ(MeshRenderer::Visible().size(), 1u);
  EXPECT_EQ(MeshRenderer::Visible().front()->GetGameObject().Name(), "Box");
  EXPECT_EQ(Camera::AllCameras().size(), 1u);
  EXPECT_TRUE(SceneManager::IsRegistered("Only"));
  EXPECT_TRUE(Application::QuitRequested());
}

// `engine = std::make_unique<Engine>()` makes the new engine before the old one goes: the stack
// of current engines must not be left pointing at the dead one.
TEST(EngineHomeTest, AnEngineReplacedByANewOneLeavesNoStaleCurrent) {
  auto engine = std::make_unique<Engine>(1);
  InstallStandardModules(*engine);
  engine = std::make_unique<Engine>(2);
  InstallStandardModules(*engine);
  EXPECT_EQ(&Engine::Current(), engine.get());
  engine.reset();
  EXPECT_FALSE(Engine::HasCurrent());
}

// A subsystem of the home may be asked for again by the destructors of the world's objects;
// it is still there, and whatever such a destructor makes is torn down too.
struct Tally {
  int* mFreed = nullptr;
  ~Tally() {
    if (mFreed) ++*mFreed;
  }
};
class AsksTheHomeOnItsWayOut : public Component {
 public:
  explicit AsksTheHomeOnItsWayOut(int* pFreed) : mFreed(pFreed) {}

 protected:
  void OnDestroyed() override { GetEngine().Get<Tally>().mFreed = mFreed; }

 private:
  int* mFreed;
};

TEST(EngineHomeTest, OutlivesTheWorldsTeardown) {
  int freed = 0;
  {
    Engine engine(1);
    InstallStandardModules(engine);
    GameObject::Create("Late")->AddComponent<AsksTheHomeOnItsWayOut>(&freed);
  }
  EXPECT_EQ(freed, 1);
}

TEST(EngineHomeTest, RenderersLeaveTheRegistryInTheOrderTheyCame) {
  Engine engine(1);
  InstallStandardModules(engine);
  std::vector<MeshRenderer*> all;
  for (int i = 0; i < 200; ++i)
    all.push_back(GameObject::Create("R" + std::to_string(i))->AddComponent<MeshRenderer>());
  // Every other one goes: enough holes to be compacted, and the order of the rest holds.
  for (int i = 0; i < 200; i += 2) all[static_cast<size_t>(i)]->GetGameObject().SetActive(false);
  const auto& visible = MeshRenderer::Visible();
  ASSERT_EQ(visible.size(), 100u);
  for (size_t i = 0; i < visible.size(); ++i) EXPECT_EQ(visible[i], all[2 * i + 1]);
  all[0]->GetGameObject().SetActive(true);
  EXPECT_EQ(MeshRenderer::Visible().back(), all[0]) << "re-enabled ones join at the end";
}

// Without an engine, the engine and every facade that reaches it stop with one line saying
// what was asked for, in every build, rather than run on into undefined behaviour.
// A death test forks; where there are no processes (the web build under Node) it is left out.
#if GTEST_HAS_DEATH_TEST
TEST(EngineHomeDeathTest, WithoutAnEngineTheEngineAndItsFacadesSaySo) {
  ASSERT_FALSE(Engine::HasCurrent());
  struct Use {
    const char* what;
    std::function<void()> use;
  };
  const Use uses[] = {
      {"the engine", [] { Engine::Current(); }},
      {"the application", [] { Application::Presentation(); }},
      {"the pointer", [] { Pointer::Position(); }},
      {"a scene object", [] { GameObject::Create("Lost"); }},
  };
  for (const Use& u : uses) {
    SCOPED_TRACE(u.what);
    EXPECT_DEATH(u.use(),
                 "\\[fatal\\] Engine::Current\\(\\) needs a running engine, and none is running");
  }
}
#endif

}  // namespace
}  // namespace mf
