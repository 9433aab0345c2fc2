// The level run: the set-up (stage, enemy army, guide), the fight's start, and the end of the
// battle through the result.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include "battle/SoldierUnit.h"
#include "flow/PanelGuide.h"
#include "platform/engine/Random.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/support/TestSounds.h"
#include "ui/LanguageConfig.h"

namespace mf::test {
namespace {

// The rows fit ((level - 1) / 10) % 4 + 1 in whole numbers. Level 41 gives 40 / 10 = 4, remainder
// 0, stage 1; level 120 gives 119 / 10 = 11, remainder 3, stage 4. The pairs 10 and 11, 20 and 21,
// 30 and 31, 40 and 41 pin the edges.
TEST(GameLogicStage, StageRepeatsEveryFortyLevels) {
  const struct {
    int level, stage;
  } cases[] = {{1, 1},  {10, 1}, {11, 2}, {20, 2}, {21, 3}, {30, 3},
               {31, 4}, {40, 4}, {41, 1}, {50, 1}, {81, 1}, {120, 4}};
  for (const auto& c : cases) EXPECT_EQ(GameLogic::StageOfLevel(c.level), c.stage) << c.level;
}

class GameLogicTest : public FlowTest {
 protected:
  void SkipGuides() { Player()->SetFinishedGuideIndex({0, 1, 2}); }
  // The steps of the guide the level asked for, which tell the three guides apart: guide 0
  // has step 0, guide 1 steps 0 to 2, guide 2 steps 0 and 1. Empty while none was asked for.
  static std::vector<int> RequestedSteps() {
    std::vector<int> steps;
    for (const auto& [index, callback] : GuideManager::Instance()->StepDoneDic())
      steps.push_back(index);
    return steps;
  }
  static const std::vector<int>& StepsOfGuide(int pGuide) {
    static const std::vector<int> kSteps[] = {{0}, {0, 1, 2}, {0, 1}};
    return kSteps[pGuide];
  }
};

TEST_F(GameLogicTest, SetUpBuildsTheStageOfTheLevel) {
  const struct { int level, stage; } cases[] = {{10, 1}, {11, 2}, {40, 4}, {41, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    NewRun();
    // The level has to be in the save before Start(), because the set-up picks the stage on the
    // first frame.
    Player()->SetCurrentLevel(c.level);
    Start();
    EXPECT_EQ(mLogic->Stage(), c.stage);
    // Comparing the whole list of children also shows that no second stage was built beside the
    // right one.
    EXPECT_EQ(StageChildren(), std::vector<std::string>{"TestStage" + std::to_string(c.stage)});
  }
}

TEST_F(GameLogicTest, SetUpRegistersTheSceneAndOpensThePanels) {
  SkipGuides();
  // The first number is the slot and the last is the level, as the checks on slot 12 and level 2
  // below show.
  Player()->SetArmyStr("12_1_2");
  Start();
  EXPECT_EQ(GameManager::Instance()->CurrentPlayerBlockMgr.Get(), mPlayer.Get());
  EXPECT_EQ(GameManager::Instance()->CurrentEnemyBlockMgr.Get(), mEnemy.Get());
  EXPECT_EQ(GameManager::Instance()->CurrentGameCam.Get(), mCamera.Get());
  EXPECT_EQ(GameLogic::Current(), mLogic.Get());
  EXPECT_TRUE(IsOpen(Ui()->GetUI<PanelTopBar>()));
  EXPECT_TRUE(IsOpen(Main()));
  EXPECT_EQ(mLogic->UIMain(), Main());
  ASSERT_TRUE(PlayerUnit(12));
  EXPECT_EQ(PlayerUnit(12)->Level(), 2);
  EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Preparation);
  EXPECT_TRUE(mPlayer->Interactable());
}

TEST_F(GameLogicTest, AuthoredLevelsUseTheirLayoutThenTheArmyIsRandom) {
  const std::vector<std::string>& layouts = GameConfig::Instance()->LevelDataStrs;
  ASSERT_FALSE(layouts.empty());
  // Levels count from 1, so the number of layouts is also the last level that has one, and it uses
  // layouts.back().
  const int last = static_cast<int>(layouts.size());
  SkipGuides();
  Player()->SetCurrentLevel(last);
  Start();
  const std::string authored = mEnemy->SaveBlocksAsData();
  mEnemy->ClearAll();
  // The layout is built and saved again rather than compared as text, so both sides have gone
  // through the same SaveBlocksAsData formatting.
  mEnemy->CreateBlocksByData(layouts.back());
  EXPECT_EQ(authored, mEnemy->SaveBlocksAsData());

  NewRun();
  SkipGuides();
  Player()->SetCurrentLevel(last + 1);
  Start();
  int units = 0;
  for (BlockSlot* slot : mEnemy->Blocks()) units += slot->MyUnit() ? 1 : 0;
  // No seed is fixed here, so only the limits can be checked: three bands of 1 to 4 units give 3
  // to 12.
  EXPECT_GE(units, 3);
  EXPECT_LE(units, 12);
}

// Every draw of the random army keeps to its band: 1..4 units in each, monsters of 6..10 in
// the front band, either kind of 7..9 in the middle, humans of 7..10 at the back; across many
// seeds every count, level and kind allowed turns up.
TEST_F(GameLogicTest, RandomEnemyKeepsToItsBands) {
  SkipGuides();
  Player()->SetCurrentLevel(1);
  Start();
  // The first four fields are the limits for a band; the sets gather what actually turned up over
  // all the seeds.
  struct Band {
    bool monsters, humans;
    int minLevel, maxLevel;
    std::set<int> counts, levels;
    std::set<BlockType> types;
  } bands[3] = {{true, false, 6, 10, {}, {}, {}},
                {true, true, 7, 9, {}, {}, {}},
                {false, true, 7, 10, {}, {}, {}}};
  std::set<int> slotsUsed;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    // Seeding right before each draw lets a failure be repeated from the seed printed in its
    // message.
    Random::Source().Seed(seed);
    // Without clearing, units from the previous seed would be counted into this one.
    mEnemy->ClearAll();
    mLogic->RandomEnemy();
    for (int b = 0; b < 3; ++b) {
      int count = 0;
      // A band is five slots in a row: band 0 has slots 0 to 4, band 1 has 5 to 9 and band 2 has
      // 10 to 14.
      for (int slot = b * 5; slot < b * 5 + 5; ++slot) {
        BlockUnit* unit = EnemyUnit(slot);
        if (!unit) continue;
        ++count;
        slotsUsed.insert(slot);
        Band& band = bands[b];
        EXPECT_TRUE(unit->BType() == BlockType::Monster ? band.monsters : band.humans)
            << "seed " << seed << " slot " << slot;
        EXPECT_GE(unit->Level(), band.minLevel) << "seed " << seed << " slot " << slot;
        EXPECT_LE(unit->Level(), band.maxLevel) << "seed " << seed << " slot " << slot;
        band.levels.insert(unit->Level());
        band.types.insert(unit->BType());
      }
      // An empty band adds 0 to the set, which the comparison with {1, 2, 3, 4} then rejects.
      bands[b].counts.insert(count);
    }
  }
  for (int b = 0; b < 3; ++b) {
    SCOPED_TRACE(b);
    // Equal sets test both directions: no count outside the range came up, and none inside it was
    // missed.
    EXPECT_EQ(bands[b].counts, (std::set<int>{1, 2, 3, 4}));
    std::set<int> allLevels;
    for (int l = bands[b].minLevel; l <= bands[b].maxLevel; ++l) allLevels.insert(l);
    EXPECT_EQ(bands[b].levels, allLevels);
  }
  // Only the middle band allows both kinds, so only there must both be seen; the other two are
  // held to one kind inside the loop.
  EXPECT_EQ(bands[1].types.size(), 2u);
  // Every one of the 15 slots was filled by some seed, so units are not always packed into the
  // same places of a band.
  EXPECT_EQ(slotsUsed.size(), 15u);
}

TEST_F(GameLogicTest, RandomEnemyIsTheSameForTheSameSeed) {
  SkipGuides();
  Start();
  Random::Source().Seed(42);
  mEnemy->ClearAll();
  mLogic->RandomEnemy();
  const std::string first = mEnemy->SaveBlocksAsData();
  // Without seeding again the second draw would carry on from where the first left the random
  // source.
  Random::Source().Seed(42);
  mEnemy->ClearAll();
  mLogic->RandomEnemy();
  EXPECT_EQ(mEnemy->SaveBlocksAsData(), first);
  // Two empty boards would also compare equal, so the saved army must have something in it.
  EXPECT_FALSE(first.empty());
}

TEST_F(GameLogicTest, FightWithAnEmptyArmyOnlyShowsTheTip) {
  SkipGuides();
  Player()->SetArmyStr("");
  Start();
  mLogic->MoveBattleCam();
  // Longer than the 1.1 s in which the fight test sees the camera arrive, so a move started by
  // mistake would show in the checks on its pose.
  Seconds(1.2);
  PanelTips* tips = Ui()->GetUI<PanelTips>();
  ASSERT_TRUE(tips);
  EXPECT_EQ(tips->ShownText(), LanguageConfig::GetText("ArmyEmpty"));
  EXPECT_TRUE(IsOpen(Main()));
  EXPECT_FALSE(IsOpen(Fight()));
  EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Preparation);
  EXPECT_TRUE(mPlayer->Interactable());
  const Vec3 pos = mCamera->GetTransform().Position();
  EXPECT_FLOAT_EQ(pos.y, kRestPos.y);
  EXPECT_FLOAT_EQ(pos.z, kRestPos.z);
  EXPECT_FLOAT_EQ(mCamera->FieldOfView(), kRestFov);
}

