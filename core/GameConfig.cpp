#include "core/GameConfig.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "core/ArmyString.h"
#include "core/Utils.h"
#include "core/base/AssetJson.h"
#include "platform/engine/FloatText.h"

const CardData* GameConfig::GetCardData(const std::string& pCardID) const {
  for (const CardData& c : CardList)
    if (c.CardID == pCardID) return &c;
  return nullptr;
}

namespace {

struct Checker {
  const std::string& file;
  std::string error;

  bool Fail(const std::string& pField, const std::string& pWhy) {
    if (error.empty()) error = file + ": field " + pField + " " + pWhy;
    return false;
  }
  const nlohmann::json* Need(const nlohmann::json& pObj, const char* pName,
                             const std::string& pPath) {
    auto it = pObj.find(pName);
    if (it == pObj.end()) {
      Fail(pPath, "is missing");
      return nullptr;
    }
    return &*it;
  }
  bool Int(const nlohmann::json& pObj, const char* pName, const std::string& pPath, int32_t& pOut) {
    const auto* v = Need(pObj, pName, pPath);
    if (!v) return false;
    if (!v->is_number_integer()) return Fail(pPath, "must be an integer");
    // The reader keeps every non-negative integer unsigned; read as signed, one past
    // INT64_MAX would wrap to a small negative number and pass.
    if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                : (v->get<int64_t>() < INT32_MIN || v->get<int64_t>() > INT32_MAX))
      return Fail(pPath, "is out of the 32-bit range");
    pOut = static_cast<int32_t>(v->get<int64_t>());
    return true;
  }
  bool NonNegativeInt(const nlohmann::json& pObj, const char* pName, const std::string& pPath,
                      int32_t& pOut) {
    if (!Int(pObj, pName, pPath, pOut)) return false;
    return pOut >= 0 || Fail(pPath, "must not be negative");
  }
  // Every float field is read through here. A number the float cannot hold is refused rather
  // than becoming infinity, or 0 (which a check for "above 0" on the authored number misses).
  bool Float(const nlohmann::json& pObj, const char* pName, const std::string& pPath, float& pOut) {
    const auto* v = Need(pObj, pName, pPath);
    if (!v) return false;
    if (!v->is_number()) return Fail(pPath, "must be a number");
    const double x = v->get<double>();
    // Checked before the conversion: converting a double beyond the float range is undefined.
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max())
      return Fail(pPath, "is too large for a float");
    const float f = static_cast<float>(x);
    if (x != 0 && f == 0) return Fail(pPath, "is too close to 0 for a float (it would read as 0)");
    pOut = f;
    return true;
  }
  // A float of the battle's scale (a speed, a distance, a time): read as above, then held to
  // what a battle can use, [pMin, pMax], as the float the game uses.
  bool BoundedFloat(const nlohmann::json& pObj, const char* pName, const std::string& pPath,
                    float pMin, float pMax, float& pOut) {
    if (!Float(pObj, pName, pPath, pOut)) return false;
    if (pOut >= pMin && pOut <= pMax) return true;
    return Fail(pPath, "must be from " + mf::FloatToShortestText(pMin) + " to " +
                           mf::FloatToShortestText(pMax) + ", not " +
                           mf::FloatToShortestText(pOut));
  }
};

}  // namespace

