#include "tools/sim/SimPlots.h"

#include "tools/sim/SvgPlot.h"

namespace sim {

namespace {

const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd"};

std::string RunTitle(const Summary& pRun) {
  return pRun.player + " (" + std::to_string(pRun.seeds) + " seeds)";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> MakePlots(const std::vector<Summary>& pRuns) {
  Plot winRate{"Win rate per level", "level", "win rate", {}, 0, 1, false};
  // A wall takes hundreds of battles where a level most seeds pass takes one: a log axis shows
  // both.
  Plot needed{"Battles a seed needed to pass each level", "level", "battles (log)", {}, 0, 0, true};
  std::vector<std::pair<std::string, std::string>> plots;
  for (size_t i = 0; i < pRuns.size(); ++i) {
    const Summary& run = pRuns[i];
    const std::string colour = kColours[i % 4];
    PlotSeries rate{RunTitle(run), colour, {}, false}, battles{RunTitle(run), colour, {}, false};
    PlotSeries power{"player", "#1f77b4", {}, false}, enemy{"enemy", "#d62728", {}, true};
    for (const LevelSummary& l : run.levels) {
      rate.points.push_back({static_cast<double>(l.level), l.WinRate()});
      if (l.seedsPassed > 0)
        battles.points.push_back({static_cast<double>(l.level), l.battlesNeeded});
      power.points.push_back({static_cast<double>(l.level), l.playerPower});
      enemy.points.push_back({static_cast<double>(l.level), l.enemyPower});
    }
    winRate.series.push_back(rate);
    needed.series.push_back(battles);
    Plot powers{"Army power against the enemy's: " + RunTitle(run),
                "level",
                "battle power (log)",
                {power, enemy},
                0,
                0,
                true};
    plots.push_back({"power-" + run.player + ".svg", ToSvg(powers)});
  }
  plots.insert(plots.begin(), {"battles-needed.svg", ToSvg(needed)});
  plots.insert(plots.begin(), {"win-rate.svg", ToSvg(winRate)});
  return plots;
}

}  // namespace sim
