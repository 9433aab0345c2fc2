#pragma once
// What a simulation's levels add up to, per level: the win rate, the battles a seed needed to
// pass it, the coins, the army's power against the enemy's; and the walls, where a policy gets
// stuck. Two summaries compare level by level.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/SimRecord.h"

namespace sim {

struct LevelSummary {
  int level = 0;
  int battles = 0;  // played at this level, over all seeds
  int wins = 0;
  int seedsReached = 0, seedsPassed = 0;
  // Mean battles a seed that passed the level played at it (the win included).
  double battlesNeeded = 0;
  double coinsBefore = 0, playerPower = 0, enemyPower = 0;  // means over the battles
  double WinRate() const { return battles > 0 ? static_cast<double>(wins) / battles : 0; }
};

struct Walls {
  // Levels whose win rate is below the threshold.
  std::vector<int> lowWinRate;
  // Per seed, the first level it played pStuckBattles times without a win (none: never).
  std::vector<std::pair<uint64_t, std::optional<int>>> stuckAt;
  // The lowest of those: the first level the policy never passed in that many battles.
  std::optional<int> firstStuck;
};

struct Summary {
  std::string player;
  int seeds = 0;
  std::vector<LevelSummary> levels;  // by level, ascending
  Walls walls;
  double wallThreshold = 0.5;
  int stuckBattles = 10;
};

// pRecords: one policy's levels, any order.
Summary Summarize(const std::string& pPlayer, std::vector<SimRecord> pRecords,
                  double pWallThreshold, int pStuckBattles);

std::string ToJson(const Summary& pSummary);
// A summary written by ToJson; none, with the reason, when the text is not one.
std::optional<Summary> SummaryFromJson(const std::string& pText, std::string& pError);

// A table a person reads: one row per level, then the walls.
void PrintSummary(const Summary& pSummary, std::ostream& pOut);
// Level by level, the second run against the first (win rate, battles needed, power ratio).
void PrintComparison(const Summary& pA, const Summary& pB, std::ostream& pOut);

}  // namespace sim
