// The shipped game configuration, and how broken configuration assets are reported.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/ArmyString.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/Utils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks how the game configuration is parsed, loaded and refused, along with the helpers it leans
// on: army strings, asset paths, layers and the lazy loading of ConfigBase. The parsing tests hand
// text straight to GameConfig::Parse, which returns null and fills an error string when it
// refuses; many start from the shipped JSON and break one field of it. The loading tests go
// through registered resources and Instance(), which are shared by the whole process. They
// therefore keep an Engine alive, and unload what they loaded so that later tests start clean.
std::string ShippedText() {
  std::ifstream in(content::ContentDir() + "/Config/GameConfig.json");
  std::ostringstream ss;
  // A file that cannot be opened yields an empty text and no error here; the caller's parse is
  // what fails then.
  ss << in.rdbuf();
  return ss.str();
}

// Strength of one unit, used to compare whole armies. Each level is worth more than two units of
// the level below: one of level 3 counts 56, two of level 2 count 48. Level 1 and anything outside
// 2 to 10 count 10, so the index stays inside the table.
int BattlePower(int pLevel) {
  static const int kBp[] = {10, 24, 56, 138, 332, 796, 1910, 4586, 11008, 26418};
  return pLevel >= 2 && pLevel <= 10 ? kBp[pLevel - 1] : 10;
}

TEST(GameConfigTest, ShippedAssetIsCompleteAndRisesInStrength) {
  std::string error;
  auto cfg = GameConfig::Parse(ShippedText(), "GameConfig.json", error);
  ASSERT_NE(cfg, nullptr) << error;
  EXPECT_EQ(cfg->BlockMaxLevel, 10);
  EXPECT_GT(cfg->UnitSpeed, 0.0f);
  ASSERT_EQ(cfg->LevelDataStrs.size(), 30u);
  for (BlockType t : {BlockType::Monster, BlockType::Human})
    for (int level = 1; level <= 10; ++level) {
      // Both types need a card for each of the ten levels, 20 cards in all.
      const CardData* card = cfg->GetCardData(Utils::GetCardID(t, level));
      ASSERT_NE(card, nullptr) << Utils::GetCardID(t, level);
      EXPECT_GE(card->GroupNum, 1);
      // Two hit points per soldier is the least that survives the 0.8 factor of the early enemies:
      // 1.6 is cut to 1, while a single point would be cut to 0.
      EXPECT_GE(card->MaxHp, 2 * card->GroupNum) << card->CardID;
    }
  int previous = 0;
  for (size_t i = 0; i < cfg->LevelDataStrs.size(); ++i) {
    auto army = ArmyString::Parse(cfg->LevelDataStrs[i], cfg->BlockMaxLevel);
    ASSERT_TRUE(army.has_value());
    int power = 0;
    for (const ArmyEntry& e : *army) power += BattlePower(e.level);
    // Strictly greater, so two equal levels in a row fail, and with previous starting at 0 so does
    // an army without units.
    EXPECT_GT(power, previous) << "level " << i + 1 << " must be stronger than the one before";
    previous = power;
  }
  // The lookup wants the exact ID: a level past the last card or a different letter case finds
  // nothing and gives null.
  EXPECT_EQ(cfg->GetCardData("Human_11"), nullptr);
  EXPECT_EQ(cfg->GetCardData("human_01"), nullptr);
}

TEST(GameConfigTest, LoadsThroughTheResourcesTree) {
  mf::Engine engine;  // the loaded asset belongs to a run
  mf::InstallStandardModules(engine);
  content::RegisterContent();
  GameConfig::Unload();
  ASSERT_NE(GameConfig::Instance(), nullptr);
  EXPECT_EQ(GameConfig::Instance(), GameConfig::Instance());
  GameConfig::Unload();
}

