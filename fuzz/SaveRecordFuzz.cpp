// The save records are read from the player's disk at every start, through the real path: the
// input is written as save/PlayerData.json and as save/SettingData.json of a scratch data
// directory, and both records are loaded the way the game loads them (a fresh engine, the
// preferences and the save file of that directory, PlayerData::Instance(),
// SettingData::Instance()) on the preferences of a returning player, then every field is read
// through the getters the game uses.
// What must hold, for each record:
//  - loading never crashes, and reading the fields of what was loaded never does either;
//  - a file that is not a JSON object of the record (not JSON, not an object, a member twice,
//    ...) is kept, byte for byte, as NAME.json.damaged-1, and reads as the defaults of a first
//    start;
//  - of an object, every field the record knows is loaded as the file has it where that value
//    is valid (a float field as the float nearest the file's number), and otherwise as the one
//    rule says, worked out here on its own: out of its range, clamped into it; of the wrong
//    type, the default; of a list, the usable entries in order; a field the file lacks keeps its
//    default, and members the record does not know are written back as they were;
//  - an object with any such repair is kept, byte for byte, as NAME.json.damaged-1; one without
//    is not set aside;
//  - whatever was loaded is written back at once; starting again on that file loads the same
//    values without setting anything aside, and writes the same bytes.
#include <algorithm>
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
#include "platform/storage/JsonDocument.h"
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
// The records a first start writes, PlayerData's and SettingData's: every field's default in
// its written form.
nlohmann::json* gDefaultFiles[2] = {};
// The preferences a first start leaves (the records' one-off flags). A save on disk means the
// game has run before, so every input starts from them: a returning player's start, and no
// preference writes in the way of the records'.
std::string* gReturningPrefs = nullptr;

using nlohmann::json;
using record_fields::Field;
using record_fields::Kind;

// The float a number of the file stands for: beyond the float range, the largest float of its
// sign (infinity is no number, and JSON cannot even write it).
float NearestFloat(double pValue) {
  float f = static_cast<float>(pValue);
  return std::isfinite(f) ? f : std::copysign(FLT_MAX, f);
}

bool HasNul(const json& pText) {
  return pText.get_ref<const std::string&>().find('\0') != std::string::npos;
}

// Whether an integer of the file lies below pMin, or above pMax (a number beyond 64 bits always
// does). The parser reads every integer from 0 up as unsigned.
bool IntegerBelow(const json& pValue, int64_t pMin) {
  if (pValue.is_number_unsigned()) return pMin > 0 && pValue.get<uint64_t>() < uint64_t(pMin);
  return pValue.get<int64_t>() < pMin;
}
bool IntegerAbove(const json& pValue, int64_t pMax) {
  if (pValue.is_number_unsigned()) return pMax < 0 || pValue.get<uint64_t>() > uint64_t(pMax);
  return pValue.get<int64_t>() > pMax;
}
bool IntegerIn(const json& pValue, int64_t pMin, int64_t pMax) {
  return !IntegerBelow(pValue, pMin) && !IntegerAbove(pValue, pMax);
}

// What the file's value of a field must load as, from the rule alone; sets pRepaired when that
// is not the file's value as it stands.
json Expected(const Field& pField, const json& pValue, const json& pDefault, bool& pRepaired) {
  auto repaired = [&](json pLoaded) {
    pRepaired = true;
    return pLoaded;
  };
  switch (pField.kind) {
    case Kind::Bool: return pValue.is_boolean() ? pValue : repaired(pDefault);
    case Kind::Int32:
    case Kind::Int64:
      if (!pValue.is_number_integer()) return repaired(pDefault);
      if (IntegerIn(pValue, pField.min, pField.max)) return pValue;
      // Out of range: clamped to the nearer end.
      return repaired(IntegerBelow(pValue, pField.min) ? pField.min : pField.max);
    case Kind::Float: {
      if (!pValue.is_number()) return repaired(pDefault);
      const float read = NearestFloat(pValue.get<double>());
      if (read < pField.fmin) return repaired(pField.fmin);
      if (read > pField.fmax) return repaired(pField.fmax);
      return read;
    }
    case Kind::Text: return pValue.is_string() && !HasNul(pValue) ? pValue : repaired(pDefault);
    case Kind::TextList:
    case Kind::Int32List: {
      if (!pValue.is_array()) return repaired(pDefault);
      json kept = json::array();
      for (const json& entry : pValue) {
        bool usable = pField.kind == Kind::TextList
                          ? entry.is_string() && !HasNul(entry)
                          : entry.is_number_integer() && IntegerIn(entry, pField.min, pField.max);
        if (usable && pField.distinct)
          usable = std::find(kept.begin(), kept.end(), entry) == kept.end();
        if (usable) {
          kept.push_back(entry);
        } else {
          pRepaired = true;
        }
      }
      return kept;
    }
  }
  return repaired(pDefault);
}

