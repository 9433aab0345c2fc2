// The persistent records: defaults, login, prices, the one-off hooks and damaged saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>

#include "core/BlockType.h"
#include "core/PlayerData.h"
#include "core/SettingData.h"
#include "core/Utils.h"
#include "core/base/Singletons.h"
#include "platform/engine/DateTime.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/GameFixture.h"

namespace {

using mf::test::GameTest;

class PlayerDataTest : public GameTest {
 protected:
  std::filesystem::path RecordFile(const std::string& pKey) {
    return DataDir() / "save" / (pKey + ".json");
  }
  // Forgets the copies of damaged files that earlier cases set aside.
  void ClearSetAside() {
    std::filesystem::create_directories(DataDir() / "save");
    for (auto& e : std::filesystem::directory_iterator(DataDir() / "save"))
      if (e.path().string().find(".damaged-") != std::string::npos)
        std::filesystem::remove(e.path());
  }
};

TEST_F(PlayerDataTest, FirstStartHasDefaultsAndIsSavedAtOnce) {
  // The clock is fixed before the first login because Login stamps the registration with the
  // current time, and the expected stamp below is built from the same date.
  mf::Clock::Set(mf::DateTime::FromParts(2026, 1, 2, 23, 30, 0));
  PlayerData* p = PlayerData::Instance();
  // No setter has run yet, so the file can only come from the load itself.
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

  // Three days later the login must be counted again, while the registration stamp keeps the value
  // of the first day.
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
  p->Buy(BlockType::Human, 0);
  p->Buy(BlockType::Monster, 0);
  p->Buy(BlockType::Monster, 0);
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
  // Deleting the file turns the question of whether a call saved into whether the file exists
  // again. The record stays loaded in memory, so the calls below work without it.
  std::filesystem::remove(RecordFile("PlayerData"));
  p->GetCard("Monster_01");
  p->FinishGuide(4);  // a new guide index does save...
  ASSERT_TRUE(std::filesystem::exists(RecordFile("PlayerData")));
  std::filesystem::remove(RecordFile("PlayerData"));
  p->FinishGuide(4);  // ...the same one again does not
  p->GetCard("Human_01");
  EXPECT_FALSE(std::filesystem::exists(RecordFile("PlayerData")));
  // Both cards come from the defaults and the one guide is index 4, so neither repeat added a
  // second entry.
  EXPECT_EQ(p->OwnedCardIDs().size(), 2u);
  EXPECT_EQ(p->FinishedGuideIndex().size(), 1u);
}

// The highest value of the 32-bit fields, used below as the ceiling for prices and counters and as
// the upper edge that still loads.
constexpr int kIntMax = std::numeric_limits<int32_t>::max();

// The unit price starts at 200 and rises by 200 with each full 64 purchases, and the whole is
// multiplied by the count. So 63 gives 63 * 200 = 12600, while 64 gives 64 * 400 = 25600 and 128
// gives 128 * 600 = 76800.
TEST(PriceTest, PriceStepsGrowEverySixtyFourPurchases) {
  struct Case {
    int bought, price;
  };
  // 26188 / 64 is 409 in whole numbers, so the unit price is 410 * 200 = 82000 and the product
  // 2147416000 still fits an int. One more purchase gives 2147498000, which does not. INT32_MIN
  // also ends at the ceiling, because its unit price is negative as well and the product of the
  // two is a huge positive number.
  for (Case c : {Case{0, 0}, Case{1, 200}, Case{2, 400}, Case{63, 12600}, Case{64, 25600},
                 Case{127, 50800}, Case{128, 76800}, Case{-1, -200},
                 // Past the largest price an int holds, every price is that largest one.
                 Case{26188, 2147416000}, Case{26189, kIntMax}, Case{1000000, kIntMax},
                 Case{kIntMax, kIntMax}, Case{INT32_MIN, kIntMax}}) {
    EXPECT_EQ(PlayerData::Price(c.bought), c.price) << "bought " << c.bought;
  }
}

TEST_F(PlayerDataTest, PricesAndSellBaseFollowTheBoughtCounts) {
  PlayerData* p = PlayerData::Instance();
  EXPECT_EQ(p->HumanPrice(), 0);
  EXPECT_EQ(p->CurrentSellBase(), 0) << "nothing bought: a sale is worth nothing, never a cost";
  for (int i = 0; i < 5; ++i) p->Buy(BlockType::Human, 0);
  EXPECT_EQ(p->HumanPrice(), 1000);
  EXPECT_EQ(p->MonsterPrice(), 0);
  EXPECT_EQ(p->CurrentSellBase(), 800) << "only humans bought: their last price";
  for (int i = 0; i < 3; ++i) p->Buy(BlockType::Monster, 0);
  EXPECT_EQ(p->CurrentSellBase(), 400) << "the smaller of the two last prices";
  for (int i = 0; i < 59; ++i) p->Buy(BlockType::Human, 0);
  EXPECT_EQ(p->HumanBoughtCount(), 64);
  EXPECT_EQ(p->HumanPrice(), 25600);
}

TEST_F(PlayerDataTest, ArmyIsFullWithFifteenEntries) {
  // Builds an army string of n entries with a semicolon between them but none at the end, so 2
  // gives "0_0_1;1_0_1" and 15 entries hold 14 separators.
  auto army = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ";" : "") + std::to_string(i) + "_0_1";
    return s;
  };
  PlayerData* p = PlayerData::Instance();
  // Zero entries is the empty string, which must count as an empty army, and one entry has no
  // separator at all.
  for (auto [n, full] :
       {std::pair{15, true}, std::pair{14, false}, std::pair{0, false}, std::pair{1, false}}) {
    p->SetArmyStr(army(n));
    EXPECT_EQ(p->IsArmyFull(), full) << n << " entries";
  }
}