// Points the content at a scratch directory for one test.
class ScratchContent {
 public:
  ScratchContent() {
    // The texts and the sounds are checked after the game configuration; they are not under
    // test here.
    std::filesystem::create_directories(mDir.Path() / "Config");
    for (const char* other : {"LanguageConfig.json", "AudioConfig.json"})
      std::filesystem::copy_file(content::ContentDir() + "/Config/" + other,
                                 mDir.Path() / "Config" / other);
    ::setenv("MF_CONTENT_DIR", mDir.Path().c_str(), 1);
  }
  ~ScratchContent() {
    ::unsetenv("MF_CONTENT_DIR");
    content::RegisterContent();
    GameConfig::Unload();
  }
  void Write(const std::string& pText) {
    mf::test::WriteBytes(mDir.Path() / "Config" / "GameConfig.json", pText);
  }
  std::string File() const { return (mDir.Path() / "Config" / "GameConfig.json").string(); }

 private:
  mf::test::TempDir mDir;
};

TEST(GameConfigTest, LoadConfigurationGivesItsErrorAndThenServesWhatItChecked) {
  mf::Engine engine;
  mf::InstallStandardModules(engine);
  const std::string good = ShippedText();
  ScratchContent content;
  content::RegisterContent();
  std::string error;
  EXPECT_FALSE(content::LoadConfiguration(error));
  EXPECT_EQ(error, content.File() + ": there is no such file");

  nlohmann::json broken = nlohmann::json::parse(good);
  broken["BlockMaxLevel"] = 0;
  content.Write(broken.dump());
  error.clear();
  EXPECT_FALSE(content::LoadConfiguration(error));
  EXPECT_EQ(error, content.File() + ": field BlockMaxLevel must be at least 1");

  content.Write(good);
  error.clear();
  ASSERT_TRUE(content::LoadConfiguration(error)) << error;
  EXPECT_TRUE(error.empty()) << error;
  const GameConfig* checked = GameConfig::Instance();
  ASSERT_NE(checked, nullptr);
  EXPECT_EQ(checked->BlockMaxLevel, 10);
  // A file changed after the check never reaches the game, not even after an unload.
  content.Write(broken.dump());
  GameConfig::Unload();
  ASSERT_NE(GameConfig::Instance(), nullptr);
  EXPECT_EQ(GameConfig::Instance()->BlockMaxLevel, 10);
}

