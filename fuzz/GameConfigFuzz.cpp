// The game configuration is checked once at start-up and trusted from then on, so whatever the
// checker lets through must be data the game can run on. What must hold:
//  - a refusal names the file; an acceptance leaves no message;
//  - an accepted configuration keeps every promise of its checker, read from the values the
//    game will use (the float UnitSpeed, not the JSON number it came from): BlockMaxLevel >= 1,
//    UnitSpeed within GameConfig's bounds (15 to 300), every level layout a legal army
//    string, every card with GroupNum >= 1, MaxHp >= GroupNum, Damage >= 0, a unique ID, and a
//    card for every type and level; every enemy of levels 1 to 3 (designed or drawn at random)
//    keeps at least one hit point after the 0.8 factor;
//  - an accepted configuration, written out again as JSON, is accepted again with the same
//    values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/ArmyString.h"
#include "core/GameConfig.h"
#include "core/Utils.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberFeatures.h"

namespace {

const std::string kFileName = "Config/GameConfig.json";

nlohmann::json Write(const GameConfig& pConfig) {
  nlohmann::json cards = nlohmann::json::array();
  for (const CardData& c : pConfig.CardList)
    cards.push_back(
        {{"CardID", c.CardID}, {"GroupNum", c.GroupNum}, {"MaxHp", c.MaxHp}, {"Damage", c.Damage}});
  return {{"IsDebug", pConfig.IsDebug},
          {"LevelCoinBase", pConfig.LevelCoinBase},
          {"LevelCoinGrow", pConfig.LevelCoinGrow},
          {"BlockMaxLevel", pConfig.BlockMaxLevel},
          {"UnitSpeed", static_cast<double>(pConfig.UnitSpeed)},
          {"LevelDataStrs", pConfig.LevelDataStrs},
          {"CardList", cards}};
}

void CheckPromises(const GameConfig& c, const std::string& pText) {
  const std::string what = "accepted: " + pText.substr(0, 400);
  MF_FUZZ_CHECK(c.BlockMaxLevel >= 1, what);
  MF_FUZZ_CHECK(
      c.UnitSpeed >= GameConfig::kMinUnitSpeed && c.UnitSpeed <= GameConfig::kMaxUnitSpeed,
      "UnitSpeed is " + std::to_string(c.UnitSpeed) + "; " + what);
  for (const std::string& layout : c.LevelDataStrs) {
    std::string why;
    MF_FUZZ_CHECK(ArmyString::Parse(layout, c.BlockMaxLevel, &why).has_value(),
                  "layout \"" + layout + "\": " + why);
  }
  std::set<std::string> ids;
  for (const CardData& card : c.CardList) {
    MF_FUZZ_CHECK(card.GroupNum >= 1 && card.MaxHp >= card.GroupNum && card.Damage >= 0,
                  "card " + card.CardID + "; " + what);
    MF_FUZZ_CHECK(ids.insert(card.CardID).second, "card " + card.CardID + " twice; " + what);
    const CardData* found = c.GetCardData(card.CardID);
    MF_FUZZ_CHECK(found == &card, "GetCardData(" + card.CardID + ") finds another card");
  }
  // Parse already stopped at the first missing card, so this loop is bounded by the cards.
  for (BlockType t : {BlockType::Monster, BlockType::Human})
    for (int level = 1; level <= c.BlockMaxLevel; ++level)
      MF_FUZZ_CHECK(c.GetCardData(Utils::GetCardID(t, level)) != nullptr,
                    "no card " + Utils::GetCardID(t, level) + "; " + what);
  auto keepsAHitPoint = [&](BlockType pType, int pLevel) {
    const CardData* card = c.GetCardData(Utils::GetCardID(pType, pLevel));
    MF_FUZZ_CHECK(
        !card || Utils::EasyEnemyValue(card->MaxHp / card->GroupNum) >= 1,
        "easy enemy " + Utils::GetCardID(pType, pLevel) + " without a hit point; " + what);
  };
  for (int level = 1; level <= Utils::kEasyEnemyLastLevel; ++level) {
    if (c.LevelDataStrs.size() >= static_cast<size_t>(level)) {
      const auto army = ArmyString::Parse(c.LevelDataStrs[level - 1], c.BlockMaxLevel);
      for (const ArmyEntry& e : army.value_or(std::vector<ArmyEntry>{}))
        keepsAHitPoint(e.type, e.level);
    } else {
      for (int l = 6; l <= 10; ++l) keepsAHitPoint(BlockType::Monster, l);
      for (int l = 7; l <= 10; ++l) keepsAHitPoint(BlockType::Human, l);
    }
  }
}

bool SameValues(const GameConfig& a, const GameConfig& b) {
  if (a.IsDebug != b.IsDebug || a.LevelCoinBase != b.LevelCoinBase ||
      a.LevelCoinGrow != b.LevelCoinGrow || a.BlockMaxLevel != b.BlockMaxLevel ||
      a.UnitSpeed != b.UnitSpeed || a.LevelDataStrs != b.LevelDataStrs ||
      a.CardList.size() != b.CardList.size())
    return false;
  for (size_t i = 0; i < a.CardList.size(); ++i) {
    const CardData& x = a.CardList[i];
    const CardData& y = b.CardList[i];
    if (x.CardID != y.CardID || x.GroupNum != y.GroupNum || x.MaxHp != y.MaxHp ||
        x.Damage != y.Damage)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mf::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string text(reinterpret_cast<const char*>(pData), pSize);
  mf::fuzz::CountNumbers(text);
  std::string error;
  auto config = GameConfig::Parse(text, kFileName, error);
  if (!config) {
    MF_FUZZ_CHECK(error.rfind(kFileName, 0) == 0, "the refusal does not name the file: " + error);
    return 0;
  }
  MF_FUZZ_CHECK(error.empty(), "accepted with a message: " + error);
  CheckPromises(*config, text);

  const std::string written = Write(*config).dump();
  std::string again;
  auto reread = GameConfig::Parse(written, kFileName, again);
  MF_FUZZ_CHECK(reread != nullptr, "its own values are refused: " + again + "; " + written);
  MF_FUZZ_CHECK(SameValues(*config, *reread), "read back differently: " + written);
  return 0;
}
