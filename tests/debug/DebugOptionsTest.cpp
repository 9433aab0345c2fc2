// The debug options on the real game: their table, their registration with the run's console,
// and what each does to the records, the boards, the clock, the camera and the ads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GroupManager.h"
#include "battle/SoldierUnit.h"
#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/BlockUnit.h"
#include "content/Content.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/TimerManager.h"
#include "debug/DebugOptions.h"
#include "flow/GameLogic.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/modules/StandardModules.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/DebugConsole.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sdk/AdsUtils.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/PanelMain.h"
#include "ui/PanelTopBar.h"
#include "ui/ResShower.h"
#include "ui/UIManager.h"
#include "ui/UIUtils.h"

namespace mf::test {
namespace {

using Kind = DebugOptionKind;

class DebugOptionsTest : public GameTest {
 protected:
  // The app's start: the start-up scene, which loads "Game"; the level's set-up runs in it.
  // The tutorial is skipped, so the level opens on the preparation screen.
  void StartGame(bool pIsDebug = false) {
    GameConfig::Instance()->IsDebug = pIsDebug;
    PlayerData::Instance()->SetFinishedGuideIndex({0, 1, 2});
    SceneManager::LoadScene(content::kStartupSceneName);
    Frames(3);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Game");
  }
  static DebugOptions* Options() { return DebugOptions::Current(); }
  static const DebugOption& Option(const std::string& pLabel) {
    const DebugOption* o = Options()->Find(pLabel);
    EXPECT_NE(o, nullptr) << pLabel;
    static const DebugOption kNone;
    return o ? *o : kNone;
  }
  static void Press(const std::string& pLabel) {
    if (const DebugOption& o = Option(pLabel); o.press) o.press();
  }
  static void Tick(const std::string& pLabel, bool pValue) {
    if (const DebugOption& o = Option(pLabel); o.setTicked) o.setTicked(pValue);
  }
  static bool Ticked(const std::string& pLabel) {
    const DebugOption& o = Option(pLabel);
    return o.getTicked && o.getTicked();
  }
  static void SetNumber(const std::string& pLabel, int pValue) {
    if (const DebugOption& o = Option(pLabel); o.setInteger) o.setInteger(pValue);
  }
  static BlockManager* PlayerBoard() {
    return GameManager::Instance()->CurrentPlayerBlockMgr.Get();
  }
  static BlockManager* EnemyBoard() { return GameManager::Instance()->CurrentEnemyBlockMgr.Get(); }
  static PanelTopBar* TopBar() { return UIManager::Instance()->GetUI<PanelTopBar>(); }
  static int UnitCount(BlockManager* pBoard) {
    int n = 0;
    for (BlockSlot* s : pBoard->Blocks()) n += s->HasUnit();
    return n;
  }
  static bool FloorShown(BlockManager* pBoard) {
    return pBoard->mRdrFloor && pBoard->mRdrFloor->GetGameObject().ActiveSelf();
  }
  // The fight, started with the main panel's button; the camera move runs with it.
  void StartFight() {
    ASSERT_TRUE(UIManager::Instance()->GetUI<PanelMain>()->mBtnStart->Click());
    Frames(1);
    ASSERT_EQ(GameLogic::Current()->CurrentPhase(), GameLogic::Phase::Fighting);
  }
};

TEST_F(DebugOptionsTest, TheOptionsAreDeclaredInOrderWithTheirCategoriesAndKinds) {
  struct Row {
    const char* category;
    std::string label;
    Kind kind;
  };
  std::vector<Row> expected = {
      {"数值", "关卡", Kind::Integer},     {"数值", "金币", Kind::Integer},
      {"数值", "战力开关", Kind::TickBox}, {"功能", "去掉勾编辑敌人", Kind::TickBox},
      {"功能", "清空阵型", Kind::Action},  {"功能", "暂停游戏", Kind::TickBox}};
  for (int n = 2; n <= 10; ++n)
    expected.push_back({"人类", "人Lv" + std::to_string(n), Kind::Action});
  for (int n = 2; n <= 10; ++n)
    expected.push_back({"怪兽", "怪Lv" + std::to_string(n), Kind::Action});
  for (const char* label : {"默认镜头", "镜头1", "镜头2", "镜头3"})
    expected.push_back({"镜头", label, Kind::Action});
  expected.push_back({"广告", "屏蔽所有广告", Kind::TickBox});

  const std::vector<DebugOption>& options = Options()->Options();
  ASSERT_EQ(options.size(), expected.size());
  for (size_t i = 0; i < options.size(); ++i) {
    SCOPED_TRACE(expected[i].label);
    const DebugOption& o = options[i];
    EXPECT_EQ(o.category, expected[i].category);
    EXPECT_EQ(o.label, expected[i].label);
    ASSERT_EQ(o.kind, expected[i].kind);
    // Each option carries the calls of its kind.
    const bool hasItsCalls = o.kind == Kind::Integer   ? o.getInteger && o.setInteger
                             : o.kind == Kind::TickBox ? o.getTicked && o.setTicked
                                                       : static_cast<bool>(o.press);
    EXPECT_TRUE(hasItsCalls);
  }
}

TEST_F(DebugOptionsTest, OnlyTheDebugSwitchStartsTheConsoleWhichThenListsTheOptions) {
  for (bool isDebug : {false, true}) {
    SCOPED_TRACE(isDebug);
    Restart();
    StartGame(isDebug);
    const DebugConsole& console = DebugConsole::Current();
    EXPECT_EQ(console.IsStarted(), isDebug);
    const std::vector<DebugOptionsContainer*> listed =
        isDebug ? std::vector<DebugOptionsContainer*>{Options()}
                : std::vector<DebugOptionsContainer*>{};
    EXPECT_EQ(console.Containers(), listed);
    // The battle-power switch starts as the debug switch, as the top bar's read-out does.
    EXPECT_EQ(Ticked("战力开关"), isDebug);
    EXPECT_EQ(TopBar()->mGobBP->ActiveSelf(), isDebug);
  }
}

TEST_F(DebugOptionsTest, EachRunHasItsOwnOptionsAndConsole) {
  StartGame(true);
  DebugOptions* first = Options();
  Tick("去掉勾编辑敌人", false);
  {
    // A second engine, as a new run: its own options, with their first values, and a console
    // that has not started.
    Engine other(3);
    InstallStandardModules(other);
    EXPECT_NE(DebugOptions::Current(), first);
    EXPECT_TRUE(DebugOptions::Current()->IsEditorPlayer());
    EXPECT_FALSE(DebugConsole::Current().IsStarted());
    EXPECT_TRUE(DebugConsole::Current().Containers().empty());
  }
  EXPECT_EQ(Options(), first);
  EXPECT_FALSE(first->IsEditorPlayer());
  EXPECT_EQ(DebugConsole::Current().Containers(), std::vector<DebugOptionsContainer*>{first});
}

TEST_F(DebugOptionsTest, AContainerMadeAfterTheStartIsListedAtOnceAndLeavesWhenItGoes) {
  Engine other(3);
  InstallStandardModules(other);
  DebugConsole::Current().Start();
  DebugOptions* options = DebugOptions::Current();
  EXPECT_EQ(DebugConsole::Current().Containers(), std::vector<DebugOptionsContainer*>{options});
  // Stopped, the console lets go; started again, the container hears it and comes back once.
  DebugConsole::Current().Stop();
  EXPECT_TRUE(DebugConsole::Current().Containers().empty());
  DebugConsole::Current().Start();
  DebugConsole::Current().Start();
  EXPECT_EQ(DebugConsole::Current().Containers(), std::vector<DebugOptionsContainer*>{options});
}

TEST_F(DebugOptionsTest, TheLevelIsAtLeastOneIsSavedAndReloadsTheGame) {
  const struct { int value, level; } cases[] = {{0, 1}, {-7, 1}, {1, 1}, {12, 12}};
  StartGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const int loads = SceneManager::LoadCount();
    Ref<GameLogic> before(GameLogic::Current());
    SetNumber("关卡", c.value);
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel(), c.level);
    EXPECT_EQ(Option("关卡").getInteger(), c.level);
    Frames(2);
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1);
    EXPECT_FALSE(before) << "the level's scene was rebuilt";
    ASSERT_NE(GameLogic::Current(), nullptr);
    EXPECT_EQ(GameLogic::Current()->Stage(), GameLogic::StageOfLevel(c.level));
  }
  // Saved: a new run starts at the level set last.
  Restart();
  EXPECT_EQ(PlayerData::Instance()->CurrentLevel(), 12);
}

