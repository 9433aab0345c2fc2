// Every level ends with GameManager.LoadGame: fifty levels through the real flow (the
// autoplay's own entry, whatever it starts with) must leave nothing of the levels behind. Right
// after each load of the game scene (the old level gone, the new one built and not yet
// started) every subsystem's count of what it holds is taken; they must be the same after
// every load.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Autoplay.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessDevices.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenRunner.h"
#include "tests/support/FullBattle.h"

namespace {

constexpr int kLevels = 50;

// What each subsystem holds, from the subsystem itself.
struct Counts {
  size_t objects = 0, components = 0;  // World
  int timers = 0;                      // TimerManager: timers that may still call back
  int tweens = 0;                      // TweenRunner: tweens it would still move
  int routines = 0;                    // RoutineScheduler: running routines
  size_t bodies = 0;                   // PhysicsWorld: Box2D bodies
  size_t audioSources = 0;             // AudioSource components in the world
  size_t voices = 0;                   // the audio output: source voices playing
  size_t systems = 0;                  // Engine: frame systems
  size_t logListeners = 0;             // Log: listeners
  // Live objects by name, those of the scene and those kept across loads apart: what the
  // scene builds must be the same every time, and they say what was left behind.
  std::map<std::string, int> scene, kept;

  auto Totals() const {
    return std::tie(objects, components, timers, tweens, routines, bodies, audioSources, voices,
                    systems, logListeners);
  }
  std::string Text() const {
    std::ostringstream s;
    s << "objects " << objects << ", components " << components << ", timers " << timers
      << ", tweens " << tweens << ", routines " << routines << ", bodies " << bodies
      << ", audio sources " << audioSources << ", voices " << voices << ", systems " << systems
      << ", log listeners " << logListeners;
    return s.str();
  }
};

void Census(mf::GameObject& pObject, std::map<std::string, int>& pNames, Counts& pCounts) {
  ++pNames[pObject.Name()];
  pCounts.audioSources += pObject.GetComponents<mf::AudioSource>().size();
  for (mf::Transform* child : pObject.GetTransform().Children())
    Census(child->GetGameObject(), pNames, pCounts);
}

Counts Take(mf::Engine& pEngine) {
  Counts c;
  mf::World& world = pEngine.GetWorld();
  c.objects = world.ObjectCount();
  c.components = world.ComponentCount();
  c.timers = TimerManager::Exists() ? TimerManager::Instance()->LiveTimerCount() : 0;
  c.tweens = pEngine.Installed<mf::TweenRunner>().LiveCount();
  if (auto* routines = pEngine.Find<mf::RoutineScheduler>()) c.routines = routines->RunningCount();
  c.bodies = pEngine.Installed<mf::PhysicsWorld>().BodyCount();
  if (mf::HeadlessDevices* devices = mf::HeadlessDevices::Find(pEngine))
    c.voices = devices->audio->PlayingSources();
  c.systems = pEngine.SystemCount();
  c.logListeners = mf::Log::ListenerCount();
  for (mf::GameObject* root : world.Roots())
    Census(*root, root->IsKeptAcrossLoads() ? c.kept : c.scene, c);
  return c;
}

// The names whose counts differ between two censuses, with both counts.
std::string Difference(const std::map<std::string, int>& pA, const std::map<std::string, int>& pB) {
  std::ostringstream s;
  std::map<std::string, std::pair<int, int>> both;
  for (const auto& [name, n] : pA) both[name].first = n;
  for (const auto& [name, n] : pB) both[name].second = n;
  for (const auto& [name, n] : both)
    if (n.first != n.second) s << " \"" << name << "\" " << n.first << " -> " << n.second << ";";
  return s.str();
}

// Every name of pA is in pB at least as many times.
bool Within(const std::map<std::string, int>& pA, const std::map<std::string, int>& pB) {
  for (const auto& [name, n] : pA)
    if (auto it = pB.find(name); it == pB.end() || it->second < n) return false;
  return true;
}

TEST(ReloadLeakTest, FiftyLevelsOfTheRealFlowLeaveNothingBehind) {
  mf::test::GameRun run(3);
  ASSERT_EQ(run.ConfigError(), "");
  mf::Engine& engine = run.GetEngine();
  mf::HeadlessBackend backend(engine);
  // As the app sets a headless run up.
  mf::Application::SetHeadless(true);
  mf::Application::SetPresentation(false);
  mf::Log::SetEchoToStderr(false);

  std::vector<Counts> takes;
  int loadsSeen = 0;
  // At the end of the frame of each load: the old scene destroyed, the new one built, its
  // components not yet started.
  engine.AddSystem(mf::FramePhase::EndOfFrame, [&] {
    if (mf::SceneManager::LoadCount() == loadsSeen) return;
    loadsSeen = mf::SceneManager::LoadCount();
    if (mf::SceneManager::ActiveSceneName() == GameManager::kGameSceneName)
      takes.push_back(Take(engine));
  });
  mf::SceneManager::LoadScene(content::kStartupSceneName);
  std::ostringstream out, err;
  const int rc = app::RunAutoplay(backend, kLevels, app::PlayerSettings{}, out, err);
  mf::Log::SetEchoToStderr(true);
  ASSERT_EQ(rc, 0) << err.str();

  // The first game scene of the run, and every level's reload after it.
  ASSERT_EQ(takes.size(), static_cast<size_t>(kLevels) + 1);
  // The first take comes before any level has run, so the managers a level makes on first use
  // and keeps (the tutorial's) are not there yet; the take after the first level has them all.
  // From there on nothing may change at all: the counts measured were the same at every load
  // after the first (630 objects, 1,376 components, nothing else held).
  constexpr size_t kSettled = 1;
  const Counts& reference = takes[kSettled];
  // The first load that differs says it all: a leak then differs at every later one.
  for (size_t i = 0; i < takes.size() && !::testing::Test::HasFailure(); ++i) {
    SCOPED_TRACE("load " + std::to_string(i) + " of the game scene");
    const Counts& take = takes[i];
    // What the scene builds is the same every time, the first included.
    EXPECT_EQ(take.scene, reference.scene) << Difference(reference.scene, take.scene);
    if (i < kSettled) {
      EXPECT_TRUE(Within(take.kept, reference.kept))
          << "kept across loads:" << Difference(reference.kept, take.kept);
      continue;
    }
    EXPECT_TRUE(take.Totals() == reference.Totals())
        << "after load " << kSettled << ": " << reference.Text() << "\nnow: " << take.Text();
    EXPECT_EQ(take.kept, reference.kept)
        << "kept across loads:" << Difference(reference.kept, take.kept);
  }
}

}  // namespace
