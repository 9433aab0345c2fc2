#pragma once
// The game's tuning, authored in the asset "Config/GameConfig": cards, level layouts, the
// highest unit level, unit speed and the debug switch.
#include <memory>
#include <string>
#include <vector>

#include "core/CardData.h"
#include "core/base/ConfigBase.h"

class GameConfig : public ConfigBase<GameConfig> {
 public:
  bool IsDebug = false;
  int32_t LevelCoinBase = 0;
  int32_t LevelCoinGrow = 0;
  int32_t BlockMaxLevel = 10;
  float UnitSpeed = 1.0f;

  // The speeds a battle can use (see the checker): below, a melee army crosses the field in
  // minutes; above, a soldier at game speed 2 moves more than the narrowest soldier's width in
  // one physics step, and soldiers run through each other instead of meeting.
  static constexpr float kMinUnitSpeed = 15.0f;
  static constexpr float kMaxUnitSpeed = 300.0f;
  std::vector<std::string> LevelDataStrs;
  std::vector<CardData> CardList;

  // The first card with exactly this ID, or null.
  const CardData* GetCardData(const std::string& pCardID) const;

  // Reads and checks an asset's text. On any fault returns null and says, in pError, which
  // file and which field is wrong.
  static std::shared_ptr<GameConfig> Parse(const std::string& pText, const std::string& pFileName,
                                           std::string& pError);
};