TEST_F(GameLogicTest, FightMovesTheCameraAndStartsAtOnce) {
  SkipGuides();
  Player()->SetArmyStr("12_1_1");
  Start();
  // No frame runs between this call and the checks on phase, panels and soldiers, so all of that
  // must happen inside the call.
  mLogic->MoveBattleCam();
  // The fight starts in the same frame, before the camera has moved at all.
  EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Fighting);
  EXPECT_TRUE(IsOpen(Fight()));
  EXPECT_EQ(mLogic->UIGame(), Fight());
  EXPECT_FALSE(IsOpen(Main()));
  EXPECT_FALSE(mPlayer->Interactable());
  // Each group must have taken over every soldier of its board.
  EXPECT_EQ(mPlayerGroup->SoldierCount(), static_cast<int>(mPlayer->GetAllSoldier().size()));
  EXPECT_EQ(mEnemyGroup->SoldierCount(), static_cast<int>(mEnemy->GetAllSoldier().size()));
  EXPECT_GT(mPlayerGroup->SoldierCount(), 0);
  EXPECT_GT(mEnemyGroup->SoldierCount(), 0);
  // Half-way the cubic ease-out has covered 1 - 0.5^3 of the way.
  Seconds(0.5);
  // 1 - 0.125 = 0.875, so the height is 19 + 11 * 0.875 = 28.625. The wide tolerance leaves room
  // for the frame on which the move starts.
  const float expectedY = kRestPos.y + (kBattlePos.y - kRestPos.y) * 0.875f;
  EXPECT_NEAR(mCamera->GetTransform().Position().y, expectedY, 0.3f);
  // Brings the total to 1.1 s, past the end of the move, so the camera must rest exactly on the
  // battle pose.
  Seconds(0.6);
  const Vec3 pos = mCamera->GetTransform().Position();
  EXPECT_NEAR(pos.x, kBattlePos.x, 1e-3);
  EXPECT_NEAR(pos.y, kBattlePos.y, 1e-3);
  EXPECT_NEAR(pos.z, kBattlePos.z, 1e-3);
  EXPECT_NEAR(mCamera->GetTransform().EulerAngles().x, kBattleRot.x, 1e-2);
  EXPECT_FLOAT_EQ(mCamera->FieldOfView(), kBattleFov);
}

