#pragma once
// One level played by the simulator: the player model's record with the seed and the policy
// that played it, as one JSON line.
#include <cstdint>
#include <string>

#include "app/Autoplayer.h"

namespace sim {

struct SimRecord {
  uint64_t seed = 0;
  std::string player;
  int index = 0;  // the level's place in its seed's run, from 0
  app::LevelRecord level;
};

// The line's keys: seed, level, player, win, battleSeconds, coinsBefore, coinsAfter,
// playerPower, enemyPower, bought, merged, sold, adsWatched. No wall time: the same seeds give
// the same lines on any machine and any number of threads.
std::string ToJsonLine(const SimRecord& pRecord);

}  // namespace sim
