// The save records are read from the player's disk at every start, through the real path: the
// input is written as save/PlayerData.json and as save/SettingData.json of a scratch data
// directory, and both records are loaded the way the game loads them (a fresh engine, the
// preferences and the save file of that directory, PlayerData::Instance(),
// SettingData::Instance()) on the preferences of a returning player, then every field is read
// through the getters the game uses.
// What must hold, for each record:
//  - loading never crashes, and reading the fields of what was loaded never does either;
//  - a record that is refused is kept, byte for byte, as NAME.json.damaged-1, and reads as the
//    defaults of a first start;
//  - a record that is accepted keeps every field it knows as the file had it (a float field as
//    the float nearest the file's number, the largest float for one beyond the range);
//  - whatever was loaded is written back at once; starting again on that file loads the same
//    values without setting anything aside, and writes the same bytes.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "core/SettingData.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberFeatures.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/Storage.h"
#include "sdk/RemoteServiceTool.h"

namespace {

namespace fs = std::filesystem;

// One start of the game on a data directory, as far as the records need one.
class Start {
 public:
  explicit Start(const fs::path& pDir) {
    mEngine = std::make_unique<mf::Engine>(1);
    mf::InstallStandardModules(*mEngine);
    mf::Storage::Open(*mEngine, pDir);
    // What a start sets up for the records: it belongs to the run, so each start does it.
    mf::Application::SetBuildInfo("fuzz-build", "0.0.0");
  }
  Start(const Start&) = delete;
  Start& operator=(const Start&) = delete;

