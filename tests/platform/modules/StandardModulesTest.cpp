// The standard modules: one call puts them on an engine, a second call adds nothing, and an
// engine without them stops at the first use of a module, saying what was asked for, in every
// build.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/modules/StandardModules.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace mf {
namespace {

using StandardModulesTest = test::EngineTest;

TEST_F(StandardModulesTest, ASecondInstallIsRefusedAndAddsNoSystem) {
  test::LogCapture log;
  InstallStandardModules(engine());
  const auto errors = log.At(LogLevel::Error);
  ASSERT_EQ(errors.size(), 7u);
  for (const char* module :
       {"UI", "animation", "physics", "input", "tween", "remote configuration", "ad network"})
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [&](const std::string& e) {
                             return e.find(std::string("the ") + module + " module is installed") !=
                                    std::string::npos;
                           }),
              errors.end())
        << module;
  // One start of the pointer's frame, not two: a second would take the press of this frame
  // for one of the last.
  Pointer::Report({100, 100}, true);
  Frames(1);
  EXPECT_TRUE(Pointer::WentDown());
  EXPECT_TRUE(Pointer::IsDown());
}

struct Use {
  const char* what;
  std::function<void()> use;
  const char* message;
};

// A death test forks; where there are no processes (the web build under Node) it is left out.
#if GTEST_HAS_DEATH_TEST
TEST(StandardModulesDeathTest, AModuleUsedOnAnEngineWithoutItNamesWhatWasAskedFor) {
  const Use uses[] = {
      {"the pointer", [] { Pointer::Position(); }, "mf::PointerState was asked for"},
      {"a collider", [] { GameObject::Create("Box")->AddComponent<BoxCollider>(); },
       "mf::PhysicsWorld was asked for"},
      {"a ray cast",
       [] {
         Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 10, -1);
       },
       "mf::PhysicsWorld was asked for"},
      {"an animator", [] { GameObject::Create("Soldier")->AddComponent<Animator>(); },
       "mf::AnimatorSystem was asked for"},
      {"a tween", [] { Tweens::MoveX(&GameObject::Create("Coin")->GetTransform(), 1, 1); },
       "mf::TweenRunner was asked for"},
      {"the UI ray cast", [] { EventSystem::Current(); }, "mf::EventSystem was asked for"},
  };
  for (const Use& u : uses) {
    SCOPED_TRACE(u.what);
    EXPECT_DEATH(
        {
          Engine bare(1);
          u.use();
        },
        std::string("\\[fatal\\] ") + u.message +
            " on an engine its module was never installed on \\(call "
            "mf::InstallStandardModules");
  }
}
#endif

}  // namespace
}  // namespace mf
