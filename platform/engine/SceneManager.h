#pragma once
// Scenes by name, registered with the current engine. A scene is a builder that creates its
// objects; loading one happens at the end of the frame: every object not kept across loads is
// destroyed (hooks run, again while they leave new unkept objects behind), then the builder runs.
#include <functional>
#include <map>
#include <string>

namespace mf {

class Engine;

struct SceneManager {
  using Builder = std::function<void()>;
  static void Register(const std::string& pName, Builder pBuilder);
  static bool IsRegistered(const std::string& pName);
  // Asks for a load at the end of this frame; false (and an error line) for an unknown name.
  // A second request in the same frame replaces the first.
  static bool LoadScene(const std::string& pName);
  static const std::string& ActiveSceneName();
  // Scene loads completed since the engine started.
  static int LoadCount();

  // The engine's end of a frame: runs pName's builder, if one is registered with pEngine.
  static void RunBuilder(Engine& pEngine, const std::string& pName);
};

}  // namespace mf