TEST_F(DebugOptionsTest, CoinsAreSavedAndTheCounterShowsThem) {
  StartGame();
  SetNumber("金币", 123456);
  EXPECT_EQ(PlayerData::Instance()->Coin(), 123456);
  EXPECT_EQ(Option("金币").getInteger(), 123456);
  EXPECT_EQ(TopBar()->mShower->mTxtCurrency->GetText(), UIUtils::NumForShort(123456));
  Restart();
  EXPECT_EQ(PlayerData::Instance()->Coin(), 123456);
}

TEST_F(DebugOptionsTest, TheBattlePowerSwitchShowsAndHidesTheReadOut) {
  StartGame(false);
  ASSERT_FALSE(TopBar()->mGobBP->ActiveSelf());
  Tick("战力开关", true);
  EXPECT_TRUE(Ticked("战力开关"));
  EXPECT_TRUE(TopBar()->mGobBP->ActiveSelf());
  Tick("战力开关", false);
  EXPECT_FALSE(Ticked("战力开关"));
  EXPECT_FALSE(TopBar()->mGobBP->ActiveSelf());
}

TEST_F(DebugOptionsTest, UntickedTheEnemyBoardTakesTouchesShowsItsFloorAndIsEdited) {
  PlayerData::Instance()->SetArmyStr("12_0_1");
  StartGame();
  BlockManager* enemy = EnemyBoard();
  ASSERT_FALSE(enemy->Interactable());
  const int enemyUnits = UnitCount(enemy);
  std::vector<bool> wasFree;
  for (BlockSlot* s : enemy->Blocks()) wasFree.push_back(!s->HasUnit());

  Tick("去掉勾编辑敌人", false);
  EXPECT_FALSE(Ticked("去掉勾编辑敌人"));
  EXPECT_TRUE(enemy->Interactable());
  EXPECT_TRUE(FloorShown(enemy));
  EXPECT_EQ(Options()->EditedBoard(), enemy);
  Press("怪Lv5");
  ASSERT_EQ(UnitCount(enemy), enemyUnits + 1);
  int added = 0;
  for (BlockSlot* s : enemy->Blocks()) {
    if (!s->HasUnit() || !wasFree[s->Index()]) continue;
    ++added;
    EXPECT_EQ(s->MyUnit()->BType(), BlockType::Monster);
    EXPECT_EQ(s->MyUnit()->Level(), 5);
  }
  EXPECT_EQ(added, 1) << "on a slot that was free";
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "12_0_1") << "the player's army is left alone";

  // Ticked again: the enemy board is closed and its floor hidden (as the option's rule has it,
  // until the next load builds the board again), and the next unit is the player's, saved.
  Tick("去掉勾编辑敌人", true);
  EXPECT_FALSE(enemy->Interactable());
  EXPECT_FALSE(FloorShown(enemy));
  Press("人Lv3");
  EXPECT_EQ(UnitCount(enemy), enemyUnits + 1);
  EXPECT_EQ(UnitCount(PlayerBoard()), 2);
  EXPECT_NE(PlayerData::Instance()->ArmyStr().find("_1_3"), std::string::npos)
      << PlayerData::Instance()->ArmyStr();
}