TEST(GameConfigTest, BrokenAssetsNameTheFileAndTheField) {
  const nlohmann::json good = nlohmann::json::parse(ShippedText());
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* expected;  // must appear in the message
  };
  const Case cases[] = {
      {"missing field", [](auto& j) { j.erase("UnitSpeed"); }, "field UnitSpeed is missing"},
      {"wrong type", [](auto& j) { j["BlockMaxLevel"] = "ten"; },
       "field BlockMaxLevel must be an integer"},
      {"debug switch", [](auto& j) { j["IsDebug"] = 1; }, "field IsDebug"},
      {"empty group", [](auto& j) { j["CardList"][3]["GroupNum"] = 0; },
       "CardList[3] (Monster_04).GroupNum must be at least 1"},
      {"hit points below group", [](auto& j) { j["CardList"][0]["MaxHp"] = 1; },
       "CardList[0] (Monster_01).MaxHp"},
      {"missing card", [](auto& j) { j["CardList"].erase(j["CardList"].begin() + 12); },
       "has no card Human_03"},
      {"card field missing", [](auto& j) { j["CardList"][1].erase("Damage"); },
       "CardList[1] (Monster_02).Damage is missing"},
      {"duplicate card", [](auto& j) { j["CardList"][1]["CardID"] = "Monster_01"; },
       "is listed twice"},
      {"bad layout", [](auto& j) { j["LevelDataStrs"][4] = "2_0_1;2_1_1"; },
       "LevelDataStrs[4] is not a valid army string"},
      {"level above the maximum", [](auto& j) { j["LevelDataStrs"][0] = "2_0_11"; },
       "LevelDataStrs[0]"},
      // A battle runs at speeds from 15 to 300 only: slower, it drags on for minutes; faster,
      // soldiers pass through each other between two physics steps and never meet.
      {"speed zero", [](auto& j) { j["UnitSpeed"] = 0; },
       "field UnitSpeed must be from 15 to 300, not 0"},
      {"speed negative zero", [](auto& j) { j["UnitSpeed"] = -0.0; },
       "field UnitSpeed must be from 15 to 300, not -0"},
      {"speed negative", [](auto& j) { j["UnitSpeed"] = -150; },
       "field UnitSpeed must be from 15 to 300, not -150"},
      {"speed just below the bound", [](auto& j) { j["UnitSpeed"] = 14.999; },
       "field UnitSpeed must be from 15 to 300, not 14.999"},
      {"speed just above the bound", [](auto& j) { j["UnitSpeed"] = 300.5; },
       "field UnitSpeed must be from 15 to 300, not 300.5"},
      {"speed huge", [](auto& j) { j["UnitSpeed"] = 1e30; },
       "field UnitSpeed must be from 15 to 300, not 1e+30"},
      // Numbers that do not fit their float field: 0 and infinity once converted.
      {"speed too small for a float", [](auto& j) { j["UnitSpeed"] = 1e-50; },
       "field UnitSpeed is too close to 0 for a float"},
      {"speed too large for a float", [](auto& j) { j["UnitSpeed"] = 1e39; },
       "field UnitSpeed is too large for a float"},
      {"no levels", [](auto& j) { j["LevelDataStrs"] = nlohmann::json::array(); },
       "field LevelDataStrs must list at least one level"},
      {"enemy without units", [](auto& j) { j["LevelDataStrs"][2] = ""; },
       "field LevelDataStrs[2] must place at least one unit"},
      {"layout with a signed field", [](auto& j) { j["LevelDataStrs"][0] = "-0_0_1"; },
       "LevelDataStrs[0] is not a valid army string"},
      {"negative coin base", [](auto& j) { j["LevelCoinBase"] = -1; },
       "field LevelCoinBase must not be negative"},
      {"negative coin growth", [](auto& j) { j["LevelCoinGrow"] = -5; },
       "field LevelCoinGrow must not be negative"},
      // The JSON reader keeps this as unsigned; read as signed it would be -1.
      {"integer past 64 bits signed", [](auto& j) { j["LevelCoinBase"] = 18446744073709551615u; },
       "field LevelCoinBase is out of the 32-bit range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json j = good;
    c.edit(j);
    std::string error;
    EXPECT_EQ(GameConfig::Parse(j.dump(), "/content/Config/GameConfig.json", error), nullptr);
    EXPECT_NE(error.find("/content/Config/GameConfig.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// The enemies of levels 1 to 3 fight with 0.8 of their card's share: a share that this leaves
// with no hit point would make a soldier dead from the start, whose group never clears.
TEST(GameConfigTest, EasyEnemiesKeepAHitPoint) {
  // Two designed levels unless a case says otherwise; levels past them are drawn at random
  // from monsters of 6 to 10, either kind of 7 to 9, humans of 7 to 10.
  auto config = [](std::vector<std::string> pLevels, nlohmann::json pExtraCards) {
    nlohmann::json j = {{"IsDebug", false},
                        {"LevelCoinBase", 0},
                        {"LevelCoinGrow", 0},
                        {"BlockMaxLevel", 2},
                        {"UnitSpeed", 150.0},
                        {"LevelDataStrs", pLevels},
                        {"CardList", nlohmann::json::array()}};
    for (const char* id : {"Monster_01", "Monster_02", "Human_01", "Human_02"})
      j["CardList"].push_back({{"CardID", id}, {"GroupNum", 2}, {"MaxHp", 4}, {"Damage", 1}});
    for (auto& card : pExtraCards) j["CardList"].push_back(card);
    return j.dump();
  };
  auto card = [](const char* pId, int pGroupNum, int pMaxHp) {
    return nlohmann::json{
        {"CardID", pId}, {"GroupNum", pGroupNum}, {"MaxHp", pMaxHp}, {"Damage", 1}};
  };
  // Monster_01 with a share of 1 (3 hit points over 3 soldiers: 0.8 leaves 0).
  auto weakMonster = [&](std::vector<std::string> pLevels) {
    nlohmann::json j = nlohmann::json::parse(config(pLevels, nlohmann::json::array()));
    j["CardList"][0] = card("Monster_01", 3, 3);
    return j.dump();
  };
  struct Case {
    const char* what;
    std::string text;
    const char* expected;  // empty: the asset loads
  };
  const Case cases[] = {
      {"a share of 2 keeps 1", config({"0_0_1", "0_1_1", "0_0_2"}, nlohmann::json::array()), ""},
      {"on level 1", weakMonster({"0_1_2;3_0_1", "0_1_1", "0_1_1"}),
       "cfg.json: field CardList[0] (Monster_01).MaxHp gives each of its 3 soldiers 1 hit "
       "point, which the 0.8 factor of the enemies of levels 1 to 3 makes 0 (level 1, "
       "LevelDataStrs[0] places it on slot 3)"},
      {"on level 3", weakMonster({"0_1_1", "0_1_1", "7_0_1", "0_1_1"}),
       "(level 3, LevelDataStrs[2] places it on slot 7)"},
      // From level 4 on the enemy has its full share.
      {"only on level 4", weakMonster({"0_1_1", "0_1_1", "0_1_1", "0_0_1"}), ""},
      // The player's own units have their full share too.
      {"never an enemy", weakMonster({"0_1_1", "0_1_2", "0_1_1"}), ""},
      // One designed level: the random armies of levels 2 and 3 can draw any card of theirs.
      {"in a random army", config({"0_0_1"}, nlohmann::json::array({card("Monster_07", 5, 9)})),
       "CardList[4] (Monster_07).MaxHp gives each of its 5 soldiers 1 hit point, which the 0.8 "
       "factor of the enemies of levels 1 to 3 makes 0 (level 2, whose random army can draw it)"},
      {"a human of the random army",
       config({"0_0_1", "0_0_1"}, nlohmann::json::array({card("Human_10", 1, 1)})),
       "CardList[4] (Human_10).MaxHp gives each of its 1 soldiers 1 hit point, which the 0.8 "
       "factor of the enemies of levels 1 to 3 makes 0 (level 3, whose random army can draw it)"},
      // Cards no random army draws.
      {"outside the random bands",
       config({"0_0_1"}, nlohmann::json::array({card("Monster_05", 1, 1), card("Human_06", 1, 1),
                                                card("Human_11", 1, 1)})),
       ""},
      // Three designed levels: no random army before level 4.
      {"random army only later",
       config({"0_0_1", "0_0_1", "0_0_1"}, nlohmann::json::array({card("Monster_07", 5, 9)})), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto cfg = GameConfig::Parse(c.text, "cfg.json", error);
    if (std::string(c.expected).empty()) {
      EXPECT_NE(cfg, nullptr) << error;
      continue;
    }
    EXPECT_EQ(cfg, nullptr);
    EXPECT_EQ(error.rfind("cfg.json: field CardList[", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(GameConfigTest, TextAroundTheDocumentIsRefused) {
  const std::string good = ShippedText();
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  // The two kinds of position count differently. JSON errors count bytes from 1: the x is byte 13,
  // and the brace after the added line break is byte size + 2. NUL offsets count from 0, so a NUL
  // right after the document is at size. The texts holding a NUL give their length, 8 and 3,
  // because a string built from a plain literal would end at the NUL. 0.1e400 is beyond the
  // largest double, about 1.8e308.
  const Case cases[] = {
      {"cut short", "{\"IsDebug\": tru", "cfg.json: not valid JSON (it ends too soon)"},
      {"not a value", "{\"IsDebug\": x}", "cfg.json: not valid JSON (at byte 13)"},
      {"trailing bytes", good + "\n{}",
       "cfg.json: not valid JSON (at byte " + std::to_string(good.size() + 2) + ")"},
      // The JSON reader would stop at a NUL and take the document before it.
      {"NUL after the document", good + std::string("\0{\"junk\"", 8),
       "cfg.json: contains a NUL byte at offset " + std::to_string(good.size())},
      {"NUL inside", std::string("{\0}", 3), "cfg.json: contains a NUL byte at offset 1"},
      // Found by fuzzing: the reader throws something other than a parse error for this.
      {"number beyond a double", "{\"UnitSpeed\": 0.1e400}",
       "cfg.json: not valid JSON (a number is too large to read)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(GameConfig::Parse(c.text, "cfg.json", error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  // The counterpart of the trailing bytes case: blanks, tabs and line ends after the document do
  // not count as extra content.
  EXPECT_NE(GameConfig::Parse(good + "\n \t\r\n", "cfg.json", error), nullptr)
      << "white space after the document is fine: " << error;
}

TEST(GameConfigTest, TheSpeedKeepsEveryValueOfItsRangeBoundsIncluded) {
  nlohmann::json j = nlohmann::json::parse(ShippedText());
  // 300.00001 rounds to the float 300: the bound holds for the float the soldiers use.
  for (double speed : {15.0, 15.000001, 150.0, 299.99997, 300.0, 300.00001}) {
    j["UnitSpeed"] = speed;
    std::string error;
    auto cfg = GameConfig::Parse(j.dump(), "cfg.json", error);
    ASSERT_NE(cfg, nullptr) << speed << ": " << error;
    EXPECT_EQ(cfg->UnitSpeed, static_cast<float>(speed));
    EXPECT_GE(cfg->UnitSpeed, GameConfig::kMinUnitSpeed);
    EXPECT_LE(cfg->UnitSpeed, GameConfig::kMaxUnitSpeed);
  }
}

TEST(ArmyStringTest, ParseAndFormatRoundTrip) {
  auto army = ArmyString::Parse("10_1_3;11_1_3;12_0_1", 10);
  ASSERT_TRUE(army.has_value());
  EXPECT_EQ(army->size(), 3u);
  EXPECT_EQ((*army)[2], (ArmyEntry{12, BlockType::Monster, 1}));
  // The entries go in with slot 12 first and come out with slot 10 first: Format orders by slot,
  // so the text does not depend on the order of the list.
  EXPECT_EQ(ArmyString::Format({{12, BlockType::Monster, 1}, {10, BlockType::Human, 3}}),
            "10_1_3;12_0_1");
  EXPECT_EQ(ArmyString::Format({}), "");
  // An empty text is a valid army without units, which is an empty list and not a failed parse.
  EXPECT_TRUE(ArmyString::Parse("", 10)->empty());
  // One bad piece refuses the whole text here, unlike in ReadEntries, which skips it and goes on.
  // The strict parser also refuses what the lenient one lets through: a trailing ";", a second
  // entry for slot 1, the slots 15 and -1, and "-0" as a number.
  for (const char* bad :
       {"15_0_1", "1_2_1", "1_0_0", "1_0", "a_b_c", "1_0_1;", "1_0_1;1_0_2", "-1_0_1",
        // Fields are plain decimal digits: no sign, no spaces, nothing past 32 bits.
        "-0_0_1", "1_-0_1", "1_0_-0", "1_0_+1", " 1_0_1", "1_0_1 ", "1__0_1", "99999999999_0_1"})
    EXPECT_FALSE(ArmyString::Parse(bad, 10).has_value()) << bad;
  auto padded = ArmyString::Parse("01_0_02", 10);
  ASSERT_TRUE(padded.has_value()) << "leading zeros are still digits";
  EXPECT_EQ((*padded)[0], (ArmyEntry{1, BlockType::Monster, 2}));
}

TEST(ConstTest, PathsFollowTheirPatterns) {
  struct Case {
    std::string got, want;
  };
  // Levels and stages are padded to two digits, so 3 becomes 03 and 10 stays as it is. The attack
  // sounds of humans do not follow the level one to one: level 3 plays sound 01, level 5 plays 04
  // and level 10 plays 08, while level 11 gets its own number. Monster level 5 plays 05.
  for (const Case& c : {
           Case{Const::Path::GetBlockUnit(BlockType::Human, 3),
                "Prefab/BlockUnit/Human/BlockHuman_03"},
           Case{Const::Path::GetBlockMat(BlockState::Mergable), "Material/Block_Mergable"},
           Case{Const::Path::GetIcon("Human_01"), "UI/Icon/Human_01"},
           Case{Const::Path::GetStage(4), "Prefab/Stage/Stage04"},
           Case{Const::Path::GetBullet(BlockType::Monster, 10),
                "Prefab/Bullet/Monster/BulletMonster_10"},
           Case{Const::Path::GetAtkFx(BlockType::Human, 1), "Prefab/AtkFx/Human/AtkFxHuman_01"},
           Case{Const::Path::GetAtkSound(BlockType::Human, 5), "Audio/Human/Human_04_Attack"},
           Case{Const::Path::GetAtkSound(BlockType::Human, 10), "Audio/Human/Human_08_Attack"},
           Case{Const::Path::GetAtkSound(BlockType::Human, 3), "Audio/Human/Human_01_Attack"},
           Case{Const::Path::GetAtkSound(BlockType::Monster, 5), "Audio/Monster/Monster_05_Attack"},
           Case{Const::Path::GetAtkSound(BlockType::Human, 11), "Audio/Human/Human_11_Attack"},
       })
    EXPECT_EQ(c.got, c.want);
}

TEST(ConstTest, BoardLayersExistAndFormTheDragMask) {
  mf::Engine engine;
  mf::InstallStandardModules(engine);
  content::RegisterContent();
  int slot = Const::Layer::BlockSlot(), sell = Const::Layer::SellSlot(),
      ground = Const::Layer::Ground();
  EXPECT_GE(slot, 0);
  EXPECT_GE(sell, 0);
  EXPECT_GE(ground, 0);
  EXPECT_NE(slot, sell);
  EXPECT_EQ(Const::Layer::OpLayer(), (1 << slot) | (1 << sell) | (1 << ground));
  EXPECT_EQ(mf::Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(mf::Layers::NameToLayer("Nope"), -1);
}

}  // namespace

namespace {

// A configuration class of the test's own, so its asset can be absent at first and appear later,
// which the real one cannot show.
class LateConfig : public ConfigBase<LateConfig> {
 public:
  int value = 0;
};

TEST(ConfigBaseTest, AMissingAssetIsTriedAgainOnTheNextAccess) {
  mf::Engine engine;
  mf::InstallStandardModules(engine);
  EXPECT_EQ(LateConfig::Instance(), nullptr);
  mf::Resources::Register("Config/LateConfig", [] {
    auto c = std::make_shared<LateConfig>();
    c->value = 9;
    return c;
  });
  ASSERT_NE(LateConfig::Instance(), nullptr);
  EXPECT_EQ(LateConfig::Instance()->value, 9);
  EXPECT_EQ(mf::Resources::LoadCount("Config/LateConfig"), 1) << "once loaded it stays";
  LateConfig::Instance();
  EXPECT_EQ(mf::Resources::LoadCount("Config/LateConfig"), 1);
  LateConfig::Unload();
  mf::Resources::Unregister("Config/LateConfig");
}

}  // namespace
