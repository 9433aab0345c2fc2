// The battle's helpers: a soldier's attributes from its card, the level damage rule, the
// per-type tables, free indexes, clip lengths and angles.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/Utils.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using mf::test::EngineTest;

TEST(UtilsCountDamageTest, LevelDifferencesCostUpToFortyPercent) {
  struct Case {
    int attacker, sufferer, damage, expected;
  };
  const Case cases[] = {
      {1, 1, 100, 100},
      // Hitting down never gives more than the damage.
      {5, 1, 100, 100},
      {1, 2, 100, 92},
      {1, 6, 100, 60},
      {1, 10, 100, 60},
      // Single precision: 0.76 x 10 is just below 7.6.
      {1, 4, 10, 7},
      {1, 2, 1, 0},
      {3, 5, 25, 21},
      {1, 1, 0, 0},
      // Levels so far apart that their difference does not fit an int.
      {INT_MIN, INT_MAX, 100, 60},
      {INT_MAX, INT_MIN, 100, 100},
      // The whole range of damage: INT_MAX is 2^31 as a float, one past what an int holds.
      {1, 1, INT_MAX, INT_MAX},
      {1, 6, INT_MAX, 1288490240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.attacker) + " on " + std::to_string(c.sufferer) + " for " +
                 std::to_string(c.damage));
    EXPECT_EQ(Utils::CountDamage(c.attacker, c.sufferer, c.damage), c.expected);
  }
}

TEST(UtilsTablesTest, EveryTypeAndLevel) {
  // Level 0 to 11; 0 and 11 (and every other level) give the default.
  struct Row {
    const char* what;
    float (*table)(BlockType, int);
    BlockType type;
    float values[12];
  };
  const Row rows[] = {
      {"HpHOffset Monster",
       Utils::GetHpHOffset,
       BlockType::Monster,
       {4.0f, 2.0f, 2.0f, 3.0f, 3.0f, 3.5f, 4.0f, 4.5f, 3.5f, 4.0f, 5.0f, 4.0f}},
      {"HpHOffset Human",
       Utils::GetHpHOffset,
       BlockType::Human,
       {4.0f, 2.0f, 2.0f, 3.0f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.2f, 6.0f, 4.0f}},
      {"HpScale Monster",
       Utils::GetHpScale,
       BlockType::Monster,
       {1.0f, 0.6f, 0.6f, 0.6f, 0.6f, 0.8f, 0.8f, 0.8f, 1.0f, 1.2f, 1.2f, 1.0f}},
      // Ends at level 9: level 10 has the default.
      {"HpScale Human",
       Utils::GetHpScale,
       BlockType::Human,
       {1.0f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f, 1.0f}},
      // Starts at level 2: level 1 has the default.
      {"AtkAniLength Monster",
       Utils::GetAtkAniLength,
       BlockType::Monster,
       {1.0f, 1.0f, 1.167f, 1.0f, 1.0f, 1.1f, 1.1f, 1.1f, 0.833f, 0.833f, 1.333f, 1.0f}},
      {"AtkAniLength Human",
       Utils::GetAtkAniLength,
       BlockType::Human,
       {1.0f, 0.8f, 0.8f, 0.8f, 1.0f, 1.0f, 1.333f, 1.333f, 1.333f, 0.8f, 4.3f, 1.0f}},
  };
  for (const Row& row : rows) {
    for (int level = 0; level <= 11; ++level) {
      SCOPED_TRACE(std::string(row.what) + " level " + std::to_string(level));
      EXPECT_EQ(row.table(row.type, level), row.values[level]);
    }
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.table(row.type, -1), row.values[0]);
    EXPECT_EQ(row.table(row.type, INT_MAX), row.values[0]);
    // A type that is neither kind (bad data) gets the default at every level.
    EXPECT_EQ(row.table(static_cast<BlockType>(7), 3), row.values[0]);
  }
}