// How the first clears decide the battle: a win recorded after a loss still stands, a loss
// after a win changes nothing.
TEST_F(GameLogicTest, ClearOrdersAndTheResultSequence) {
  const struct {
    const char* name;
    std::vector<bool> clears;  // true: the enemy group cleared
    bool win;
  } cases[] = {{"enemy cleared", {true}, true},
               {"player cleared", {false}, false},
               {"player then enemy", {false, true}, true},
               {"enemy then player", {true, false}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    SkipGuides();
    Player()->SetCurrentLevel(5);
    Player()->SetArmyStr("12_1_1");
    Start();
    mLogic->MoveBattleCam();
    Frames(1);
    for (bool enemy : c.clears) (enemy ? mEnemyGroup : mPlayerGroup)->DelSoldierClear.Raise();
    EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Ending);
    EXPECT_FALSE(IsOpen(Fight()));
    EXPECT_EQ(GameManager::Instance()->GameSpeed(), 1);
    EXPECT_EQ(mLogic->IsWin(), c.win);
    // 0.5 s in game time to the result effects.
    Frames(29);
    EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Ending);
    Frames(1);
    EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::ResultEffects);
    EXPECT_EQ(mWinFxParent->ChildCount(), c.win ? 1 : 0);
    // The camera jolts with the win's fireworks, briefly, and ends on the whole screen.
    EXPECT_EQ(mShake->isshakeCamera, c.win);
    Frames(12);
    if (c.win) {
      EXPECT_NE(mCamera->Viewport().x, 0.0f) << "jittering";
    }
    Frames(12);
    EXPECT_FALSE(mShake->isshakeCamera);
    EXPECT_EQ(mCamera->Viewport().x, 0.0f);
    EXPECT_EQ(mCamera->Viewport().y, 0.0f);
    // The winners' living soldiers cheer and the losers' do not: after a loss, the enemy's.
    for (bool playerSide : {true, false}) {
      SCOPED_TRACE(playerSide ? "the player's soldiers" : "the enemy's soldiers");
      const bool winners = playerSide == c.win;
      int living = 0;
      for (SoldierUnit* s : (playerSide ? mPlayer : mEnemy)->GetAllSoldier()) {
        if (s->IsDead()) continue;
        ++living;
        EXPECT_EQ(s->StateMachine().CurrentState() == "SoldierStateWin", winners)
            << s->StateMachine().CurrentState();
      }
      EXPECT_GT(living, 0) << "both sides still stand: the clears were raised by hand";
    }
    EXPECT_FALSE(IsOpen(Result()));
    // 1.5 s more to the result panel (90 frames, or 91 where the single-precision countdown
    // has not quite reached 0); the level advances on a win only, as it opens.
    Frames(89 - 24);
    EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::ResultEffects);
    EXPECT_EQ(Player()->CurrentLevel(), 5);
    Frames(2);
    EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Result);
    EXPECT_TRUE(IsOpen(Result()));
    EXPECT_EQ(Result()->BaseCoin(),
              PanelResult::CountBaseCoin(c.win, 5, mEnemyGroup->TotalDamage()));
    EXPECT_EQ(Player()->CurrentLevel(), c.win ? 6 : 5);
    // Later clears (an arrow still in flight) change nothing any more.
    mPlayerGroup->DelSoldierClear.Raise();
    mEnemyGroup->DelSoldierClear.Raise();
    Seconds(2.5);
    EXPECT_EQ(Player()->CurrentLevel(), c.win ? 6 : 5);
    EXPECT_EQ(mWinFxParent->ChildCount(), c.win ? 1 : 0);
  }
}

