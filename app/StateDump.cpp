#include "app/StateDump.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "platform/engine/FloatText.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace app {

namespace {

// Every key of the dump goes through Put. A single-precision value widened to a double prints
// its binary noise ("0.019999999552965164"), so every float key, present and future, is
// written as the shortest decimal that reads back as the same float ("0.02"). Doubles (game
// time) and integers are written as they are.
class DumpWriter {
 public:
  template <class T>
  void Put(const char* pKey, const T& pValue) {
    if constexpr (std::is_same_v<T, float>)
      mJson[pKey] = mf::FloatAsShortestDouble(pValue);
    else
      mJson[pKey] = pValue;
  }
  std::string Text() const { return mJson.dump(); }

 private:
  nlohmann::ordered_json mJson;
};

}  // namespace

std::string DumpState() {
  DumpWriter d;
  const mf::TimeState& t = mf::Time::State();
  d.Put("frame", t.frameCount);
  d.Put("time", t.time);
  d.Put("realTime", t.unscaledTime);
  d.Put("scene", mf::SceneManager::ActiveSceneName());
  d.Put("sceneLoads", mf::SceneManager::LoadCount());
  const PlayerData* p = PlayerData::Instance();
  d.Put("level", p->CurrentLevel());
  d.Put("coins", p->Coin());
  d.Put("army", p->ArmyStr());
  d.Put("ownedCards", p->OwnedCardIDs());
  d.Put("humanBought", p->HumanBoughtCount());
  d.Put("monsterBought", p->MonsterBoughtCount());
  d.Put("humanPrice", p->HumanPrice());
  d.Put("monsterPrice", p->MonsterPrice());
  d.Put("sellBase", p->CurrentSellBase());
  d.Put("autoMergeCount", p->AutoMergeCount());
  d.Put("finishedGuides", p->FinishedGuideIndex());
  d.Put("loginCount", p->LoginCount());
  d.Put("registerTimestamp", p->RegisterTimestamp());
  d.Put("gameSpeed", GameManager::Exists() ? GameManager::Instance()->GameSpeed() : 1);
  d.Put("timeScale", t.timeScale);
  d.Put("fixedDeltaTime", t.fixedDeltaTime);
  return d.Text();
}

}  // namespace app