// The comparison is strict: at the threshold level of 20 auto merge is still closed, and 21 is the
// first level that opens it.
TEST_F(PlayerDataTest, AutoMergeOpensAboveTheRemoteLevel) {
  PlayerData* p = PlayerData::Instance();
  p->SetCurrentLevel(20);
  EXPECT_FALSE(p->IsAutoMergeEnabled());
  p->SetCurrentLevel(21);
  EXPECT_TRUE(p->IsAutoMergeEnabled());
}

// The hook counters are globals because they must outlive the record, which is rebuilt by each
// Restart. For the same reason a test that uses them has to set them to zero first.
int gFirstDefaults = 0;
int gBuildDefaults = 0;
// A record without fields of its own, enough to be loaded, saved and flagged as set up. Its hooks
// do nothing but count, so a test can tell exactly when the storage base calls them.
class Journal : public StorageBase<Journal> {
 public:
  static constexpr const char* kStorageKey = "Journal";
  void InitFirstDefault() override { ++gFirstDefaults; }
  void InitBuildDefault() override { ++gBuildDefaults; }

 private:
  // The field table is private, and the storage base needs this friendship to read it.
  friend class StorageBase<Journal>;
  static record_fields::Table Fields() { return {}; }
};

TEST_F(PlayerDataTest, OneOffHooksRunOncePerInstallAndOncePerBuild) {
  gFirstDefaults = gBuildDefaults = 0;
  Journal::Instance();
  EXPECT_EQ(gFirstDefaults, 1);
  EXPECT_EQ(gBuildDefaults, 1);
  EXPECT_EQ(mPrefs->GetInt("FirstDefault_Journal"), 1);
  // The per-build flag has the build ID appended to the record's key, so a new build looks for a
  // flag that does not exist yet. The per-install flag has no build in its name and stays valid.
  EXPECT_EQ(mPrefs->GetInt("BuildDefault_Journaltest-build-1"), 1);
  Restart();
  Journal::Instance();
  EXPECT_EQ(gFirstDefaults, 1);
  EXPECT_EQ(gBuildDefaults, 1);
  // The new ID is set before Restart so that the next run starts under it. Only the build hook may
  // then run again, which takes its count from 1 to 2.
  mBuildId = "test-build-2";
  Restart();
  Journal::Instance();
  EXPECT_EQ(gFirstDefaults, 1) << "a new build is not a new install";
  EXPECT_EQ(gBuildDefaults, 2);
}

// The one-off flags are written after the record: if the record never reaches the disk (a kill
// between the two writes, a full disk), the next start runs the one-off set-up again instead of
// skipping it for a record that does not have it.
TEST_F(PlayerDataTest, OneOffFlagsFollowTheRecordToTheDisk) {
  gFirstDefaults = gBuildDefaults = 0;
  // With a plain file in the place of the folder, save/Journal.json cannot be created and the
  // write of the record fails. The hooks have already run by then, so their counters stand at 1
  // without any flag in the preferences.
  mf::test::WriteBytes(DataDir() / "save", "a file where the save folder should be");
  Journal::Instance();
  EXPECT_EQ(gFirstDefaults, 1);
  EXPECT_EQ(gBuildDefaults, 1);
  EXPECT_FALSE(mPrefs->HasKey("FirstDefault_Journal"));
  EXPECT_FALSE(mPrefs->HasKey("BuildDefault_Journaltest-build-1"));
  // Clearing the blockage lets the next run create the folder. The build ID has not changed, so
  // the second call of both hooks comes from the missing flags alone.
  std::filesystem::remove(DataDir() / "save");
  Restart();
  Journal::Instance();
  EXPECT_EQ(gFirstDefaults, 2) << "the first set-up never reached the disk";
  EXPECT_EQ(gBuildDefaults, 2);
  EXPECT_EQ(mPrefs->GetInt("FirstDefault_Journal"), 1);
  EXPECT_EQ(mPrefs->GetInt("BuildDefault_Journaltest-build-1"), 1);
}