// A written field says what was expected: floats as the float they are written for, exactly.
bool Same(const Field& pField, const json& pExpected, const json& pWritten) {
  if (pField.kind != Kind::Float) return pExpected == pWritten;
  if (!pExpected.is_number() || !pWritten.is_number()) return false;
  return std::bit_cast<uint32_t>(static_cast<float>(pExpected.get<double>())) ==
         std::bit_cast<uint32_t>(static_cast<float>(pWritten.get<double>()));
}

// Checks the written record against the rule for the file's object; returns whether any field
// had to be repaired (and so the file had to be set aside).
bool CheckWritten(const char* pName, record_fields::Table pTable, const json& pDefaults,
                  const json& pInput, const std::string& pWritten) {
  const json out = json::parse(pWritten, nullptr, false);
  MF_FUZZ_CHECK(out.is_object(), std::string(pName) + ": written back is no object: " + pWritten);
  bool repaired = false;
  size_t known = 0;
  for (const Field& field : pTable) {
    const json& fallback = pDefaults.at(field.name);
    auto had = pInput.find(field.name);
    const json expected =
        had == pInput.end() ? fallback : Expected(field, *had, fallback, repaired);
    auto got = out.find(field.name);
    MF_FUZZ_CHECK(got != out.end() && Same(field, expected, *got),
                  std::string(pName) + "." + field.name + ": file " +
                      (had == pInput.end() ? "(none)" : had->dump()) + ", expected " +
                      expected.dump() + ", written back " +
                      (got == out.end() ? "(none)" : got->dump()));
    if (had != pInput.end()) ++known;
  }
  // Members the record does not know go back as they were, and nothing else is added.
  for (const auto& item : pInput.items()) {
    const std::string& key = item.key();
    const json& value = item.value();
    const bool isField = std::any_of(pTable.begin(), pTable.end(),
                                     [&](const Field& pField) { return key == pField.name; });
    if (isField) continue;
    auto got = out.find(key);
    MF_FUZZ_CHECK(got != out.end() && *got == value,
                  std::string(pName) + "." + key + ": an unknown member was not kept as it was");
  }
  MF_FUZZ_CHECK(out.size() == pTable.size() + (pInput.size() - known),
                std::string(pName) + ": written back with members the file did not have");
  return repaired;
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
  const char* names[] = {PlayerData::kStorageKey, SettingData::kStorageKey};
  for (int k = 0; k < 2; ++k) {
    gDefaultFiles[k] = new json(json::parse(
        mf::fuzz::ReadBytes(dir / "save" / (std::string(names[k]) + ".json")), nullptr, false));
    MF_FUZZ_CHECK(gDefaultFiles[k]->is_object(), "a first start wrote no " + std::string(names[k]));
  }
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
  const record_fields::Table tables[] = {PlayerData::Fields(), SettingData::Fields()};
  for (const char* name : names)
    mf::fuzz::WriteBytes(saveDir / (std::string(name) + ".json"), pData, pSize);
  // Whether the file is a JSON object at all, by the store's own strict reading.
  json object;
  const bool isObject = mf::ParseJsonObject(input, object).empty();

  const Views first = Load(dir);
  std::string written[2];
  bool aside[2] = {};
  for (int k = 0; k < 2; ++k) {
    const std::string name = names[k];
    const int copies = CopiesAside(saveDir, name);
    MF_FUZZ_CHECK(copies <= 1, name + " set aside twice in one load");
    aside[k] = copies == 1;
    const fs::path file = saveDir / (name + ".json");
    MF_FUZZ_CHECK(fs::exists(file), name + " was not written back");
    written[k] = mf::fuzz::ReadBytes(file);
    if (isObject) {
      const bool repaired =
          CheckWritten(name.c_str(), tables[k], *gDefaultFiles[k], object, written[k]);
      MF_FUZZ_CHECK(aside[k] == repaired, name + (repaired ? ": repaired, yet not set aside"
                                                           : ": set aside with nothing repaired"));
    } else {
      MF_FUZZ_CHECK(aside[k], name + ": not a record, yet not set aside");
    }
    if (aside[k]) {
      MF_FUZZ_CHECK(mf::fuzz::ReadBytes(saveDir / (name + ".json.damaged-1")) == input,
                    name + ": the damaged file was not kept as it was");
    }
  }
  if (!isObject) {
    MF_FUZZ_CHECK(first.player == gDefaults->player, "no record, yet not defaults");
    MF_FUZZ_CHECK(first.setting == gDefaults->setting, "no record, yet not defaults");
  }

  const Views second = Load(dir);
  for (int k = 0; k < 2; ++k) {
    const std::string name = names[k];
    MF_FUZZ_CHECK(CopiesAside(saveDir, name) == (aside[k] ? 1 : 0),
                  name + ": the game's own file was set aside: " + written[k]);
    MF_FUZZ_CHECK(mf::fuzz::ReadBytes(saveDir / (name + ".json")) == written[k],
                  name + ": a second start wrote other bytes");
  }
  MF_FUZZ_CHECK(second.player == first.player, "PlayerData reads back differently: " + written[0]);
  MF_FUZZ_CHECK(second.setting == first.setting,
                "SettingData reads back differently: " + written[1]);
  return 0;
}
