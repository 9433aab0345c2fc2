// The audio configuration: its reader's refusals (each naming the file and the field), what it
// keeps of a sound one, the shipped asset (every kind has clips of its own), and its check
// before the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "content/Content.h"
#include "device/AudioConfig.h"
#include "device/AudioManager.h"
#include "platform/engine/Resources.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestSupport.h"

namespace {

const char* const kFile = "Config/AudioConfig.json";

// Finds the clips "a", "b" and "c", nothing else.
AudioConfig::ClipFinder Finder() {
  auto clips = std::make_shared<std::map<std::string, std::shared_ptr<const mf::AudioClip>>>();
  for (const char* name : {"a", "b", "c"})
    (*clips)[name] = std::make_shared<mf::AudioClip>(name, 0.1f);
  return [clips](const std::string& pPath) -> std::shared_ptr<const mf::AudioClip> {
    auto it = clips->find(pPath);
    return it == clips->end() ? nullptr : it->second;
  };
}

TEST(AudioConfigTest, RefusalsNameTheFileAndTheField) {
  const std::string kinds =
      "Click, BuyUnit, MergeUnit, NewCard, GameWin, GameLose, PrizeWheel, GetCoin";
  struct Case {
    const char* text;
    std::string error;  // after "FILE: "
  };
  const Case cases[] = {
      {"[]", "the asset must be a JSON object"},
      {"{}", "field AudioPacks is missing"},
      {R"({"AudioPacks": {}})", "field AudioPacks must be a list of packs"},
      {R"({"AudioPacks": [], "Volume": 1})",
       "field Volume is not a field of the audio configuration"},
      {R"({"AudioPacks": [3]})", "field AudioPacks[0] must be an object"},
      {R"({"AudioPacks": [{"myClips": []}]})", "field AudioPacks[0].myType is missing"},
      {R"({"AudioPacks": [{"myType": 0, "myClips": []}]})",
       "field AudioPacks[0].myType must be the name of a sound kind"},
      {R"({"AudioPacks": [{"myType": "click", "myClips": []}]})",
       "field AudioPacks[0].myType is \"click\", not one of " + kinds},
      {R"({"AudioPacks": [{"myType": "None", "myClips": ["a"]}]})",
       "field AudioPacks[0].myType is None, which never plays; name one of " + kinds},
      {R"({"AudioPacks": [{"myType": "Click"}]})",
       "field AudioPacks[0] (Click).myClips is missing"},
      {R"({"AudioPacks": [{"myType": "Click", "myClip": ["a"]}]})",
       "field AudioPacks[0] (Click).myClip is not a field of the audio configuration"},
      {R"({"AudioPacks": [{"myType": "Click", "myClips": "a"}]})",
       "field AudioPacks[0] (Click).myClips must be a list of clip paths"},
      {R"({"AudioPacks": [{"myType": "Click", "myClips": ["a", ""]}]})",
       "field AudioPacks[0] (Click).myClips[1] must be a clip's resource path"},
      {R"({"AudioPacks": [{"myType": "Click", "myClips": [7]}]})",
       "field AudioPacks[0] (Click).myClips[0] must be a clip's resource path"},
      {R"({"AudioPacks": [{"myType": "Click", "myClips": ["a"]},
                          {"myType": "GetCoin", "myClips": ["b", "Audio/Gone"]}]})",
       "field AudioPacks[1] (GetCoin).myClips[1] names \"Audio/Gone\", which is no clip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_EQ(AudioConfig::Parse(c.text, kFile, Finder(), error), nullptr);
    EXPECT_EQ(error, std::string(kFile) + ": " + c.error);
  }
}

