// The simulator's sums: win rates, battles needed and the walls, from a handful of levels.
#include "tools/sim/SimSummary.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/sim/SvgPlot.h"

namespace {

sim::SimRecord Played(uint64_t pSeed, int pIndex, int pLevel, bool pWin, int pPower = 10,
                      int pEnemy = 20) {
  sim::SimRecord r;
  r.seed = pSeed;
  r.player = "sensible";
  r.index = pIndex;
  r.level.level = pLevel;
  r.level.win = pWin;
  r.level.playerPower = pPower;
  r.level.enemyPower = pEnemy;
  return r;
}

// Seed 1 passes level 1 at once and level 2 at its third battle; seed 2 passes level 1 at its
// second battle and then loses level 2 three times: stuck there, with --stuck 3.
TEST(SimSummaryTest, WinRatesBattlesNeededAndWallsAddUpPerLevel) {
  std::vector<sim::SimRecord> records = {
      Played(2, 4, 2, false), Played(1, 0, 1, true),  Played(1, 1, 2, false),
      Played(1, 2, 2, false), Played(1, 3, 2, true),  Played(2, 0, 1, false),
      Played(2, 1, 1, true),  Played(2, 2, 2, false), Played(2, 3, 2, false, 30, 20),
  };
  const sim::Summary s = sim::Summarize("sensible", records, 0.5, 3);
  ASSERT_EQ(s.levels.size(), 2u);
  EXPECT_EQ(s.seeds, 2);
  const sim::LevelSummary& one = s.levels[0];
  EXPECT_EQ(one.battles, 3);
  EXPECT_EQ(one.wins, 2);
  EXPECT_EQ(one.seedsPassed, 2);
  EXPECT_DOUBLE_EQ(one.battlesNeeded, 1.5);
  const sim::LevelSummary& two = s.levels[1];
  EXPECT_EQ(two.battles, 6);
  EXPECT_EQ(two.wins, 1);
  EXPECT_EQ(two.seedsReached, 2);
  EXPECT_EQ(two.seedsPassed, 1);
  EXPECT_DOUBLE_EQ(two.battlesNeeded, 3);
  EXPECT_NEAR(two.playerPower, 80.0 / 6, 1e-9);
  EXPECT_EQ(s.walls.lowWinRate, std::vector<int>{2});
  ASSERT_EQ(s.walls.stuckAt.size(), 2u);
  EXPECT_FALSE(s.walls.stuckAt[0].second) << "seed 1 passed level 2 at its third battle";
  EXPECT_EQ(s.walls.stuckAt[1].second, 2);
  EXPECT_EQ(s.walls.firstStuck, 2);

  // The summary file reads back into the same rows (what --compare reads).
  std::string error;
  auto back = sim::SummaryFromJson(sim::ToJson(s), error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->levels.size(), 2u);
  EXPECT_EQ(back->levels[1].wins, 1);
  EXPECT_DOUBLE_EQ(back->levels[1].battlesNeeded, 3);
  std::ostringstream table;
  sim::PrintSummary(s, table);
  EXPECT_NE(table.str().find("walls of sensible: first level never passed in 3 battles: 2 "
                             "(seed 2 at 2)"),
            std::string::npos)
      << table.str();
}

TEST(SimSummaryTest, APlotEscapesItsTextsAndKeepsLogAxesToPositiveValues) {
  sim::Plot plot{"power <&> \"enemy\"", "level", "power", {}, 0, 0, true};
  plot.series.push_back({"a&b", "#123456", {{1, 10}, {2, 0}, {3, 1000}}, false});
  const std::string svg = sim::ToSvg(plot);
  EXPECT_NE(svg.find("power &lt;&amp;&gt; &quot;enemy&quot;"), std::string::npos);
  EXPECT_NE(svg.find(">a&amp;b<"), std::string::npos);
  EXPECT_EQ(svg.find("<&>"), std::string::npos);
  // The zero has no place on a log axis: two points drawn, not three.
  const size_t at = svg.find("<polyline");
  const std::string points = svg.substr(at, svg.find("/>", at) - at);
  EXPECT_EQ(std::count(points.begin(), points.end(), ','), 2) << points;
}

}  // namespace
