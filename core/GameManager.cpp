/*
 * Passes each speed change on to Utils, and resets the speed and the timers before asking for the
 * scene.
 */
#include "core/GameManager.h"

#include "core/TimerManager.h"
#include "core/Utils.h"
#include "platform/engine/SceneManager.h"

void GameManager::SetGameSpeed(int pSpeed) {
  mGameSpeed = pSpeed;
  Utils::SetGameSpeed(static_cast<float>(pSpeed));
}

void GameManager::LoadGame() {
  mGameSpeed = 1;
  Utils::SetGameSpeed(1);
  TimerManager::Instance()->ClearAll();
  mf::SceneManager::LoadScene(kGameSceneName);
}
