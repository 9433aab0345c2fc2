#ifdef MF_HAVE_DESKTOP
#include "app/DesktopConsole.h"

#include <imgui.h>

#include "core/PlayerData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace app {

void DrawDesktopConsole() {
  const mf::TimeState& t = mf::Time::State();
  ImGui::Text("frame %lld  scene %s", static_cast<long long>(t.frameCount),
              mf::SceneManager::ActiveSceneName().c_str());
  ImGui::Text("time scale %.2f  fixed step %.3f s", t.timeScale, t.fixedDeltaTime);
  ImGui::Text("level %d  coins %d", PlayerData::Instance()->CurrentLevel(),
              PlayerData::Instance()->Coin());
  ImGui::TextWrapped("army %s", PlayerData::Instance()->ArmyStr().c_str());
}

}  // namespace app
#endif