TEST(UtilsClamp360Test, TurnsTheAngleIntoTheRange) {
  struct Case {
    float original, offset, expected;
  };
  const Case cases[] = {
      {-90, 0, 270},      {725, 0, 5},        {360, 0, 360},         {0, 0, 0},
      {720, 0, 360},      {-360, 0, 0},       {-1080.5f, 0, 359.5f}, {190, -180, -170},
      {-180, -180, -180}, {-540, -180, -180}, {180, -180, 180},      {10, 90, 370},
      {451, 90, 91},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.original) + " from " + std::to_string(c.offset));
    EXPECT_EQ(Utils::Clamp360(c.original, c.offset), c.expected);
  }
  // Far out: one step brings it close, and it still lands in the range.
  for (float far : {1e7f, -1e7f, 3.4e38f, -3.4e38f}) {
    SCOPED_TRACE(far);
    const float a = Utils::Clamp360(far, 0);
    EXPECT_GE(a, 0.0f);
    EXPECT_LE(a, 360.0f);
  }
  // No turn makes these angles: they come back as they were, at once.
  EXPECT_EQ(Utils::Clamp360(INFINITY, 0), INFINITY);
  EXPECT_TRUE(std::isnan(Utils::Clamp360(NAN, 0)));
  EXPECT_EQ(Utils::Clamp360(45, INFINITY), 45.0f);
}

class UtilsBattleTest : public EngineTest {
 protected:
  // Serves this configuration as Config/GameConfig for the test's engine.
  void UseConfig(const std::string& pText) {
    std::string error;
    auto config = GameConfig::Parse(pText, "test.json", error);
    ASSERT_NE(config, nullptr) << error;
    GameConfig::Unload();
    mf::Resources::Register("Config/GameConfig", [config] { return config; });
  }
};

TEST_F(UtilsBattleTest, AttributesAreTheSoldiersShareOfTheCard) {
  UseConfig(R"({"IsDebug": false, "LevelCoinBase": 0, "LevelCoinGrow": 0,
      "BlockMaxLevel": 2, "UnitSpeed": 25.5, "LevelDataStrs": ["0_0_1"],
      "CardList": [
        {"CardID": "Monster_01", "GroupNum": 4, "MaxHp": 100, "Damage": 30},
        {"CardID": "Monster_02", "GroupNum": 1, "MaxHp": 9, "Damage": 0},
        {"CardID": "Human_01", "GroupNum": 3, "MaxHp": 11, "Damage": 5},
        {"CardID": "Human_02", "GroupNum": 2, "MaxHp": 6, "Damage": 1}]})");
  struct Case {
    BlockType type;
    int level;
    int hp, damage;
  };
  const Case cases[] = {
      {BlockType::Monster, 1, 25, 7},
      {BlockType::Monster, 2, 9, 0},
      {BlockType::Human, 1, 3, 1},
      {BlockType::Human, 2, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utils::GetCardID(c.type, c.level));
    const WarUnitAttr attr = Utils::GetWarUnitAttrFromCard(c.type, c.level);
    EXPECT_EQ(attr.MaxHP, c.hp);
    EXPECT_EQ(attr.Damage, c.damage);
    EXPECT_EQ(attr.MoveSpeed, 25.5f);
    const bool human = c.type == BlockType::Human;
    EXPECT_EQ(attr.AtkType, human ? AttackType::Far : AttackType::Near);
    EXPECT_EQ(attr.AtkDistance, human ? 12.0f : 0.0f);
    EXPECT_EQ(attr.AtkArea, 0);
    EXPECT_EQ(attr.AtkInterval, 1.0f);
  }

  // A unit without a card fights on the defaults, and the log says which card was missing.
  mf::test::LogCapture log;
  const WarUnitAttr missing = Utils::GetWarUnitAttrFromCard(BlockType::Human, 3);
  EXPECT_EQ(missing.MaxHP, 5);
  EXPECT_EQ(missing.Damage, 1);
  EXPECT_EQ(missing.MoveSpeed, 30.0f);
  EXPECT_EQ(missing.AtkType, AttackType::Near);
  ASSERT_EQ(log.At(mf::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.At(mf::LogLevel::Error)[0].find("no card Human_03"), std::string::npos);
}

