#include "app/StateDump.h"

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace app {

std::string DumpState() {
  nlohmann::ordered_json j;
  const mf::TimeState& t = mf::Time::State();
  j["frame"] = t.frameCount;
  j["time"] = t.time;
  j["realTime"] = t.unscaledTime;
  j["scene"] = mf::SceneManager::ActiveSceneName();
  j["sceneLoads"] = mf::SceneManager::LoadCount();
  const PlayerData* p = PlayerData::Instance();
  j["level"] = p->CurrentLevel();
  j["coins"] = p->Coin();
  j["army"] = p->ArmyStr();
  j["ownedCards"] = p->OwnedCardIDs();
  j["humanBought"] = p->HumanBoughtCount();
  j["monsterBought"] = p->MonsterBoughtCount();
  j["humanPrice"] = p->HumanPrice();
  j["monsterPrice"] = p->MonsterPrice();
  j["sellBase"] = p->CurrentSellBase();
  j["autoMergeCount"] = p->AutoMergeCount();
  j["finishedGuides"] = p->FinishedGuideIndex();
  j["loginCount"] = p->LoginCount();
  j["registerTimestamp"] = p->RegisterTimestamp();
  j["gameSpeed"] = GameManager::Exists() ? GameManager::Instance()->GameSpeed() : 1;
  j["timeScale"] = t.timeScale;
  j["fixedDeltaTime"] = t.fixedDeltaTime;
  return j.dump();
}

}  // namespace app
