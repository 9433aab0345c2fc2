#pragma once
// The simulator's pictures, from its summaries: the win rate and the battles needed per level
// (one line per policy), and each policy's army power against the enemy's.
#include <string>
#include <utility>
#include <vector>

#include "tools/sim/SimSummary.h"

namespace sim {

// File name and SVG text of each plot.
std::vector<std::pair<std::string, std::string>> MakePlots(const std::vector<Summary>& pRuns);

}  // namespace sim
