#include "tools/sim/SimRecord.h"

#include <nlohmann/json.hpp>

namespace sim {

std::string ToJsonLine(const SimRecord& pRecord) {
  const app::LevelRecord& l = pRecord.level;
  nlohmann::ordered_json line;
  line["seed"] = pRecord.seed;
  line["level"] = l.level;
  line["player"] = pRecord.player;
  line["win"] = l.win;
  line["battleSeconds"] = l.battleSeconds;
  line["coinsBefore"] = l.coinsBefore;
  line["coinsAfter"] = l.coinsAfter;
  line["playerPower"] = l.playerPower;
  line["enemyPower"] = l.enemyPower;
  line["bought"] = l.bought;
  line["merged"] = l.merged;
  line["sold"] = l.sold;
  line["adsWatched"] = l.adsWatched;
  return line.dump();
}

}  // namespace sim