 private:
  // The records and the stores go with it.
  std::unique_ptr<mf::Engine> mEngine;
};

// Everything the game can read of the player record, derived values included: they are where
// arithmetic on loaded numbers happens.
struct PlayerView {
  int level, levelID, coin, loginCount, humanPrice, monsterPrice, sellBase, autoMergeCount;
  int humanBought, monsterBought;
  bool armyFull, autoMerge, hasRegister;
  int64_t registerTimestamp;
  std::string army;
  std::vector<std::string> cards;
  std::vector<int32_t> guides;
  bool operator==(const PlayerView&) const = default;
};

PlayerView See(const PlayerData& p) {
  PlayerView v{p.CurrentLevel(),       p.CurrentLevelID(),    p.Coin(),
               p.LoginCount(),         p.HumanPrice(),        p.MonsterPrice(),
               p.CurrentSellBase(),    p.AutoMergeCount(),    p.HumanBoughtCount(),
               p.MonsterBoughtCount(), p.IsArmyFull(),        p.IsAutoMergeEnabled(),
               p.HasRegister(),        p.RegisterTimestamp(), p.ArmyStr(),
               p.OwnedCardIDs(),       p.FinishedGuideIndex()};
  for (const std::string& card : v.cards)
    MF_FUZZ_CHECK(p.HasCard(card), "owned card " + card + " is not had");
  for (int32_t guide : v.guides)
    MF_FUZZ_CHECK(p.CheckGuide(guide), "finished guide " + std::to_string(guide) + " is not");
  return v;
}

struct SettingView {
  bool music, sound, vibrate;
  uint32_t camH, camV;  // bit patterns: a float that comes back must come back exactly
  bool operator==(const SettingView&) const = default;
};

SettingView See(const SettingData& s) {
  return {s.IsMusicOn(), s.IsSoundOn(), s.IsVibrateOn(), std::bit_cast<uint32_t>(s.CamHSpeed()),
          std::bit_cast<uint32_t>(s.CamVSpeed())};
}

struct Views {
  PlayerView player;
  SettingView setting;
};

Views Load(const fs::path& pDir) {
  Start start(pDir);
  return {See(*PlayerData::Instance()), See(*SettingData::Instance())};
}

Views* gDefaults = nullptr;
// The preferences a first start leaves (the records' one-off flags). A save on disk means the
// game has run before, so every input starts from them: a returning player's start, and no
// preference writes in the way of the records'.
std::string* gReturningPrefs = nullptr;

// The float a number of the file stands for: beyond the float range, the largest float of its
// sign (infinity is no number, and JSON cannot even write it).
float NearestFloat(double pValue) {
  float f = static_cast<float>(pValue);
  return std::isfinite(f) ? f : std::copysign(FLT_MAX, f);
}

// Every field of the written record that the input also has must say the same.
void CheckKeptFields(const char* pName, const std::string& pInput, const std::string& pWritten) {
  nlohmann::json in = nlohmann::json::parse(pInput, nullptr, false);
  nlohmann::json out = nlohmann::json::parse(pWritten, nullptr, false);
  MF_FUZZ_CHECK(in.is_object() && out.is_object(), std::string(pName) + ": accepted a non-record");
  for (const auto& [key, value] : out.items()) {
    auto had = in.find(key);
    if (had == in.end()) continue;
    const std::string what =
        std::string(pName) + "." + key + ": file " + had->dump() + ", written back " + value.dump();
    // Kept as it was (every field the record does not know is), or a float field: written as a
    // float, or read from one.
    if (*had == value) continue;
    MF_FUZZ_CHECK((value.is_number_float() || had->is_number_float()) && value.is_number() &&
                      had->is_number() &&
                      NearestFloat(had->get<double>()) == static_cast<float>(value.get<double>()),
                  what);
  }
}

// Damaged copies of one record in the save directory.
int CopiesAside(const fs::path& pSaveDir, const std::string& pName) {
  int n = 0;
  while (fs::exists(pSaveDir / (pName + ".json.damaged-" + std::to_string(n + 1)))) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mf::fuzz::QuietLog();
  const fs::path& dir = mf::fuzz::Scratch().Fresh();
  gDefaults = new Views(Load(dir));
  gReturningPrefs = new std::string(mf::fuzz::ReadBytes(dir / "prefs.json"));
  MF_FUZZ_CHECK(!gReturningPrefs->empty(), "a first start left no preferences");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string input(reinterpret_cast<const char*>(pData), pSize);
  mf::fuzz::CountNumbers(input);
  const fs::path& dir = mf::fuzz::Scratch().Fresh();
  const fs::path saveDir = dir / "save";
  mf::fuzz::WriteBytes(dir / "prefs.json",
                       reinterpret_cast<const uint8_t*>(gReturningPrefs->data()),
                       gReturningPrefs->size());
  const char* names[] = {PlayerData::kStorageKey, SettingData::kStorageKey};
  for (const char* name : names)
    mf::fuzz::WriteBytes(saveDir / (std::string(name) + ".json"), pData, pSize);

  const Views first = Load(dir);
  const bool refused[] = {CopiesAside(saveDir, names[0]) == 1, CopiesAside(saveDir, names[1]) == 1};
  std::string written[2];
  for (int k = 0; k < 2; ++k) {
    const std::string name = names[k];
    MF_FUZZ_CHECK(CopiesAside(saveDir, name) <= 1, name + " set aside twice in one load");
    const fs::path file = saveDir / (name + ".json");
    MF_FUZZ_CHECK(fs::exists(file), name + " was not written back");
    written[k] = mf::fuzz::ReadBytes(file);
    if (refused[k]) {
      MF_FUZZ_CHECK(mf::fuzz::ReadBytes(saveDir / (name + ".json.damaged-1")) == input,
                    name + ": the damaged file was not kept as it was");
    } else {
      CheckKeptFields(name.c_str(), input, written[k]);
    }
  }
  if (refused[0]) MF_FUZZ_CHECK(first.player == gDefaults->player, "refused, yet not defaults");
  if (refused[1]) MF_FUZZ_CHECK(first.setting == gDefaults->setting, "refused, yet not defaults");

  const Views second = Load(dir);
  for (int k = 0; k < 2; ++k) {
    const std::string name = names[k];
    MF_FUZZ_CHECK(CopiesAside(saveDir, name) == (refused[k] ? 1 : 0),
                  name + ": the game's own file was set aside: " + written[k]);
    MF_FUZZ_CHECK(mf::fuzz::ReadBytes(saveDir / (name + ".json")) == written[k],
                  name + ": a second start wrote other bytes");
  }
  MF_FUZZ_CHECK(second.player == first.player, "PlayerData reads back differently: " + written[0]);
  MF_FUZZ_CHECK(second.setting == first.setting,
                "SettingData reads back differently: " + written[1]);
  return 0;
}