TEST_F(DebugOptionsTest, AUnitButtonOnAFullBoardDoesNothing) {
  StartGame();
  std::string full;
  for (int i = 0; i < 15; ++i) full += (i ? ";" : "") + std::to_string(i) + "_0_1";
  PlayerBoard()->ClearAll();
  PlayerBoard()->CreateBlocksByData(full);
  ASSERT_EQ(PlayerData::Instance()->ArmyStr(), full);
  Press("人Lv10");
  Press("怪Lv2");
  EXPECT_EQ(PlayerBoard()->SaveBlocksAsData(), full);
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), full);
}

TEST_F(DebugOptionsTest, ClearFormationEmptiesTheEditedBoardInThePreparationOnly) {
  PlayerData::Instance()->SetArmyStr("10_1_2;12_0_3");
  StartGame();
  // The enemy's board first: the player's army stays.
  Tick("去掉勾编辑敌人", false);
  ASSERT_GT(UnitCount(EnemyBoard()), 0);
  Press("清空阵型");
  EXPECT_EQ(UnitCount(EnemyBoard()), 0);
  EXPECT_EQ(EnemyBoard()->BP(), 0);
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "10_1_2;12_0_3");
  // Then the player's: the empty army is saved.
  Tick("去掉勾编辑敌人", true);
  Press("清空阵型");
  EXPECT_EQ(UnitCount(PlayerBoard()), 0);
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "");
  Restart();
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "");
}

