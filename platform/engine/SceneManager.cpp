#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace mf {

namespace {
// The builders of one engine's scenes, by name.
struct SceneRegistry {
  std::map<std::string, SceneManager::Builder> builders;
};
}  // namespace

void SceneManager::Register(const std::string& pName, Builder pBuilder) {
  Engine::Current().Get<SceneRegistry>().builders[pName] = std::move(pBuilder);
}

bool SceneManager::IsRegistered(const std::string& pName) {
  return Engine::Current().Get<SceneRegistry>().builders.count(pName) != 0;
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

void SceneManager::RunBuilder(Engine& pEngine, const std::string& pName) {
  const auto& builders = pEngine.Get<SceneRegistry>().builders;
  if (auto it = builders.find(pName); it != builders.end()) it->second();
}

}  // namespace mf
