#pragma once
// How a run of the game starts on an engine: the stores and the analytics files in a data
// directory, the application's state, the content, the checked configuration and the start-up
// scene. The game's executable and the simulator start their engines through here.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mf {
class Engine;
}

namespace app {

struct GameSessionSettings {
  std::filesystem::path dataDir;
  bool headless = true;
  std::string lang = "en";
  bool skipTutorial = false;
  // Configuration fields replaced before the check (name and JSON value, see
  // content::LoadConfiguration).
  std::vector<std::pair<std::string, std::string>> configSets;
};

// Opens pEngine's stores and analytics files in pSettings.dataDir and sets the application's
// state (headless, presentation, data directory, build, language).
void OpenGameSession(mf::Engine& pEngine, const GameSessionSettings& pSettings);

// Registers the content, reads and checks the configuration, and loads the start-up scene on
// the current engine: false, with the reason in pError, when the configuration cannot be used.
bool StartGameSession(const GameSessionSettings& pSettings, std::string& pError);

}  // namespace app
