// Every setter and operation of the two records saves: applied once, the value is still there
// after the run ends and a new one starts on the same data directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "core/SettingData.h"
#include "core/Utils.h"
#include "platform/engine/DateTime.h"
#include "tests/support/GameFixture.h"

namespace {

using RecordSettersTest = mf::test::GameTest;

struct Row {
  const char* name;
  std::function<void()> apply;
  // Checked against the records as the next run loads them.
  std::function<void()> check;
};

TEST_F(RecordSettersTest, EverySetterAndOperationSurvivesARestart) {
  auto P = [] { return PlayerData::Instance(); };
  auto S = [] { return SettingData::Instance(); };
  const mf::DateTime loginTime = mf::DateTime::FromParts(2026, 3, 4, 5, 6, 7);
  // Every value differs from the field's default, so a row only passes if its own save did.
  const std::vector<Row> rows = {
      {"SetCurrentLevel", [&] { P()->SetCurrentLevel(7); },
       [&] { EXPECT_EQ(P()->CurrentLevel(), 7); }},
      {"SetCoin", [&] { P()->SetCoin(1234); }, [&] { EXPECT_EQ(P()->Coin(), 1234); }},
      {"SetArmyStr", [&] { P()->SetArmyStr("10_1_3;11_1_3"); },
       [&] { EXPECT_EQ(P()->ArmyStr(), "10_1_3;11_1_3"); }},
      {"SetAutoMergeCount", [&] { P()->SetAutoMergeCount(3); },
       [&] { EXPECT_EQ(P()->AutoMergeCount(), 3); }},
      {"Login",
       [&] {
         mf::Clock::Set(loginTime);
         P()->Login();
       },
       [&] {
         EXPECT_EQ(P()->LoginCount(), 1);
         EXPECT_TRUE(P()->HasRegister());
         EXPECT_EQ(P()->RegisterTimestamp(), Utils::DateToTimestamp(loginTime));
       }},
      {"GetCard", [&] { P()->GetCard("Human_02"); },
       [&] {
         EXPECT_EQ(P()->OwnedCardIDs(),
                   (std::vector<std::string>{"Human_01", "Monster_01", "Human_02"}));
       }},
      {"AddCoin",
       [&] {
         P()->SetCoin(1000);
         P()->AddCoin(250);
       },
       [&] { EXPECT_EQ(P()->Coin(), 1250); }},
      {"Buy a free human", [&] { P()->Buy(BlockType::Human, 0); },
       [&] { EXPECT_EQ(P()->HumanBoughtCount(), 1); }},
      {"Buy a paid monster",
       [&] {
         P()->SetCoin(500);
         P()->Buy(BlockType::Monster, 200);
       },
       [&] {
         EXPECT_EQ(P()->MonsterBoughtCount(), 1);
         EXPECT_EQ(P()->Coin(), 300);
       }},
      {"FinishGuide", [&] { P()->FinishGuide(2); },
       [&] { EXPECT_EQ(P()->FinishedGuideIndex(), std::vector<int32_t>{2}); }},
      {"SetHumanBoughtCount", [&] { P()->SetHumanBoughtCount(9); },
       [&] { EXPECT_EQ(P()->HumanBoughtCount(), 9); }},
      {"SetMonsterBoughtCount", [&] { P()->SetMonsterBoughtCount(11); },
       [&] { EXPECT_EQ(P()->MonsterBoughtCount(), 11); }},
      {"SetFinishedGuideIndex",
       [&] {
         P()->SetFinishedGuideIndex({0, 1});
       },
       [&] {
         EXPECT_EQ(P()->FinishedGuideIndex(), (std::vector<int32_t>{0, 1}));
       }},
      {"SetIsMusicOn", [&] { S()->SetIsMusicOn(false); }, [&] { EXPECT_FALSE(S()->IsMusicOn()); }},
      {"SetIsSoundOn", [&] { S()->SetIsSoundOn(false); }, [&] { EXPECT_FALSE(S()->IsSoundOn()); }},
      {"SetIsVibrateOn", [&] { S()->SetIsVibrateOn(false); },
       [&] { EXPECT_FALSE(S()->IsVibrateOn()); }},
      {"SetCamHSpeed", [&] { S()->SetCamHSpeed(2.5f); },
       [&] { EXPECT_EQ(S()->CamHSpeed(), 2.5f); }},
      {"SetCamVSpeed", [&] { S()->SetCamVSpeed(7.25f); },
       [&] { EXPECT_EQ(S()->CamVSpeed(), 7.25f); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both records loaded first: what the next run reads must come from this row's save, not
    // from a record written for the first time by the load itself.
    P();
    S();
    row.apply();
    Restart();
    row.check();
  }
}

}  // namespace
