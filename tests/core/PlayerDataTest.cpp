// The persistent records: defaults, login, prices, the one-off hooks and damaged saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/PlayerData.h"
#include "core/SettingData.h"
#include "core/Utils.h"
#include "platform/engine/DateTime.h"
#include "tests/support/GameFixture.h"

namespace {

using mf::test::GameTest;

class PlayerDataTest : public GameTest {
 protected:
  std::filesystem::path RecordFile(const std::string& pKey) {
    return DataDir() / "save" / (pKey + ".json");
  }
};

TEST_F(PlayerDataTest, FirstStartHasDefaultsAndIsSavedAtOnce) {
  mf::Clock::Set(mf::DateTime::FromParts(2026, 1, 2, 23, 30, 0));
  PlayerData* p = PlayerData::Instance();
  EXPECT_TRUE(std::filesystem::exists(RecordFile("PlayerData")))
      << "loading a fresh record saves it";
  EXPECT_EQ(p->CurrentLevel(), 1);
  EXPECT_EQ(p->Coin(), 0);
  EXPECT_EQ(p->ArmyStr(), "12_0_1");
  EXPECT_EQ(p->OwnedCardIDs(), (std::vector<std::string>{"Human_01", "Monster_01"}));
  EXPECT_EQ(p->AutoMergeCount(), 10);
  EXPECT_FALSE(p->HasRegister());
  p->Login();
  EXPECT_EQ(p->LoginCount(), 1);
  EXPECT_TRUE(p->HasRegister());
  int64_t stamp = p->RegisterTimestamp();
  EXPECT_EQ(stamp, Utils::DateToTimestamp(mf::DateTime::FromParts(2026, 1, 2, 23, 30, 0)));

  mf::Clock::Set(mf::DateTime::FromParts(2026, 1, 5, 8, 0, 0));
  Restart();
  PlayerData::Instance()->Login();
  EXPECT_EQ(PlayerData::Instance()->LoginCount(), 2);
  EXPECT_EQ(PlayerData::Instance()->RegisterTimestamp(), stamp) << "registration happens once";
}

TEST_F(PlayerDataTest, EveryChangeSurvivesARestart) {
  PlayerData* p = PlayerData::Instance();
  p->SetCurrentLevel(7);
  p->SetCoin(1234);
  p->SetArmyStr("10_1_3;11_1_3;12_0_1");
  p->GetCard("Human_02");
  p->BuyHuman();
  p->BuyMonster();
  p->BuyMonster();
  p->SetAutoMergeCount(3);
  p->FinishGuide(0);
  p->FinishGuide(2);
  SettingData::Instance()->SetIsSoundOn(false);
  SettingData::Instance()->SetCamHSpeed(2.5f);
  Restart();
  p = PlayerData::Instance();
  EXPECT_EQ(p->CurrentLevel(), 7);
  EXPECT_EQ(p->CurrentLevelID(), 6);
  EXPECT_EQ(p->Coin(), 1234);
  EXPECT_EQ(p->ArmyStr(), "10_1_3;11_1_3;12_0_1");
  EXPECT_EQ(p->OwnedCardIDs(), (std::vector<std::string>{"Human_01", "Monster_01", "Human_02"}));
  EXPECT_EQ(p->HumanBoughtCount(), 1);
  EXPECT_EQ(p->MonsterBoughtCount(), 2);
  EXPECT_EQ(p->AutoMergeCount(), 3);
  EXPECT_TRUE(p->CheckGuide(2));
  EXPECT_FALSE(p->CheckGuide(1));
  EXPECT_FALSE(SettingData::Instance()->IsSoundOn());
  EXPECT_TRUE(SettingData::Instance()->IsVibrateOn());
  EXPECT_FLOAT_EQ(SettingData::Instance()->CamHSpeed(), 2.5f);
  EXPECT_FLOAT_EQ(SettingData::Instance()->CamVSpeed(), 3.0f);
}

TEST_F(PlayerDataTest, RepeatedCardOrGuideChangesNothingAndDoesNotSave) {
  PlayerData* p = PlayerData::Instance();
  std::filesystem::remove(RecordFile("PlayerData"));
  p->GetCard("Monster_01");
  p->FinishGuide(-1);  // a new guide index does save...
  ASSERT_TRUE(std::filesystem::exists(RecordFile("PlayerData")));
  std::filesystem::remove(RecordFile("PlayerData"));
  p->FinishGuide(-1);  // ...the same one again does not
  p->GetCard("Human_01");
  EXPECT_FALSE(std::filesystem::exists(RecordFile("PlayerData")));
  EXPECT_EQ(p->OwnedCardIDs().size(), 2u);
  EXPECT_EQ(p->FinishedGuideIndex().size(), 1u);
}

TEST(PriceTest, PriceStepsGrowEverySixtyFourPurchases) {
  struct Case {
    int bought, price;
  };
  for (Case c : {Case{0, 0}, Case{1, 200}, Case{2, 400}, Case{63, 12600}, Case{64, 25600},
                 Case{127, 50800}, Case{128, 76800}, Case{-1, -200}}) {
    EXPECT_EQ(PlayerData::Price(c.bought), c.price) << "bought " << c.bought;
  }
}

TEST_F(PlayerDataTest, PricesAndSellBaseFollowTheBoughtCounts) {
  PlayerData* p = PlayerData::Instance();
  EXPECT_EQ(p->HumanPrice(), 0);
  EXPECT_EQ(p->CurrentSellBase(), 0) << "nothing bought: a sale is worth nothing, never a cost";
  for (int i = 0; i < 5; ++i) p->BuyHuman();
  EXPECT_EQ(p->HumanPrice(), 1000);
  EXPECT_EQ(p->MonsterPrice(), 0);
  EXPECT_EQ(p->CurrentSellBase(), 800) << "only humans bought: their last price";
  for (int i = 0; i < 3; ++i) p->BuyMonster();
  EXPECT_EQ(p->CurrentSellBase(), 400) << "the smaller of the two last prices";
  for (int i = 0; i < 59; ++i) p->BuyHuman();
  EXPECT_EQ(p->HumanBoughtCount(), 64);
  EXPECT_EQ(p->HumanPrice(), 25600);
}

TEST_F(PlayerDataTest, ArmyIsFullWithFifteenEntries) {
  auto army = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ";" : "") + std::to_string(i) + "_0_1";
    return s;
  };
  PlayerData* p = PlayerData::Instance();
  for (auto [n, full] :
       {std::pair{15, true}, std::pair{14, false}, std::pair{0, false}, std::pair{1, false}}) {
    p->SetArmyStr(army(n));
    EXPECT_EQ(p->IsArmyFull(), full) << n << " entries";
  }
}

