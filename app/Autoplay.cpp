#include "app/Autoplay.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "core/PlayerData.h"
#include "platform/engine/Application.h"

namespace app {

int RunAutoplay(mf::FrameRunner& pBackend, int pLevels, const PlayerSettings& pSettings,
                std::ostream& pOut, std::ostream& pErr) {
  Autoplayer player(pBackend, pSettings, pErr);
  for (int i = 0; i < pLevels; ++i) {
    // Wall time is measured here, outside the game, for this printed line only.
    const auto wallStart = std::chrono::steady_clock::now();
    LevelRecord record;
    std::string e = player.PlayLevel(record);
    // Asked to stop (Ctrl-C, kill, or the game itself): the level cut short is no failure, and
    // the run ends as a script's does, with the code it was given and the saves as they stand.
    if (mf::Application::QuitRequested() && !e.empty()) break;
    if (!e.empty()) {
      pErr << "mergefront: autoplay: level " << PlayerData::Instance()->CurrentLevel() << ": " << e
           << std::endl;
      return 1;
    }
    nlohmann::ordered_json line;
    line["level"] = record.level;
    line["win"] = record.win;
    line["coins"] = record.coinsAfter;
    line["army"] = record.army;
    line["battleSeconds"] = record.battleSeconds;
    line["player"] = PlayerPolicyName(pSettings.policy);
    line["bought"] = record.bought;
    line["merged"] = record.merged;
    line["sold"] = record.sold;
    line["adsWatched"] = record.adsWatched;
    line["wallMs"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - wallStart)
                         .count();
    pOut << line.dump() << std::endl;
    if (mf::Application::QuitRequested()) break;
  }
  return mf::Application::QuitRequested() ? mf::Application::ExitCode() : 0;
}

}  // namespace app