// A win at the highest level keeps the player there: the level once wrapped round to a negative
// one, which the next start took for damage and replaced with level 1.
TEST_F(GameLogicTest, AWinAtTheHighestLevelStaysThere) {
  constexpr int kHighest = std::numeric_limits<int32_t>::max();
  SkipGuides();
  Player()->SetCurrentLevel(kHighest);
  Player()->SetArmyStr("12_1_1");
  Start();
  mLogic->MoveBattleCam();
  Frames(1);
  mEnemyGroup->DelSoldierClear.Raise();
  Seconds(2.5);
  ASSERT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Result);
  EXPECT_TRUE(mLogic->IsWin());
  EXPECT_EQ(Player()->CurrentLevel(), kHighest);
  NewRun();
  EXPECT_EQ(Player()->CurrentLevel(), kHighest) << "and so does the saved level";
}

TEST_F(GameLogicTest, TheEndSoundsItsTuneAsTheResultEffectsBegin) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win);
    NewRun();
    SkipGuides();
    Player()->SetArmyStr("12_1_1");
    Start();
    mLogic->MoveBattleCam();
    Frames(1);
    (win ? mEnemyGroup : mPlayerGroup)->DelSoldierClear.Raise();
    const AudioClipType tune = win ? AudioClipType::GameWin : AudioClipType::GameLose;
    const AudioClipType other = win ? AudioClipType::GameLose : AudioClipType::GameWin;
    Frames(29);
    EXPECT_EQ(OneShotsOf(tune), 0) << "not at the clear itself";
    Frames(1);
    ASSERT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::ResultEffects);
    EXPECT_EQ(OneShotsOf(tune), 1);
    const AudioRecorder::Request& played = Recorders().audio->Requests().back();
    EXPECT_EQ(played.clip, TestClipName(tune));
    EXPECT_FLOAT_EQ(played.volume, 1.0f);
    EXPECT_EQ(OneShotsOf(other), 0);
  }
}