TEST_F(PlayerDataTest, AutoMergeOpensAboveTheRemoteLevel) {
  PlayerData* p = PlayerData::Instance();
  p->SetCurrentLevel(20);
  EXPECT_FALSE(p->IsAutoMergeEnabled());
  p->SetCurrentLevel(21);
  EXPECT_TRUE(p->IsAutoMergeEnabled());
}

int gFirstDefaults = 0;
int gBuildDefaults = 0;
class Journal : public StorageBase<Journal> {
 public:
  static constexpr const char* kStorageKey = "Journal";
  void InitFirstDefault() override { ++gFirstDefaults; }
  void InitBuildDefault() override { ++gBuildDefaults; }
  bool FromJson(const nlohmann::json&, std::string&) { return true; }
  void ToJson(nlohmann::json&) const {}
};

TEST_F(PlayerDataTest, OneOffHooksRunOncePerInstallAndOncePerBuild) {
  gFirstDefaults = gBuildDefaults = 0;
  Journal::Instance();
  EXPECT_EQ(gFirstDefaults, 1);
  EXPECT_EQ(gBuildDefaults, 1);
  EXPECT_EQ(mPrefs->GetInt("FirstDefault_Journal"), 1);
  EXPECT_EQ(mPrefs->GetInt("BuildDefault_Journaltest-build-1"), 1);
  Journal::Unload();
  Restart();
  Journal::Instance();
  EXPECT_EQ(gFirstDefaults, 1);
  EXPECT_EQ(gBuildDefaults, 1);
  Journal::Unload();
  mBuildId = "test-build-2";
  Restart();
  Journal::Instance();
  EXPECT_EQ(gFirstDefaults, 1) << "a new build is not a new install";
  EXPECT_EQ(gBuildDefaults, 2);
  Journal::Unload();
}

TEST_F(PlayerDataTest, DamagedRecordIsSetAsideAndStartsFromDefaults) {
  struct Case {
    const char* name;
    const char* bytes;
  };
  const Case cases[] = {
      {"wrong field type", R"({"mCurrentLevel": "seven", "mCoin": 5})"},
      {"out of range", R"({"mCoin": 99999999999})"},
      {"list of numbers as cards", R"({"mOwnedCardIDs": [1, 2]})"},
      {"truncated", R"({"mCurrentLevel": 3, "mCo)"},
      {"not json", "garbage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingData::Instance()->SetIsSoundOn(false);
    Restart();
    for (auto& e : std::filesystem::directory_iterator(DataDir() / "save"))
      if (e.path().string().find(".damaged-") != std::string::npos)
        std::filesystem::remove(e.path());
    mf::test::WriteBytes(RecordFile("PlayerData"), c.bytes);
    mf::test::LogCapture log;
    PlayerData* p = PlayerData::Instance();
    EXPECT_EQ(p->CurrentLevel(), 1);
    EXPECT_EQ(p->Coin(), 0);
    auto aside = RecordFile("PlayerData").string() + ".damaged-1";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(mf::test::ReadBytes(aside), c.bytes) << "the damaged bytes are kept as they were";
    bool named = false;
    for (const auto& line : log.At(mf::LogLevel::Warning))
      named |= line.find(aside) != std::string::npos;
    EXPECT_TRUE(named) << "a log line names where the damaged file went";
    EXPECT_FALSE(SettingData::Instance()->IsSoundOn()) << "the other record is untouched";
  }
}

}  // namespace