TEST(AudioConfigTest, ASoundAssetKeepsItsPacksInOrderWithTheirClips) {
  std::string error;
  auto cfg = AudioConfig::Parse(
      R"({"AudioPacks": [{"myType": "GetCoin", "myClips": ["a", "b", "a"]},
                         {"myType": "Click", "myClips": []},
                         {"myType": "GetCoin", "myClips": ["c"]}]})",
      kFile, Finder(), error);
  ASSERT_NE(cfg, nullptr) << error;
  EXPECT_TRUE(error.empty());
  ASSERT_EQ(cfg->AudioPacks.size(), 3u);
  EXPECT_EQ(cfg->AudioPacks[0].myType, AudioClipType::GetCoin);
  ASSERT_EQ(cfg->AudioPacks[0].myClips.size(), 3u);
  EXPECT_EQ(cfg->AudioPacks[0].myClips[0], cfg->AudioPacks[0].myClips[2]) << "the same clip";
  EXPECT_EQ(cfg->AudioPacks[0].myClips[1]->name, "b");
  EXPECT_TRUE(cfg->AudioPacks[1].myClips.empty()) << "an empty list silences its kind";
  EXPECT_EQ(cfg->AudioPacks[2].myClips[0]->name, "c");
}

class ShippedAudioConfigTest : public mf::test::GameTest {
 protected:
  // The shipped asset through the real resources, as the start-up reads it.
  static std::shared_ptr<AudioConfig> Shipped(std::string& pError) {
    const std::string file = content::ContentDir() + "/Config/AudioConfig.json";
    return AudioConfig::Parse(
        mf::test::ReadBytes(file), file,
        [](const std::string& pPath) { return mf::Resources::Load<mf::AudioClip>(pPath); }, pError);
  }
};

TEST_F(ShippedAudioConfigTest, EveryKindHasClipsOfItsOwnAndEachIsASound) {
  std::string error;
  auto cfg = Shipped(error);
  ASSERT_NE(cfg, nullptr) << error;
  std::map<AudioClipType, const AudioPack*> last;
  for (const AudioPack& p : cfg->AudioPacks) last[p.myType] = &p;
  std::set<const mf::AudioClip*> seen;
  for (AudioClipType kind : mf::test::kSoundKinds) {
    SCOPED_TRACE(ToString(kind));
    ASSERT_TRUE(last.count(kind));
    ASSERT_FALSE(last[kind]->myClips.empty());
    for (const auto& clip : last[kind]->myClips) {
      EXPECT_FALSE(clip->samples.empty()) << clip->name;
      EXPECT_TRUE(seen.insert(clip.get()).second) << clip->name << " serves two kinds";
    }
  }
}

TEST_F(ShippedAudioConfigTest, TheStartRefusesABrokenSoundsAssetAndThenServesWhatItChecked) {
  mf::test::TempDir dir;
  const std::filesystem::path config = dir.Path() / "Config";
  std::filesystem::create_directories(config);
  // The game configuration and the texts are checked first; they are not under test here.
  for (const char* other : {"GameConfig.json", "LanguageConfig.json"})
    std::filesystem::copy_file(content::ContentDir() + "/Config/" + other, config / other);
  const std::string good = mf::test::ReadBytes(content::ContentDir() + "/Config/AudioConfig.json");
  const std::string file = (config / "AudioConfig.json").string();
  ::setenv("MF_CONTENT_DIR", dir.Path().c_str(), 1);
  content::RegisterContent();
  std::string error;
  EXPECT_FALSE(content::LoadConfiguration(error));
  EXPECT_EQ(error, file + ": there is no such file");

  mf::test::WriteBytes(file, R"({"AudioPacks": [{"myType": "Click", "myClips": ["Audio/Hiss"]}]})");
  error.clear();
  EXPECT_FALSE(content::LoadConfiguration(error));
  EXPECT_EQ(error, file +
                       ": field AudioPacks[0] (Click).myClips[0] names \"Audio/Hiss\", which is "
                       "no clip");

  mf::test::WriteBytes(file, good);
  error.clear();
  const bool loaded = content::LoadConfiguration(error);
  ::unsetenv("MF_CONTENT_DIR");
  ASSERT_TRUE(loaded) << error;
  const AudioConfig* checked = AudioConfig::Instance();
  ASSERT_NE(checked, nullptr);
  // What the check saw is what the game plays, even when the file changes afterwards.
  mf::test::WriteBytes(file, "not json");
  AudioConfig::Unload();
  EXPECT_EQ(AudioConfig::Instance(), checked);
  // And the manager made after it plays the shipped clips.
  EXPECT_EQ(AudioManager::Instance()->GetClip(AudioClipType::Click)->name, "Audio/Sfx/Click");
}

}  // namespace
