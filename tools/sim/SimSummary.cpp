#include "tools/sim/SimSummary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

namespace sim {

Summary Summarize(const std::string& pPlayer, std::vector<SimRecord> pRecords,
                  double pWallThreshold, int pStuckBattles) {
  std::sort(pRecords.begin(), pRecords.end(), [](const SimRecord& a, const SimRecord& b) {
    return a.seed != b.seed ? a.seed < b.seed : a.index < b.index;
  });
  Summary s;
  s.player = pPlayer;
  s.wallThreshold = pWallThreshold;
  s.stuckBattles = pStuckBattles;
  struct Acc {
    LevelSummary sum;
    double coins = 0, power = 0, enemy = 0;
    int passedBattles = 0;
  };
  std::map<int, Acc> byLevel;
  // Battles each seed played at each level, and whether it passed.
  std::map<std::pair<uint64_t, int>, std::pair<int, bool>> perSeed;
  std::map<uint64_t, std::optional<int>> stuck;
  for (const SimRecord& r : pRecords) {
    const app::LevelRecord& l = r.level;
    Acc& a = byLevel[l.level];
    a.sum.level = l.level;
    ++a.sum.battles;
    a.sum.wins += l.win ? 1 : 0;
    a.coins += static_cast<double>(l.coinsBefore);
    a.power += l.playerPower;
    a.enemy += l.enemyPower;
    auto& [battles, passed] = perSeed[{r.seed, l.level}];
    if (passed) continue;
    ++battles;
    passed = l.win;
    auto& first = stuck[r.seed];
    if (!passed && battles >= pStuckBattles && !first) first = l.level;
  }
  for (const auto& [key, seedLevel] : perSeed) {
    Acc& a = byLevel[key.second];
    ++a.sum.seedsReached;
    if (seedLevel.second) {
      ++a.sum.seedsPassed;
      a.passedBattles += seedLevel.first;
    }
  }
  for (auto& [level, a] : byLevel) {
    LevelSummary l = a.sum;
    l.coinsBefore = a.coins / l.battles;
    l.playerPower = a.power / l.battles;
    l.enemyPower = a.enemy / l.battles;
    l.battlesNeeded = l.seedsPassed > 0 ? static_cast<double>(a.passedBattles) / l.seedsPassed : 0;
    if (l.WinRate() < pWallThreshold) s.walls.lowWinRate.push_back(level);
    s.levels.push_back(l);
  }
  s.seeds = static_cast<int>(stuck.size());
  for (const auto& [seed, level] : stuck) {
    s.walls.stuckAt.push_back({seed, level});
    if (level && (!s.walls.firstStuck || *level < *s.walls.firstStuck)) s.walls.firstStuck = level;
  }
  return s;
}

std::string ToJson(const Summary& pSummary) {
  nlohmann::ordered_json doc;
  doc["player"] = pSummary.player;
  doc["seeds"] = pSummary.seeds;
  doc["wallThreshold"] = pSummary.wallThreshold;
  doc["stuckBattles"] = pSummary.stuckBattles;
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelSummary& l : pSummary.levels) {
    nlohmann::ordered_json row;
    row["level"] = l.level;
    row["battles"] = l.battles;
    row["wins"] = l.wins;
    row["winRate"] = l.WinRate();
    row["seedsReached"] = l.seedsReached;
    row["seedsPassed"] = l.seedsPassed;
    row["battlesNeeded"] = l.battlesNeeded;
    row["coinsBefore"] = l.coinsBefore;
    row["playerPower"] = l.playerPower;
    row["enemyPower"] = l.enemyPower;
    levels.push_back(row);
  }
  doc["levels"] = levels;
  nlohmann::ordered_json walls;
  walls["lowWinRate"] = pSummary.walls.lowWinRate;
  walls["firstStuck"] =
      pSummary.walls.firstStuck ? nlohmann::ordered_json(*pSummary.walls.firstStuck) : nullptr;
  nlohmann::ordered_json stuck = nlohmann::ordered_json::array();
  for (const auto& [seed, level] : pSummary.walls.stuckAt)
    stuck.push_back({{"seed", seed}, {"level", level ? nlohmann::ordered_json(*level) : nullptr}});
  walls["stuckAt"] = stuck;
  doc["walls"] = walls;
  return doc.dump(1);
}

