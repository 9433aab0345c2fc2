// The driver's "dump" line, read the way tools read it: as text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "core/Utils.h"
#include "device/AudioManager.h"
#include "tests/support/GameFixture.h"

namespace {

class StateDumpTest : public mf::test::GameTest {};

TEST_F(StateDumpTest, SinglePrecisionValuesPrintAsTheirShortestDecimal) {
  // A float widened to a double prints its binary noise ("0.019999999552965164"); tools that
  // compare dumps by text, and people reading them, need "0.02".
  struct Case {
    float speed;
    const char* expected;
  };
  const Case cases[] = {
      {1.0f, "\"timeScale\":1.0,\"fixedDeltaTime\":0.02"},
      {3.0f, "\"timeScale\":3.0,\"fixedDeltaTime\":0.06"},
      {0.1f, "\"timeScale\":0.1,\"fixedDeltaTime\":0.002"},
  };
  for (const Case& c : cases) {
    Utils::SetGameSpeed(c.speed);
    std::string dump = app::DumpState();
    EXPECT_NE(dump.find(c.expected), std::string::npos) << dump;
  }
}

TEST_F(StateDumpTest, SoundsAreTheNewestTenOneShotsAndLoopsTheLiveLoopingSources) {
  AudioManager* audio = AudioManager::Instance();
  auto dump = [] { return nlohmann::json::parse(app::DumpState()); };
  EXPECT_EQ(dump()["sounds"], nlohmann::json::array());
  EXPECT_EQ(dump()["loops"], nlohmann::json::array());

  audio->PlaySound(AudioClipType::BuyUnit, 1);
  for (int i = 0; i < 9; ++i) audio->PlaySound(AudioClipType::Click, 1);
  audio->PlaySound(std::make_shared<mf::AudioClip>("Audio/Blow", 0.1f), 0.6f);
  audio->SetSoundOn(false);
  audio->PlaySound(AudioClipType::GameWin, 1);  // skipped: not among them
  const mf::Ref<mf::AudioSource> wheel = audio->PlaySoundLoop(AudioClipType::PrizeWheel, 0.6f);
  nlohmann::json d = dump();
  ASSERT_EQ(d["sounds"].size(), 10u);
  EXPECT_EQ(d["sounds"][0], nlohmann::json::parse(R"({"kind": "Click", "clip": "TestSound/Click",)"
                                                  R"( "volume": 1.0})"));
  EXPECT_EQ(d["sounds"][9], nlohmann::json::parse(R"({"kind": null, "clip": "Audio/Blow",)"
                                                  R"( "volume": 0.6})"))
      << "a clip played by path has no kind; the volume prints as its shortest decimal";
  EXPECT_EQ(d["loops"], nlohmann::json::parse(R"([{"kind": "PrizeWheel", "playing": false}])"));
  audio->StopSoundLoop(wheel);
  EXPECT_EQ(dump()["loops"], nlohmann::json::array());
}

}  // namespace
