#include "app/GameSession.h"

#include "app/BuildInfo.h"
#include "content/Content.h"
#include "core/PlayerData.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "platform/storage/Storage.h"

namespace app {

void OpenGameSession(mf::Engine& pEngine, const GameSessionSettings& pSettings) {
  // The stores live in the engine's home, after the world: destruction hooks may still save.
  mf::Storage::Open(pEngine, pSettings.dataDir);
  // The analytics services write beside the records, one file each (analytics/*.jsonl).
  mf::AnalyticsFiles::Open(pEngine, pSettings.dataDir);
  mf::Application::SetHeadless(pSettings.headless);
  // A headless run (the autoplay, the scenarios and the simulator included) shows no frame.
  mf::Application::SetPresentation(!pSettings.headless);
  mf::Application::SetDataDir(pSettings.dataDir.string());
  mf::Application::SetBuildInfo(BuildId(), MF_VERSION);
  mf::Application::SetSystemLanguage(pSettings.lang);
}

bool StartGameSession(const GameSessionSettings& pSettings, std::string& pError) {
  content::RegisterContent();
  // Bad tuning data would make a broken game; refuse to start instead.
  std::string configError;
  if (!content::LoadConfiguration(configError, pSettings.configSets)) {
    pError = "the game configuration cannot be used: " + configError;
    return false;
  }
  if (pSettings.skipTutorial) PlayerData::Instance()->SetFinishedGuideIndex({0, 1, 2});
  mf::SceneManager::LoadScene(content::kStartupSceneName);
  return true;
}

}  // namespace app
