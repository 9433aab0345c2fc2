#include "core/GameConfig.h"

#include <nlohmann/json.hpp>
#include <set>

#include "core/ArmyString.h"
#include "core/Utils.h"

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
    int64_t x = v->get<int64_t>();
    if (x < INT32_MIN || x > INT32_MAX) return Fail(pPath, "is out of the 32-bit range");
    pOut = static_cast<int32_t>(x);
    return true;
  }
};

}  // namespace

std::shared_ptr<GameConfig> GameConfig::Parse(const std::string& pText,
                                              const std::string& pFileName, std::string& pError) {
  nlohmann::json j = nlohmann::json::parse(pText, nullptr, false);
  if (j.is_discarded()) {
    pError = pFileName + ": not valid JSON";
    return nullptr;
  }
  if (!j.is_object()) {
    pError = pFileName + ": the asset must be a JSON object";
    return nullptr;
  }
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
  if (!c.Int(j, "LevelCoinBase", "LevelCoinBase", cfg->LevelCoinBase)) return done();
  if (!c.Int(j, "LevelCoinGrow", "LevelCoinGrow", cfg->LevelCoinGrow)) return done();
  if (!c.Int(j, "BlockMaxLevel", "BlockMaxLevel", cfg->BlockMaxLevel)) return done();
  if (cfg->BlockMaxLevel < 1) return fail("BlockMaxLevel", "must be at least 1");
  if (const auto* v = c.Need(j, "UnitSpeed", "UnitSpeed")) {
    if (!v->is_number() || v->get<double>() <= 0)
      return fail("UnitSpeed", "must be a number above 0");
    cfg->UnitSpeed = v->get<float>();
  } else {
    return done();
  }

  const auto* levels = c.Need(j, "LevelDataStrs", "LevelDataStrs");
  if (!levels) return done();
  if (!levels->is_array()) return fail("LevelDataStrs", "must be a list of army strings");
  for (size_t i = 0; i < levels->size(); ++i) {
    std::string path = "LevelDataStrs[" + std::to_string(i) + "]";
    const auto& e = (*levels)[i];
    if (!e.is_string()) return fail(path, "must be an army string");
    std::string why;
    if (!ArmyString::Parse(e.get<std::string>(), cfg->BlockMaxLevel, &why))
      return fail(path, "is not a valid army string: " + why);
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
  return cfg;
}