std::optional<Summary> SummaryFromJson(const std::string& pText, std::string& pError) {
  const nlohmann::json doc = nlohmann::json::parse(pText, nullptr, false);
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    pError = "not a simulator's summary (no \"levels\" list)";
    return std::nullopt;
  }
  try {
    Summary s;
    s.player = doc.value("player", std::string());
    s.seeds = doc.value("seeds", 0);
    s.wallThreshold = doc.value("wallThreshold", 0.5);
    s.stuckBattles = doc.value("stuckBattles", 10);
    for (const nlohmann::json& row : doc["levels"]) {
      LevelSummary l;
      l.level = row.at("level").get<int>();
      l.battles = row.at("battles").get<int>();
      l.wins = row.at("wins").get<int>();
      l.seedsReached = row.at("seedsReached").get<int>();
      l.seedsPassed = row.at("seedsPassed").get<int>();
      l.battlesNeeded = row.at("battlesNeeded").get<double>();
      l.coinsBefore = row.at("coinsBefore").get<double>();
      l.playerPower = row.at("playerPower").get<double>();
      l.enemyPower = row.at("enemyPower").get<double>();
      s.levels.push_back(l);
    }
    return s;
  } catch (const nlohmann::json::exception& e) {
    pError = std::string("a level row is damaged: ") + e.what();
    return std::nullopt;
  }
}

namespace {

std::string Levels(const std::vector<int>& pLevels) {
  if (pLevels.empty()) return "none";
  std::string s;
  for (int l : pLevels) s += (s.empty() ? "" : " ") + std::to_string(l);
  return s;
}

double Ratio(double pA, double pB) { return pB > 0 ? pA / pB : 0; }

}  // namespace

void PrintSummary(const Summary& pSummary, std::ostream& pOut) {
  char row[200];
  pOut << "player " << pSummary.player << ", " << pSummary.seeds << " seeds\n";
  pOut << "level  battles  win rate  passed  needed       coins      power  power/enemy\n";
  for (const LevelSummary& l : pSummary.levels) {
    std::snprintf(row, sizeof row, "%5d  %7d  %8.2f  %3d/%-3d %6.2f  %10.0f  %9.0f  %11.2f\n",
                  l.level, l.battles, l.WinRate(), l.seedsPassed, l.seedsReached, l.battlesNeeded,
                  l.coinsBefore, l.playerPower, Ratio(l.playerPower, l.enemyPower));
    pOut << row;
  }
  std::snprintf(row, sizeof row, "%.2f", pSummary.wallThreshold);
  pOut << "walls of " << pSummary.player << ": win rate below " << row << " at levels "
       << Levels(pSummary.walls.lowWinRate) << "\n";
  pOut << "walls of " << pSummary.player << ": first level never passed in "
       << pSummary.stuckBattles << " battles: "
       << (pSummary.walls.firstStuck ? std::to_string(*pSummary.walls.firstStuck) : "none");
  std::string seeds;
  for (const auto& [seed, level] : pSummary.walls.stuckAt)
    if (level)
      seeds += (seeds.empty() ? "" : ", ") + std::string("seed ") + std::to_string(seed) + " at " +
               std::to_string(*level);
  if (!seeds.empty()) pOut << " (" << seeds << ")";
  pOut << "\n";
}

void PrintComparison(const Summary& pA, const Summary& pB, std::ostream& pOut) {
  std::map<int, const LevelSummary*> a, b;
  for (const LevelSummary& l : pA.levels) a[l.level] = &l;
  for (const LevelSummary& l : pB.levels) b[l.level] = &l;
  std::map<int, bool> levels;
  for (const auto& [l, _] : a) levels[l] = true;
  for (const auto& [l, _] : b) levels[l] = true;
  pOut << "level   win rate A -> B   needed A -> B   power/enemy A -> B\n";
  char row[200];
  for (const auto& [level, _] : levels) {
    const LevelSummary* x = a.count(level) ? a[level] : nullptr;
    const LevelSummary* y = b.count(level) ? b[level] : nullptr;
    auto winRate = [](const LevelSummary* l) { return l ? l->WinRate() : -1.0; };
    auto needed = [](const LevelSummary* l) { return l ? l->battlesNeeded : -1.0; };
    auto ratio = [](const LevelSummary* l) {
      return l ? Ratio(l->playerPower, l->enemyPower) : -1.0;
    };
    // A level only one run reached shows "-" for the other.
    auto cell = [](double v, const char* fmt) {
      char c[32];
      if (v < 0) return std::string("   -");
      std::snprintf(c, sizeof c, fmt, v);
      return std::string(c);
    };
    const double dw = (x && y) ? y->WinRate() - x->WinRate() : 0;
    std::snprintf(row, sizeof row, "%5d   %s -> %s   %s -> %s   %s -> %s%s\n", level,
                  cell(winRate(x), "%4.2f").c_str(), cell(winRate(y), "%4.2f").c_str(),
                  cell(needed(x), "%5.2f").c_str(), cell(needed(y), "%5.2f").c_str(),
                  cell(ratio(x), "%6.2f").c_str(), cell(ratio(y), "%6.2f").c_str(),
                  dw >= 0.1 ? "   easier" : (dw <= -0.1 ? "   harder" : ""));
    pOut << row;
  }
}

}  // namespace sim
