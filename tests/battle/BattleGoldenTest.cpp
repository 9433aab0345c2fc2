// Same seed, same inputs, same run: the seeded full-board battle of the real game scene, run to
// its end with fixed frames of 1/60 s, ends in the same state (every soldier's position to the
// bit, hit points and state) at game speed 1 and at game speed 2, each its own golden value.
// The desktop backend must reach the same two values (tests/desktop/BattleGoldenDesktopTest).
// An intended change of the battle changes them: the failure prints the new hash to record.
// Nothing the game decides depends on whether the frames are shown: with the application's
// presentation off (as headless runs are) the battle reaches the same values, and the game's
// random source is where it would be.
#include <gtest/gtest.h>

#include <vector>

#include "battle/GroupManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "tests/support/FullBattle.h"
#include "tests/support/FullBattleGolden.h"

namespace mf::test {
namespace {

struct Outcome {
  bool ended = false;
  long frames = 0;
  bool win = false;
  int soldiers = 0;
  int playerAlive = 0;
  int enemyAlive = 0;
  uint64_t hash = 0;
  std::vector<uint64_t> nextDraws;  // the game's random source after the fight
};

Outcome RunFullBattle(int pSpeed, bool pPresentation = true) {
  GameRun run;
  EXPECT_EQ(run.ConfigError(), "");
  Application::SetPresentation(pPresentation);
  HeadlessBackend backend(run.GetEngine());
  FullBattle battle(backend);
  Outcome o;
  const std::string error = battle.Start(pSpeed);
  EXPECT_EQ(error, "");
  if (!error.empty()) return o;
  o.ended = battle.RunToEnd();
  o.frames = battle.FightFrames();
  o.win = GameLogic::Current()->IsWin();
  o.soldiers = static_cast<int>(FullBattle::Soldiers().size());
  o.playerAlive = static_cast<int>(GameLogic::Current()->PlayerGroup()->SoldierCount());
  o.enemyAlive = static_cast<int>(GameLogic::Current()->EnemyGroup()->SoldierCount());
  o.hash = battle.Hash();
  for (int i = 0; i < 8; ++i) o.nextDraws.push_back(Random::Source().NextU64());
  return o;
}

// The fight must have been a real one: about 200 soldiers, ended by one side's last death,
// long before the cap.
void ExpectARealFight(const Outcome& pOutcome) {
  EXPECT_TRUE(pOutcome.ended) << "still fighting after " << pOutcome.frames << " frames";
  EXPECT_GT(pOutcome.soldiers, 150);
  EXPECT_GT(pOutcome.frames, 60) << "two full armies need more than a second";
  EXPECT_TRUE(pOutcome.playerAlive == 0 || pOutcome.enemyAlive == 0);
  EXPECT_NE(pOutcome.playerAlive + pOutcome.enemyAlive, 0) << "one side is left standing";
  EXPECT_EQ(pOutcome.win, pOutcome.enemyAlive == 0);
}

TEST(BattleGoldenTest, FullBoardBattleAtSpeed1EndsInItsGoldenState) {
  const Outcome o = RunFullBattle(1);
  ExpectARealFight(o);
  EXPECT_EQ(HashText(o.hash), HashText(kFullBattleGoldenSpeed1))
      << "after " << o.frames << " frames; an intended change records the new value in "
      << "tests/support/FullBattleGolden.h";
}

TEST(BattleGoldenTest, FullBoardBattleAtSpeed2EndsInItsGoldenState) {
  const Outcome o = RunFullBattle(2);
  ExpectARealFight(o);
  EXPECT_EQ(HashText(o.hash), HashText(kFullBattleGoldenSpeed2))
      << "after " << o.frames << " frames; an intended change records the new value in "
      << "tests/support/FullBattleGolden.h";
}

TEST(BattleGoldenTest, WithoutPresentationTheBattleEndsInTheSameGoldenStates) {
  const Outcome o1 = RunFullBattle(1, false);
  ExpectARealFight(o1);
  EXPECT_EQ(HashText(o1.hash), HashText(kFullBattleGoldenSpeed1)) << "after " << o1.frames;
  const Outcome o2 = RunFullBattle(2, false);
  ExpectARealFight(o2);
  EXPECT_EQ(HashText(o2.hash), HashText(kFullBattleGoldenSpeed2)) << "after " << o2.frames;
}

TEST(BattleGoldenTest, TheGamesRandomSourceAfterABattleIsTheSameShownOrNot) {
  // The fight's effects (hit sparks, deaths, the win) drew their particles and the camera's
  // jitter when shown and nothing when not: none of that may reach the game's source, which
  // later levels draw their enemy armies from.
  const Outcome shown = RunFullBattle(1, true);
  const Outcome unseen = RunFullBattle(1, false);
  ASSERT_EQ(shown.nextDraws.size(), 8u);
  EXPECT_EQ(shown.nextDraws, unseen.nextDraws);
}

TEST(BattleGoldenTest, TheSameRunTwiceInOneProcessEndsTheSame) {
  // Nothing of the first run (a static, a cache, a registry) may leak into the second.
  const Outcome a = RunFullBattle(1);
  const Outcome b = RunFullBattle(1);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(HashText(a.hash), HashText(b.hash));
  // The game speed changes the run (the steps fall differently within the frames).
  const Outcome c = RunFullBattle(2);
  EXPECT_NE(HashText(a.hash), HashText(c.hash));
}

}  // namespace
}  // namespace mf::test