// A file that is not a JSON object of a record at all holds nothing to keep: it is set aside
// byte for byte, with a line naming the copy, and the record starts from its defaults; the other
// record is not touched.
TEST_F(PlayerDataTest, AFileThatIsNoRecordIsSetAsideAndStartsFromDefaults) {
  struct Case {
    const char* name;
    const char* bytes;
  };
  const Case cases[] = {
      {"truncated", R"({"mCurrentLevel": 3, "mCo)"},
      {"not json", "garbage"},
      {"empty", ""},
      {"an array", R"([{"mCurrentLevel": 3}])"},
      {"a member twice", R"({"mCurrentLevel": 3, "mCurrentLevel": 4})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingData::Instance()->SetIsSoundOn(false);
    Restart();
    ClearSetAside();
    mf::test::WriteBytes(RecordFile("PlayerData"), c.bytes);
    mf::test::LogCapture log;
    PlayerData* p = PlayerData::Instance();
    EXPECT_EQ(p->CurrentLevel(), 1);
    EXPECT_EQ(p->Coin(), 0);
    auto aside = RecordFile("PlayerData").string() + ".damaged-1";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(mf::test::ReadBytes(aside), c.bytes) << "the damaged bytes are kept as they were";
    const auto warnings = log.At(mf::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(aside), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("starting from defaults"), std::string::npos) << warnings[0];
    EXPECT_FALSE(SettingData::Instance()->IsSoundOn()) << "the other record is untouched";
  }
}

// One bad field costs that field, not the player's progress: a value out of its range is
// clamped into it, a value of the wrong type leaves its field at the default, an unusable list
// entry is dropped, and everything else the file holds is loaded. Each repaired field has one
// warning naming it; the file as it was is kept aside whole, with one line naming the copy; the
// record as loaded is saved at once and loads again as it is, without a word.
TEST_F(PlayerDataTest, DamagedFieldsCostOnlyThemselves) {
  using Check = std::function<void(const PlayerData&, const SettingData&)>;
  struct Case {
    const char* key;
    std::string bytes;
    std::vector<const char*> fields;  // the fields repaired, each named by one warning
    Check keeps;
  };
  const std::vector<std::string> kDefaultCards = {"Human_01", "Monster_01"};
  // The sound fields of the player's file: what must survive next to the damage.
  const std::string kSound = R"("mCurrentLevel": 7, "mCoin": 1234, "mArmyStr": "10_1_3")";
  auto soundKept = [](const PlayerData& p) {
    EXPECT_EQ(p.CurrentLevel(), 7);
    EXPECT_EQ(p.Coin(), 1234);
    EXPECT_EQ(p.ArmyStr(), "10_1_3");
  };
  const Case cases[] = {
      {"PlayerData",
       R"({"mCoin": -5, "mCurrentLevel": 7, "mArmyStr": "10_1_3"})",
       {"mCoin"},
       [](const PlayerData& p, const SettingData&) {
         EXPECT_EQ(p.Coin(), 0);
         EXPECT_EQ(p.CurrentLevel(), 7);
         EXPECT_EQ(p.ArmyStr(), "10_1_3");
       }},
      {"PlayerData",
       R"({"mCurrentLevel": 0, "mCoin": 1234})",
       {"mCurrentLevel"},
       [](const PlayerData& p, const SettingData&) {
         EXPECT_EQ(p.CurrentLevel(), 1);
         EXPECT_EQ(p.Coin(), 1234);
       }},
      {"PlayerData",
       R"({"mCurrentLevel": -2147483648, "mCoin": 1234})",
       {"mCurrentLevel"},
       [](const PlayerData& p, const SettingData&) {
         EXPECT_EQ(p.CurrentLevel(), 1);
         EXPECT_EQ(p.CurrentLevelID(), 0);
       }},
      {"PlayerData",
       R"({"mCurrentLevel": 2147483648, "mCoin": 1234})",
       {"mCurrentLevel"},
       [](const PlayerData& p, const SettingData&) { EXPECT_EQ(p.CurrentLevel(), kIntMax); }},
      {"PlayerData",
       "{" + kSound + R"(, "mHumanBoughtCount": 18446744073709551615})",
       {"mHumanBoughtCount"},
       [&](const PlayerData& p, const SettingData&) {
         soundKept(p);
         EXPECT_EQ(p.HumanBoughtCount(), kIntMax);
       }},
      {"PlayerData",
       "{" + kSound + R"(, "mMonsterBoughtCount": -7, "mLoginCount": -1})",
       {"mLoginCount", "mMonsterBoughtCount"},
       [&](const PlayerData& p, const SettingData&) {
         soundKept(p);
         EXPECT_EQ(p.MonsterBoughtCount(), 0);
         EXPECT_EQ(p.LoginCount(), 0);
       }},
      {"PlayerData",
       R"({"mCoin": "5000", "mCurrentLevel": 7})",
       {"mCoin"},
       [](const PlayerData& p, const SettingData&) {
         EXPECT_EQ(p.Coin(), 0) << "a text is no number: the default";
         EXPECT_EQ(p.CurrentLevel(), 7);
       }},
      {"PlayerData",
       R"({"mCoin": 12.5, "mAutoMergeCount": null, "mCurrentLevel": 7})",
       {"mCoin", "mAutoMergeCount"},
       [](const PlayerData& p, const SettingData&) {
         EXPECT_EQ(p.Coin(), 0) << "a fraction is no integer";
         EXPECT_EQ(p.AutoMergeCount(), 10);
         EXPECT_EQ(p.CurrentLevel(), 7);
       }},
      {"PlayerData",
       "{" + kSound + R"(, "mRegisterTimestamp": -1, "mHasRegister": 1})",
       {"mRegisterTimestamp", "mHasRegister"},
       [&](const PlayerData& p, const SettingData&) {
         soundKept(p);
         EXPECT_EQ(p.RegisterTimestamp(), 0);
         EXPECT_FALSE(p.HasRegister());
       }},
      {"PlayerData",
       "{" + kSound +
           R"(, "mOwnedCardIDs": ["Human_01", "Human_02", "Human_01", 3, "Monster\u0000_02",)"
           R"( "Monster_02"]})",
       {"mOwnedCardIDs"},
       [&](const PlayerData& p, const SettingData&) {
         soundKept(p);
         EXPECT_EQ(p.OwnedCardIDs(),
                   (std::vector<std::string>{"Human_01", "Human_02", "Monster_02"}));
       }},
      {"PlayerData",
       "{" + kSound + R"(, "mOwnedCardIDs": "Human_02"})",
       {"mOwnedCardIDs"},
       [&](const PlayerData& p, const SettingData&) {
         soundKept(p);
         EXPECT_EQ(p.OwnedCardIDs(), kDefaultCards) << "no list: the default";
       }},
      {"PlayerData",
       "{" + kSound + R"(, "mOwnedCardIDs": [1, 2]})",
       {"mOwnedCardIDs"},
       [&](const PlayerData& p, const SettingData&) {
         soundKept(p);
         EXPECT_TRUE(p.OwnedCardIDs().empty()) << "a list with no usable entry is empty";
       }},
      {"PlayerData",
       "{" + kSound + R"(, "mFinishedGuideIndex": [0, -1, 2, 2, 1.5, "1", 1]})",
       {"mFinishedGuideIndex"},
       [&](const PlayerData& p, const SettingData&) {
         soundKept(p);
         // Never clamped: -1 made 0 would mark a guide finished that the player never did.
         EXPECT_EQ(p.FinishedGuideIndex(), (std::vector<int32_t>{0, 2, 1}));
       }},
      {"PlayerData",
       R"({"mArmyStr": "12_0_1\u0000;13_0_1", "mCoin": 1234, "mGems": 12})",
       {"mArmyStr"},
       [](const PlayerData& p, const SettingData&) {
         EXPECT_EQ(p.ArmyStr(), "12_0_1");
         EXPECT_EQ(p.Coin(), 1234);
       }},
      {"PlayerData",
       R"({"mArmyStr": 12, "mCoin": 1234})",
       {"mArmyStr"},
       [](const PlayerData& p, const SettingData&) { EXPECT_EQ(p.ArmyStr(), "12_0_1"); }},
      {"SettingData",
       R"({"mCamHSpeed": 1e39, "mIsSoundOn": false})",
       {"mCamHSpeed"},
       [](const PlayerData&, const SettingData& s) {
         EXPECT_EQ(s.CamHSpeed(), 1000.0f) << "beyond the float range is beyond 1000";
         EXPECT_FALSE(s.IsSoundOn());
       }},
      {"SettingData",
       R"({"mCamHSpeed": -1e39, "mCamVSpeed": -0.5, "mIsMusicOn": false})",
       {"mCamHSpeed", "mCamVSpeed"},
       [](const PlayerData&, const SettingData& s) {
         EXPECT_EQ(s.CamHSpeed(), 0.0f);
         EXPECT_EQ(s.CamVSpeed(), 0.0f);
         EXPECT_FALSE(s.IsMusicOn());
       }},
      {"SettingData",
       R"({"mCamVSpeed": 1000.5, "mCamHSpeed": 2.5})",
       {"mCamVSpeed"},
       [](const PlayerData&, const SettingData& s) {
         EXPECT_EQ(s.CamVSpeed(), 1000.0f);
         EXPECT_EQ(s.CamHSpeed(), 2.5f);
       }},
      {"SettingData",
       R"({"mCamVSpeed": null, "mIsSoundOn": "yes", "mIsVibrateOn": false})",
       {"mCamVSpeed", "mIsSoundOn"},
       [](const PlayerData&, const SettingData& s) {
         EXPECT_EQ(s.CamVSpeed(), 3.0f);
         EXPECT_TRUE(s.IsSoundOn());
         EXPECT_FALSE(s.IsVibrateOn());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Restart();
    ClearSetAside();
    std::filesystem::remove(RecordFile("PlayerData"));
    std::filesystem::remove(RecordFile("SettingData"));
    mf::test::WriteBytes(RecordFile(c.key), c.bytes);
    std::string written;
    {
      mf::test::LogCapture log;
      c.keeps(*PlayerData::Instance(), *SettingData::Instance());
      const auto aside = RecordFile(c.key).string() + ".damaged-1";
      ASSERT_TRUE(std::filesystem::exists(aside));
      EXPECT_EQ(mf::test::ReadBytes(aside), c.bytes) << "the file as it was, byte for byte";
      const auto warnings = log.At(mf::LogLevel::Warning);
      ASSERT_EQ(warnings.size(), c.fields.size() + 1);
      for (size_t i = 0; i < c.fields.size(); ++i) {
        // The fields' lines come in the table's order, then the line naming the copy.
        const std::string field = std::string("field ") + c.fields[i];
        const bool named = std::any_of(warnings.begin(), warnings.end() - 1, [&](auto& line) {
          return line.find(field + " ") != std::string::npos;
        });
        EXPECT_TRUE(named) << field;
        EXPECT_NE(warnings.back().find(c.fields[i]), std::string::npos) << warnings.back();
      }
      EXPECT_NE(warnings.back().find(aside), std::string::npos) << warnings.back();
      EXPECT_NE(warnings.back().find("can be used"), std::string::npos) << warnings.back();
      written = mf::test::ReadBytes(RecordFile(c.key));
      // A field a newer version wrote survives the repair.
      if (c.bytes.find("mGems") != std::string::npos) {
        EXPECT_NE(written.find("\"mGems\": 12"), std::string::npos) << written;
      }
    }
    mf::test::LogCapture log;
    Restart();
    c.keeps(*PlayerData::Instance(), *SettingData::Instance());
    EXPECT_TRUE(log.At(mf::LogLevel::Warning).empty()) << "what was written back is clean";
    EXPECT_FALSE(std::filesystem::exists(RecordFile(c.key).string() + ".damaged-2"));
    EXPECT_EQ(mf::test::ReadBytes(RecordFile(c.key)), written) << "and stays as it is";
  }
}

// The counterpart of the damaged values: the outermost legal ones must load unchanged and without
// a log line. An empty card list and an empty army are legal too.
TEST_F(PlayerDataTest, ValuesAtTheEdgesOfTheirRangesLoad) {
  mf::test::WriteBytes(RecordFile("PlayerData"),
                       R"({"mCurrentLevel": 2147483647, "mCoin": 2147483647, "mLoginCount": 0,)"
                       R"( "mRegisterTimestamp": 9223372036854775807, "mFinishedGuideIndex": [0,)"
                       R"( 2147483647], "mOwnedCardIDs": [], "mArmyStr": ""})");
  mf::test::WriteBytes(RecordFile("SettingData"), R"({"mCamHSpeed": 0, "mCamVSpeed": 1000})");
  mf::test::LogCapture log;
  EXPECT_EQ(PlayerData::Instance()->CurrentLevel(), kIntMax);
  EXPECT_EQ(PlayerData::Instance()->Coin(), kIntMax);
  EXPECT_EQ(PlayerData::Instance()->RegisterTimestamp(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(PlayerData::Instance()->FinishedGuideIndex(), (std::vector<int32_t>{0, kIntMax}));
  EXPECT_EQ(SettingData::Instance()->CamHSpeed(), 0.0f);
  EXPECT_EQ(SettingData::Instance()->CamVSpeed(), 1000.0f);
  EXPECT_TRUE(log.Empty());
}

// Every counter of the record stops at the largest int instead of wrapping round to a negative
// one (undefined behaviour, and once a win at the highest level sent the player to level 1),
// and what it stopped at is saved and loads again as it is.
TEST_F(PlayerDataTest, CountersSaturateAtTheLargestInt) {
  struct Case {
    const char* field;
    std::function<void(PlayerData&)> count;
    std::function<int(const PlayerData&)> read;
  };
  const Case cases[] = {
      {"mCurrentLevel", [](PlayerData& p) { p.AdvanceLevel(); },
       [](const PlayerData& p) { return p.CurrentLevel(); }},
      {"mLoginCount", [](PlayerData& p) { p.Login(); },
       [](const PlayerData& p) { return p.LoginCount(); }},
      {"mHumanBoughtCount", [](PlayerData& p) { p.Buy(BlockType::Human, 0); },
       [](const PlayerData& p) { return p.HumanBoughtCount(); }},
      {"mMonsterBoughtCount", [](PlayerData& p) { p.Buy(BlockType::Monster, 0); },
       [](const PlayerData& p) { return p.MonsterBoughtCount(); }},
      {"mAutoMergeCount", [](PlayerData& p) { p.AddAutoMergeCount(1); },
       [](const PlayerData& p) { return p.AutoMergeCount(); }},
      {"mAutoMergeCount", [](PlayerData& p) { p.AddAutoMergeCount(kIntMax); },
       [](const PlayerData& p) { return p.AutoMergeCount(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    mf::test::WriteBytes(RecordFile("PlayerData"), std::string(R"({"mHasRegister": true, ")") +
                                                       c.field + R"(": 2147483646})");
    Restart();
    PlayerData* p = PlayerData::Instance();
    c.count(*p);
    EXPECT_EQ(c.read(*p), kIntMax);
    c.count(*p);
    EXPECT_EQ(c.read(*p), kIntMax) << "stays at the top";
    mf::test::LogCapture log;
    Restart();
    EXPECT_EQ(c.read(*PlayerData::Instance()), kIntMax) << "saved, and loads as it is";
    EXPECT_TRUE(log.At(mf::LogLevel::Warning).empty());
  }
  PlayerData* p = PlayerData::Instance();
  p->SetHumanBoughtCount(kIntMax);
  p->SetMonsterBoughtCount(kIntMax);
  EXPECT_EQ(p->HumanPrice(), kIntMax);
  EXPECT_EQ(p->CurrentSellBase(), kIntMax);
}

// Every coin earned or spent goes through AddCoin: the sum never wraps, stops quietly at the top
// of the field's range and at 0 with a warning (more taken than there was); it is saved.
TEST_F(PlayerDataTest, CoinsAddSaturatingAtBothEndsOfTheirRange) {
  constexpr int kIntMin = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* what;
    int coins, delta, after;
    bool warns;
  };
  const Case cases[] = {
      {"an ordinary sale", 100, 250, 350, false},
      {"an ordinary payment", 350, -200, 150, false},
      {"nothing", 42, 0, 42, false},
      {"spending every coin", 200, -200, 0, false},
      {"up to the largest int exactly", kIntMax - 10, 10, kIntMax, false},
      {"past the largest int", kIntMax - 10, 11, kIntMax, false},
      {"the largest int on the largest int", kIntMax, kIntMax, kIntMax, false},
      {"taking more than there is", 100, -101, 0, true},
      {"taking the most an int can", 0, kIntMin, 0, true},
      {"the largest int taken from nothing", 0, -kIntMax, 0, true},
      {"the most an int can from the largest int", kIntMax, kIntMin, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData* p = PlayerData::Instance();
    p->SetCoin(c.coins);
    mf::test::LogCapture log;
    p->AddCoin(c.delta);
    EXPECT_EQ(p->Coin(), c.after);
    const auto warnings = log.At(mf::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_NE(warnings[0].find("mCoin"), std::string::npos) << warnings[0];
    }
    Restart();
    EXPECT_EQ(PlayerData::Instance()->Coin(), c.after) << "saved";
  }
}

// A purchase counts (raising that kind's price) and takes the price shown; a free one (0) takes
// no coins but counts all the same; a price beyond the coins leaves 0, never a debt.
TEST_F(PlayerDataTest, BuyCountsThePurchaseAndTakesItsPrice) {
  struct Case {
    const char* what;
    BlockType type;
    int coins, price, coinsAfter;
    int humansAfter, monstersAfter;
  };
  const Case cases[] = {
      {"a paid human", BlockType::Human, 1000, 200, 800, 2, 1},
      {"a paid monster", BlockType::Monster, 1000, 200, 800, 1, 2},
      {"a free human", BlockType::Human, 1000, 0, 1000, 2, 1},
      {"a free monster", BlockType::Monster, 0, 0, 0, 1, 2},
      {"every coin", BlockType::Human, 200, 200, 0, 2, 1},
      {"more than the coins", BlockType::Monster, 150, 200, 0, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData* p = PlayerData::Instance();
    p->SetHumanBoughtCount(1);
    p->SetMonsterBoughtCount(1);
    p->SetCoin(c.coins);
    p->Buy(c.type, c.price);
    EXPECT_EQ(p->Coin(), c.coinsAfter);
    EXPECT_EQ(p->HumanBoughtCount(), c.humansAfter);
    EXPECT_EQ(p->MonsterBoughtCount(), c.monstersAfter);
    Restart();
    EXPECT_EQ(PlayerData::Instance()->Coin(), c.coinsAfter) << "saved";
    EXPECT_EQ(PlayerData::Instance()->HumanBoughtCount(), c.humansAfter) << "saved";
  }
}

// The game must never write what it would call damaged at the next start: a setter keeps its
// field inside the field's range, with a warning naming the field.
TEST_F(PlayerDataTest, SettersKeepTheirFieldsInRange) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kInf = std::numeric_limits<float>::infinity();
  PlayerData* p = PlayerData::Instance();
  SettingData* s = SettingData::Instance();
  // These starting values differ from the defaults, so a refused value that leaves the old one in
  // place cannot be confused with a reset.
  p->SetArmyStr("10_1_3");
  s->SetCamHSpeed(2.5f);
  s->SetCamVSpeed(1.5f);
  struct Case {
    const char* field;
    std::function<void()> set;
    std::function<bool()> holds;
  };
  // Finite numbers are pulled to the nearest end of the range, so a level of -5 becomes 1 and a
  // speed of 1e30 becomes 1000. Values with no nearest legal one, such as NaN, an infinity, a
  // negative guide index or text that is not valid UTF-8, are dropped and the field keeps what it
  // had. The explicit length of 6 keeps the NUL inside the army string, which a plain literal
  // would lose.
  const Case cases[] = {
      {"mCurrentLevel", [&] { p->SetCurrentLevel(-5); }, [&] { return p->CurrentLevel() == 1; }},
      {"mCoin", [&] { p->SetCoin(-100); }, [&] { return p->Coin() == 0; }},
      {"mAutoMergeCount", [&] { p->SetAutoMergeCount(-1); },
       [&] { return p->AutoMergeCount() == 0; }},
      {"mArmyStr", [&] { p->SetArmyStr(std::string("1_0_1\0", 6)); },
       [&] { return p->ArmyStr() == "10_1_3"; }},
      {"mArmyStr", [&] { p->SetArmyStr("\xFF\xFE"); }, [&] { return p->ArmyStr() == "10_1_3"; }},
      {"mOwnedCardIDs", [&] { p->GetCard("Human_\xC3"); },
       [&] { return p->OwnedCardIDs().size() == 2; }},
      {"mFinishedGuideIndex", [&] { p->FinishGuide(-1); },
       [&] { return p->FinishedGuideIndex().empty(); }},
      {"mCamHSpeed", [&] { s->SetCamHSpeed(kNaN); }, [&] { return s->CamHSpeed() == 2.5f; }},
      {"mCamHSpeed", [&] { s->SetCamHSpeed(kInf); }, [&] { return s->CamHSpeed() == 2.5f; }},
      {"mCamHSpeed", [&] { s->SetCamHSpeed(-kInf); }, [&] { return s->CamHSpeed() == 2.5f; }},
      {"mCamVSpeed", [&] { s->SetCamVSpeed(-2.0f); }, [&] { return s->CamVSpeed() == 0.0f; }},
      {"mCamVSpeed", [&] { s->SetCamVSpeed(1e30f); }, [&] { return s->CamVSpeed() == 1000.0f; }},
  };
  // The cases share the two records and run in order, so the vertical speed ends at the 1000 set
  // by the last one, and that is what the restart below must find.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    mf::test::LogCapture log;
    c.set();
    EXPECT_TRUE(c.holds());
    const auto warnings = log.At(mf::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.field), std::string::npos) << warnings[0];
  }
  mf::test::LogCapture log;
  Restart();
  EXPECT_EQ(PlayerData::Instance()->ArmyStr(), "10_1_3");
  EXPECT_EQ(SettingData::Instance()->CamHSpeed(), 2.5f);
  EXPECT_EQ(SettingData::Instance()->CamVSpeed(), 1000.0f);
  EXPECT_TRUE(log.Empty()) << "what the game wrote loads as it is";
}

// A float widened to double would be written with its rounding noise, 0.1f as 0.10000000149011612.
// The shortest decimal that reads back as the same float is 0.1, so the file stays readable and
// the exact comparisons after the restart still hold.
TEST_F(PlayerDataTest, FloatsAreWrittenByTheirShortestDecimal) {
  SettingData::Instance()->SetCamHSpeed(0.1f);
  SettingData::Instance()->SetCamVSpeed(3.3f);
  const std::string bytes = mf::test::ReadBytes(RecordFile("SettingData"));
  EXPECT_NE(bytes.find("\"mCamHSpeed\": 0.1,\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\"mCamVSpeed\": 3.3,\n"), std::string::npos) << bytes;
  Restart();
  EXPECT_EQ(SettingData::Instance()->CamHSpeed(), 0.1f);
  EXPECT_EQ(SettingData::Instance()->CamVSpeed(), 3.3f);
}

// A save from a newer version holds fields this one does not know; rewriting the record keeps
// them as they were, so going back to the newer version loses nothing.
TEST_F(PlayerDataTest, UnknownFieldsSurviveARewrite) {
  mf::test::WriteBytes(RecordFile("PlayerData"),
                       R"({"mCoin": 5, "mGems": 12, "mPets": {"cat": [1, 2.5, null]}})");
  mf::test::WriteBytes(RecordFile("SettingData"), R"({"mLanguage": "ja", "mIsSoundOn": false})");
  // Any saving setter will do here, since each one rewrites its whole file.
  PlayerData::Instance()->SetCoin(6);
  SettingData::Instance()->SetIsMusicOn(false);
  Restart();
  EXPECT_EQ(PlayerData::Instance()->Coin(), 6);
  EXPECT_FALSE(SettingData::Instance()->IsSoundOn());
  const std::string player = mf::test::ReadBytes(RecordFile("PlayerData"));
  // The nested value is compared together with its line breaks and indentation, so a change of the
  // JSON layout breaks this check even if no data is lost.
  for (const char* kept : {"\"mGems\": 12", "\"cat\": [\n      1,\n      2.5,\n      null\n"})
    EXPECT_NE(player.find(kept), std::string::npos) << kept << " in\n" << player;
  EXPECT_NE(mf::test::ReadBytes(RecordFile("SettingData")).find("\"mLanguage\": \"ja\""),
            std::string::npos);
}

// With the save folder unwritable (here a file where it should be: chmod stops nothing for root,
// who runs the tests in CI) play goes on; every change stays in memory, and once the disk takes
// writes again the next save writes each record whole, so nothing done meanwhile is lost.
TEST_F(PlayerDataTest, NothingIsLostOnceTheDiskTakesWritesAgain) {
  PlayerData* p = PlayerData::Instance();
  SettingData* s = SettingData::Instance();
  p->SetCoin(100);
  std::filesystem::remove_all(DataDir() / "save");
  mf::test::WriteBytes(DataDir() / "save", "in the way");
  p->SetCurrentLevel(5);
  p->AddCoin(50);
  p->GetCard("Human_02");
  s->SetIsSoundOn(false);
  EXPECT_TRUE(mSave->IsFailing());
  EXPECT_EQ(p->Coin(), 150) << "play goes on with what the player did";

  std::filesystem::remove(DataDir() / "save");
  p->FinishGuide(1);  // the first save that works
  EXPECT_FALSE(mSave->IsFailing());
  Restart();
  p = PlayerData::Instance();
  EXPECT_EQ(p->CurrentLevel(), 5);
  EXPECT_EQ(p->Coin(), 150);
  EXPECT_TRUE(p->HasCard("Human_02"));
  EXPECT_TRUE(p->CheckGuide(1));
  EXPECT_FALSE(SettingData::Instance()->IsSoundOn()) << "the other record came along";
}

// Records belong to the engine's run: a new engine reads the save file again, with nobody
// having to forget the old record by hand.
TEST_F(PlayerDataTest, RecordsDieWithTheirEngine) {
  PlayerData::Instance()->SetCoin(5);
  SettingData::Instance()->SetIsSoundOn(false);
  mEngine.reset();
  mf::test::WriteBytes(RecordFile("PlayerData"), R"({"mCoin": 9})");
  mf::test::WriteBytes(RecordFile("SettingData"), R"({"mIsSoundOn": true})");
  mEngine = std::make_unique<mf::Engine>(7);
  mf::InstallStandardModules(*mEngine);
  mf::Storage::Open(*mEngine, DataDir());
  EXPECT_EQ(PlayerData::Instance()->Coin(), 9);
  EXPECT_TRUE(SettingData::Instance()->IsSoundOn());
}

// A manager that saves on its way out, as the game's managers may in Dispose.
class CoinKeeper : public D_MonoSingleton<CoinKeeper> {
 public:
  void Dispose() override { PlayerData::Instance()->SetCoin(77); }
};

// The world goes first at an engine's teardown and the stores after it, so a save from a
// Dispose reaches the disk, whether the record was read before or is first read right there.
TEST_F(PlayerDataTest, ASaveFromADisposeAtTheEnginesEndIsKept) {
  for (bool readBefore : {true, false}) {
    SCOPED_TRACE(readBefore ? "record read before" : "record first read in Dispose");
    if (readBefore) PlayerData::Instance()->SetCoin(5);
    CoinKeeper::Instance();
    Restart();
    EXPECT_EQ(PlayerData::Instance()->Coin(), 77);
    PlayerData::Instance()->SetCoin(0);
    Restart();
  }
}

}  // namespace