TEST_F(DebugOptionsTest, ClearFormationDuringTheFightLeavesTheBattleToFinish) {
  PlayerData::Instance()->SetArmyStr("12_1_5");
  StartGame();
  EnemyBoard()->ClearAll();
  EnemyBoard()->CreateBlock(2, BlockType::Monster, 1);
  StartFight();
  LogCapture log;
  const int soldiers = GameLogic::Current()->PlayerGroup()->SoldierCount();
  Press("清空阵型");
  EXPECT_EQ(UnitCount(PlayerBoard()), 1) << "the battle's units stay";
  EXPECT_EQ(GameLogic::Current()->PlayerGroup()->SoldierCount(), soldiers);
  EXPECT_EQ(log.At(LogLevel::Warning),
            std::vector<std::string>{"debug options: \"清空阵型\" works only in the preparation"});
  // The fight still comes to its end.
  for (int i = 0; i < 60 * 60 && !GameLogic::Current()->IsOver(); ++i) Frames(1);
  EXPECT_TRUE(GameLogic::Current()->IsOver());
}

TEST_F(DebugOptionsTest, PauseFreezesTheBattleAndUntickingRunsAtScaleOneWhateverTheSpeed) {
  // A fight that lasts: two level-1 humans against four level-5 monsters.
  PlayerData::Instance()->SetArmyStr("12_1_1;13_1_1");
  StartGame();
  EnemyBoard()->ClearAll();
  EnemyBoard()->CreateBlocksByData("0_0_5;1_0_5;2_0_5;3_0_5");
  StartFight();
  GameManager::Instance()->SetGameSpeed(2);
  Frames(30);  // the soldiers are on their way
  ASSERT_EQ(GameLogic::Current()->CurrentPhase(), GameLogic::Phase::Fighting);
  int gameTimerFired = 0, realTimerFired = 0;
  TimerManager::Instance()->Schedule([&] { ++gameTimerFired; }, 0.1f);
  TimerManager::Instance()->Schedule([&] { ++realTimerFired; }, 0.1f, 1, true);

  Tick("暂停游戏", true);
  EXPECT_TRUE(Ticked("暂停游戏"));
  EXPECT_FLOAT_EQ(Time::Scale(), 0.0f);
  EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.04f) << "the fixed step is left as it is";
  EXPECT_EQ(GameManager::Instance()->GameSpeed(), 2);
  auto positions = [] {
    std::vector<Vec3> out;
    for (BlockManager* board : {PlayerBoard(), EnemyBoard()})
      for (SoldierUnit* s : board->GetAllSoldier()) out.push_back(s->GetTransform().Position());
    return out;
  };
  const std::vector<Vec3> frozen = positions();
  const double time = Time::Now();
  Frames(60);
  EXPECT_EQ(positions(), frozen);
  EXPECT_EQ(Time::Now(), time);
  EXPECT_EQ(gameTimerFired, 0);
  EXPECT_EQ(realTimerFired, 1) << "a timer on real time runs on";
  EXPECT_EQ(GameLogic::Current()->CurrentPhase(), GameLogic::Phase::Fighting);

  Tick("暂停游戏", false);
  EXPECT_FALSE(Ticked("暂停游戏"));
  EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.04f);
  EXPECT_EQ(GameManager::Instance()->GameSpeed(), 2);
  Frames(10);
  EXPECT_EQ(gameTimerFired, 1);
  EXPECT_GT(Time::Now(), time);
  EXPECT_NE(positions(), frozen);
}