TEST_F(GameLogicTest, AGuidesFreeUnitChimesAsABoughtOneDoes) {
  for (int guide : {1, 2}) {
    SCOPED_TRACE(guide);
    NewRun();
    Player()->SetFinishedGuideIndex(guide == 1 ? std::vector<int32_t>{0}
                                               : std::vector<int32_t>{0, 1});
    Player()->SetArmyStr(guide == 1 ? "" : "2_0_1");
    Start();
    const int chimes = OneShotsOf(AudioClipType::BuyUnit);
    // The guide's first step places its free unit.
    GuideManager::Instance()->StepDoneDic().at(0)();
    EXPECT_EQ(OneShotsOf(AudioClipType::BuyUnit), chimes + 1);
    EXPECT_TRUE(PlayerUnit(guide == 1 ? 11 : 3));
  }
}

TEST_F(GameLogicTest, TheEndFollowsGameTimeAtSpeedOne) {
  SkipGuides();
  Player()->SetCurrentLevel(5);
  Player()->SetArmyStr("12_1_1");
  Start();
  mLogic->MoveBattleCam();
  GameManager::Instance()->SetGameSpeed(2);
  Frames(1);
  mEnemyGroup->DelSoldierClear.Raise();
  // Closing the fight panel put the speed back to 1, so the 0.5 s are 30 frames, not 15.
  Frames(16);
  EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Ending);
  Frames(14);
  EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::ResultEffects);
}

TEST_F(GameLogicTest, NoTimerFiresAfterTheSceneIsGone) {
  SkipGuides();
  Player()->SetCurrentLevel(5);
  Player()->SetArmyStr("12_1_1");
  Start();
  mLogic->MoveBattleCam();
  mEnemyGroup->DelSoldierClear.Raise();
  // The win is already recorded and its countdown is pending when the object that owns the
  // sequence is destroyed.
  GameObject::Destroy(&mLogic->GetGameObject());
  Seconds(3);
  EXPECT_FALSE(mLogic);
  // A countdown that outlived its object would have reached the result within the 3 s and raised
  // the level to 6.
  EXPECT_EQ(Player()->CurrentLevel(), 5);
}

// Which guide the set-up starts, by the finished list; a running guide locks the board and
// shows its first step.
TEST_F(GameLogicTest, GuideSelection) {
  const struct {
    std::vector<int32_t> finished;
    int guide;  // -1: none
  } cases[] = {{{}, 0}, {{0}, 1}, {{0, 1}, 2}, {{0, 1, 2}, -1}, {{1, 2}, 0}, {{0, 2}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.finished));
    NewRun();
    Player()->SetFinishedGuideIndex(c.finished);
    Start();
    GuideManager* guides = GuideManager::Instance();
    EXPECT_EQ(guides->CurGuideIndex(), c.guide);
    EXPECT_EQ(mPlayer->Interactable(), c.guide < 0);
    PanelGuide* panel = Ui()->GetUI<PanelGuide>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->IsOpened(), c.guide >= 0);
    if (c.guide < 0) {
      EXPECT_TRUE(guides->StepDoneDic().empty()) << "no guide asked for";
    } else {
      EXPECT_EQ(RequestedSteps(), StepsOfGuide(c.guide));
      for (const auto& [index, callback] : guides->StepDoneDic()) EXPECT_TRUE(callback) << index;
      EXPECT_EQ(panel->GuideIndex(), c.guide);
      EXPECT_EQ(panel->CurStepIndex(), 0);
      const Vec3 at = guides->StartPos();
      EXPECT_EQ(at.x, 0);
      EXPECT_EQ(at.y, 0);
      EXPECT_EQ(at.z, 0);
    }
  }
}

// A guide that does not start (guides switched off) leaves the board as it is instead of
// locking it for steps that never come.
TEST_F(GameLogicTest, AGuideThatDoesNotStartLeavesTheBoardOn) {
  GuideManager::Instance()->EnableGuide = false;
  Start();
  EXPECT_EQ(GuideManager::Instance()->CurGuideIndex(), -1);
  EXPECT_FALSE(Ui()->GetUI<PanelGuide>()->IsOpened());
  EXPECT_TRUE(mPlayer->Interactable());
}