std::shared_ptr<GameConfig> GameConfig::Parse(const std::string& pText,
                                              const std::string& pFileName, std::string& pError) {
  nlohmann::json j;
  if (!ReadAssetJson(pText, pFileName, j, pError)) return nullptr;
  Checker c{pFileName, {}};
  auto cfg = std::make_shared<GameConfig>();
  // For a fault the checker has already recorded, and for a new one.
  auto done = [&]() -> std::shared_ptr<GameConfig> {
    pError = c.error;
    return nullptr;
  };
  auto fail = [&](const std::string& pField, const std::string& pWhy) {
    c.Fail(pField, pWhy);
    return done();
  };

  if (const auto* v = c.Need(j, "IsDebug", "IsDebug")) {
    if (!v->is_boolean()) return fail("IsDebug", "must be true or false");
    cfg->IsDebug = v->get<bool>();
  } else {
    return done();
  }
  // Coin tuning that shrinks or pays negative amounts is never what was meant.
  if (!c.NonNegativeInt(j, "LevelCoinBase", "LevelCoinBase", cfg->LevelCoinBase)) return done();
  if (!c.NonNegativeInt(j, "LevelCoinGrow", "LevelCoinGrow", cfg->LevelCoinGrow)) return done();
  if (!c.Int(j, "BlockMaxLevel", "BlockMaxLevel", cfg->BlockMaxLevel)) return done();
  if (cfg->BlockMaxLevel < 1) return fail("BlockMaxLevel", "must be at least 1");
  // The speed every soldier runs at: a battle with a speed far off its scale never ends.
  if (!c.BoundedFloat(j, "UnitSpeed", "UnitSpeed", kMinUnitSpeed, kMaxUnitSpeed, cfg->UnitSpeed))
    return done();

  const auto* levels = c.Need(j, "LevelDataStrs", "LevelDataStrs");
  if (!levels) return done();
  if (!levels->is_array()) return fail("LevelDataStrs", "must be a list of army strings");
  if (levels->empty()) return fail("LevelDataStrs", "must list at least one level");
  for (size_t i = 0; i < levels->size(); ++i) {
    std::string path = "LevelDataStrs[" + std::to_string(i) + "]";
    const auto& e = (*levels)[i];
    if (!e.is_string()) return fail(path, "must be an army string");
    std::string why;
    auto army = ArmyString::Parse(e.get<std::string>(), cfg->BlockMaxLevel, &why);
    if (!army) return fail(path, "is not a valid army string: " + why);
    // An enemy with no units would hand the level over without a fight.
    if (army->empty()) return fail(path, "must place at least one unit");
    cfg->LevelDataStrs.push_back(e.get<std::string>());
  }

  const auto* cards = c.Need(j, "CardList", "CardList");
  if (!cards) return done();
  if (!cards->is_array()) return fail("CardList", "must be a list of cards");
  std::set<std::string> ids;
  for (size_t i = 0; i < cards->size(); ++i) {
    std::string path = "CardList[" + std::to_string(i) + "]";
    const auto& e = (*cards)[i];
    if (!e.is_object()) return fail(path, "must be an object");
    CardData card;
    const auto* id = c.Need(e, "CardID", path + ".CardID");
    if (!id) return done();
    if (!id->is_string()) return fail(path + ".CardID", "must be a text");
    card.CardID = id->get<std::string>();
    path = "CardList[" + std::to_string(i) + "] (" + card.CardID + ")";
    if (!c.Int(e, "GroupNum", path + ".GroupNum", card.GroupNum)) return done();
    if (!c.Int(e, "MaxHp", path + ".MaxHp", card.MaxHp)) return done();
    if (!c.Int(e, "Damage", path + ".Damage", card.Damage)) return done();
    // Every soldier needs at least one hit point, or its group could never be cleared.
    if (card.GroupNum < 1) return fail(path + ".GroupNum", "must be at least 1");
    if (card.MaxHp < card.GroupNum)
      return fail(path + ".MaxHp",
                  "must be at least GroupNum (" + std::to_string(card.GroupNum) + ")");
    if (card.Damage < 0) return fail(path + ".Damage", "must not be negative");
    if (!ids.insert(card.CardID).second) return fail(path + ".CardID", "is listed twice");
    cfg->CardList.push_back(card);
  }
  // Every unit that can stand on a board needs its card.
  for (BlockType t : {BlockType::Monster, BlockType::Human})
    for (int level = 1; level <= cfg->BlockMaxLevel; ++level) {
      std::string id = Utils::GetCardID(t, level);
      if (!ids.count(id)) return fail("CardList", "has no card " + id);
    }
  // The enemies of the first levels fight with 0.8 of their share; a share that this leaves
  // without a hit point makes a soldier that is dead from the start, is never activated and
  // keeps its group from ever being cleared, so the level could never end.
  auto tooWeak = [&](BlockType pType, int pLevel) -> const CardData* {
    const CardData* card = cfg->GetCardData(Utils::GetCardID(pType, pLevel));
    return card && Utils::EasyEnemyValue(card->MaxHp / card->GroupNum) < 1 ? card : nullptr;
  };
  auto refuse = [&](const CardData& pCard, const std::string& pWhere) {
    size_t index = 0;
    while (cfg->CardList[index].CardID != pCard.CardID) ++index;
    const int share = pCard.MaxHp / pCard.GroupNum;
    return fail("CardList[" + std::to_string(index) + "] (" + pCard.CardID + ").MaxHp",
                "gives each of its " + std::to_string(pCard.GroupNum) + " soldiers " +
                    std::to_string(share) + " hit point" + (share == 1 ? "" : "s") +
                    ", which the 0.8 factor of the enemies of levels 1 to " +
                    std::to_string(Utils::kEasyEnemyLastLevel) + " makes 0 (" + pWhere + ")");
  };
  for (int level = 1; level <= Utils::kEasyEnemyLastLevel; ++level) {
    const std::string where = "level " + std::to_string(level);
    if (cfg->LevelDataStrs.size() >= static_cast<size_t>(level)) {
      const std::string path = "LevelDataStrs[" + std::to_string(level - 1) + "]";
      // Read above already, so it parses.
      const auto army = ArmyString::Parse(cfg->LevelDataStrs[level - 1], cfg->BlockMaxLevel);
      for (const ArmyEntry& e : army.value_or(std::vector<ArmyEntry>{}))
        if (const CardData* card = tooWeak(e.type, e.level))
          return refuse(*card,
                        where + ", " + path + " places it on slot " + std::to_string(e.slot));
      continue;
    }
    // Past the designed levels the enemy is drawn at random: monsters of levels 6 to 10,
    // either kind of 7 to 9, humans of 7 to 10, whatever BlockMaxLevel says. Every card of
    // those that the list has is checked.
    for (int l = 6; l <= 10; ++l)
      if (const CardData* card = tooWeak(BlockType::Monster, l))
        return refuse(*card, where + ", whose random army can draw it");
    for (int l = 7; l <= 10; ++l)
      if (const CardData* card = tooWeak(BlockType::Human, l))
        return refuse(*card, where + ", whose random army can draw it");
  }
  return cfg;
}