TEST_F(DebugOptionsTest, TheCamerasTakeTheirPosesAtOnce) {
  const struct {
    const char* label;
    Vec3 position, euler;
    float fov;
  } cases[] = {{"镜头2", {0, 6, -20}, {20, 0, 0}, 80},
               {"镜头1", {0, 19, -16}, {55, 0, 0}, 60},
               {"镜头3", {0, 23, -2}, {90, 0, 0}, 80},
               {"默认镜头", {0, 19, -16}, {55, 0, 0}, 80}};
  StartGame();
  Camera* cam = GameManager::Instance()->CurrentGameCam.Get();
  ASSERT_NE(cam, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Press(c.label);
    EXPECT_EQ(cam->GetTransform().Position(), c.position);
    // The camera looks along the pose's direction: straight down for camera 3.
    const Vec3 forward = cam->GetTransform().Rotation() * Vec3{0, 0, 1};
    const float pitch = c.euler.x * 3.14159265f / 180.0f;
    EXPECT_NEAR(forward.x, 0.0f, 1e-5);
    EXPECT_NEAR(forward.y, -std::sin(pitch), 1e-5);
    EXPECT_NEAR(forward.z, std::cos(pitch), 1e-5);
    EXPECT_FLOAT_EQ(cam->FieldOfView(), c.fov);
  }
}

TEST_F(DebugOptionsTest, BlockingAllAdsGrantsRewardsAtOnceWithoutAnAd) {
  // Before the facade exists, reading the switch does not make it.
  EXPECT_FALSE(Ticked("屏蔽所有广告"));
  EXPECT_FALSE(ZebSDKManager::Exists());
  StartGame();
  int rewards = 0;
  AdsUtils::PlayReward("Get_Human", [&] { ++rewards; });
  EXPECT_EQ(rewards, 0) << "no ad to show in this build";
  Tick("屏蔽所有广告", true);
  EXPECT_TRUE(ZebSDKManager::Instance()->IsNoAllAD);
  EXPECT_TRUE(Ticked("屏蔽所有广告"));
  AdsUtils::PlayReward("Get_Human", [&] { ++rewards; });
  EXPECT_EQ(rewards, 1);
  Tick("屏蔽所有广告", false);
  EXPECT_FALSE(ZebSDKManager::Instance()->IsNoAllAD);
}

TEST_F(DebugOptionsTest, WithoutTheGameSceneTheEditingOptionsDoNothing) {
  LogCapture log;
  for (const char* label : {"清空阵型", "人Lv2", "怪Lv10", "镜头2"}) Press(label);
  Tick("去掉勾编辑敌人", false);
  EXPECT_EQ(Options()->EditedBoard(), nullptr);
  EXPECT_FALSE(Options()->IsEditorPlayer()) << "the flag is stored all the same";
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 4u);
}

}  // namespace
}  // namespace mf::test