// The board's moves reach the level run (for the tutorial's steps) for as long as it lives,
// once each.
TEST_F(GameLogicTest, TheBoardsMovesAreHeardForTheLevelsLifetime) {
  SkipGuides();
  Start();
  for (BlockManager* board : {mPlayer.Get(), mEnemy.Get()}) {
    EXPECT_EQ(board->DelSwitched.Count(), 1u);
    EXPECT_EQ(board->DelMerged.Count(), 1u);
  }
  GameObject::Destroy(&mLogic->GetGameObject());
  Frames(1);
  for (BlockManager* board : {mPlayer.Get(), mEnemy.Get()}) {
    EXPECT_EQ(board->DelSwitched.Count(), 0u);
    EXPECT_EQ(board->DelMerged.Count(), 0u);
  }
}

class GuideStepTest : public GameLogicTest {
 protected:
  void Step(int pIndex) { GuideManager::Instance()->StepDoneDic().at(pIndex)(); }
  std::vector<bool> ArrowsShown() const {
    return {mArrows[0]->ActiveSelf(), mArrows[1]->ActiveSelf()};
  }
  std::vector<int> OpenSlots() const {
    std::vector<int> open;
    for (int i = 0; i < 15; ++i)
      if (!mPlayer->IsSlotForbidden(i)) open.push_back(i);
    return open;
  }
};

TEST_F(GuideStepTest, GuideZeroStartsTheFight) {
  Player()->SetArmyStr("12_1_1");
  Start();
  ASSERT_EQ(RequestedSteps(), StepsOfGuide(0));
  Step(0);
  EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Fighting);
  EXPECT_TRUE(IsOpen(Fight()));
}

TEST_F(GuideStepTest, GuideOnePlacesAFreeHumanThenLocksAndFights) {
  Player()->SetFinishedGuideIndex({0});
  Player()->SetCoin(100);
  Start();
  ASSERT_EQ(RequestedSteps(), StepsOfGuide(1));
  const int bought = Player()->HumanBoughtCount();
  Step(0);
  ASSERT_TRUE(PlayerUnit(11));
  EXPECT_EQ(PlayerUnit(11)->BType(), BlockType::Human);
  EXPECT_EQ(PlayerUnit(11)->Level(), 1);
  EXPECT_EQ(Player()->Coin(), 100);
  EXPECT_EQ(Player()->HumanBoughtCount(), bought + 1);
  EXPECT_TRUE(mPlayer->Interactable());
  EXPECT_EQ(OpenSlots(), (std::vector<int>{2, 12}));
  EXPECT_EQ(ArrowsShown(), (std::vector<bool>{true, false}));

  Step(1);
  EXPECT_EQ(ArrowsShown(), (std::vector<bool>{false, false}));
  EXPECT_FALSE(mPlayer->Interactable());
  EXPECT_EQ(OpenSlots().size(), 15u);

  Step(2);
  EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Fighting);
}

TEST_F(GuideStepTest, GuideTwoPlacesAFreeMonsterAndLeavesTheBoardOn) {
  Player()->SetFinishedGuideIndex({0, 1});
  Player()->SetArmyStr("2_0_1");
  Start();
  ASSERT_EQ(RequestedSteps(), StepsOfGuide(2));
  const int bought = Player()->MonsterBoughtCount();
  const int coins = Player()->Coin();
  Step(0);
  ASSERT_TRUE(PlayerUnit(3));
  EXPECT_EQ(PlayerUnit(3)->BType(), BlockType::Monster);
  EXPECT_EQ(PlayerUnit(3)->Level(), 1);
  EXPECT_EQ(Player()->Coin(), coins);
  EXPECT_EQ(Player()->MonsterBoughtCount(), bought + 1);
  EXPECT_TRUE(mPlayer->Interactable());
  EXPECT_EQ(OpenSlots(), (std::vector<int>{2, 3}));
  EXPECT_EQ(ArrowsShown(), (std::vector<bool>{false, true}));

  Step(1);
  EXPECT_EQ(ArrowsShown(), (std::vector<bool>{false, false}));
  EXPECT_TRUE(mPlayer->Interactable());
  EXPECT_EQ(OpenSlots().size(), 15u);
  EXPECT_EQ(mLogic->CurrentPhase(), GameLogic::Phase::Preparation);
}

}  // namespace
}  // namespace mf::test