TEST(UtilsEasyEnemyTest, EightTenthsTruncated) {
  struct Case {
    int value, expected;
  };
  for (const Case& c : {Case{25, 20}, Case{7, 5}, Case{1, 0}, Case{2, 1}, Case{0, 0}, Case{-5, -4},
                        Case{INT_MAX, 1717986944}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Utils::EasyEnemyValue(c.value), c.expected);
  }
}

TEST_F(UtilsBattleTest, RandomIndexesAreFreeAndTakenAfterwards) {
  // Drawn until the mask is full: every index once, none that was masked from the start.
  for (int round = 0; round < 50; ++round) {
    std::vector<int> mask = {1, 4, 4, 99, -2};
    std::set<int> drawn;
    for (int i = 0; i < 4; ++i) {
      const int index = Utils::GetRandomIndex(6, mask);
      ASSERT_TRUE(index == 0 || index == 2 || index == 3 || index == 5) << index;
      EXPECT_TRUE(drawn.insert(index).second) << index << " drawn twice";
      EXPECT_EQ(mask.back(), index);
      EXPECT_EQ(mask.size(), 6u + i);
    }
  }
  // Uniform among the free ones: each of three comes up about a third of the time.
  int counts[5] = {};
  for (int i = 0; i < 3000; ++i) {
    std::vector<int> mask = {0, 2};
    ++counts[Utils::GetRandomIndex(5, mask)];
  }
  EXPECT_EQ(counts[0] + counts[2], 0);
  for (int free : {1, 3, 4}) EXPECT_NEAR(counts[free], 1000, 100) << free;

  // Nothing free (the caller's fault): no index, the mask as it was, and a line in the log.
  mf::test::LogCapture log;
  std::vector<int> full = {0, 1, 2};
  EXPECT_EQ(Utils::GetRandomIndex(3, full), -1);
  EXPECT_EQ(full, (std::vector<int>{0, 1, 2}));
  std::vector<int> none;
  EXPECT_EQ(Utils::GetRandomIndex(0, none), -1);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(log.At(mf::LogLevel::Error).size(), 2u);
}

TEST_F(UtilsBattleTest, RandomIndexesFollowTheRunsSeed) {
  auto draws = [] {
    std::vector<int> mask;
    std::vector<int> order;
    for (int i = 0; i < 10; ++i) order.push_back(Utils::GetRandomIndex(10, mask));
    return order;
  };
  std::vector<int> first;
  {
    mf::Engine run(77);
    mf::InstallStandardModules(run);
    first = draws();
  }
  mf::Engine again(77);
  mf::InstallStandardModules(again);
  EXPECT_EQ(draws(), first);
}

TEST_F(UtilsBattleTest, ClipLengthsFromTheController) {
  auto controller = mf::AnimatorControllerBuilder()
                        .Trigger("TriggerAttack")
                        .State("Idle", "Idle", 2.0f)
                        .State("Attack", "Attack", 1.333f)
                        // A second state that plays a clip of the same name: the first counts.
                        .State("Attack2", "Attack", 9.0f)
                        .State("Empty")
                        .Build();
  ASSERT_NE(controller, nullptr);
  auto* animator = mf::GameObject::Create("Model")->AddComponent<mf::Animator>(controller);
  EXPECT_EQ(Utils::GetClipLength(animator, "Attack"), 1.333f);
  EXPECT_EQ(Utils::GetClipLength(animator, "Idle"), 2.0f);
  EXPECT_EQ(Utils::GetClipLength(animator, "Run"), 0.0f);
  EXPECT_EQ(Utils::GetClipLength(nullptr, "Attack"), 0.0f);
  auto* bare = mf::GameObject::Create("Bare")->AddComponent<mf::Animator>();
  EXPECT_EQ(Utils::GetClipLength(bare, "Attack"), 0.0f);
}

}  // namespace
