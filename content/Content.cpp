#include "content/Content.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "content/audio/AudioContent.h"
#include "content/battle/BattleContent.h"
#include "content/board/BoardContent.h"
#include "content/ui/PanelBuilders.h"
#include "core/GameConfig.h"
#include "device/AudioConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/storage/AtomicFile.h"
#include "ui/LanguageConfig.h"

namespace content {

namespace {

constexpr const char* kGameConfigPath = "Config/GameConfig";

// The board's layers, which its ray casts tell apart (Const::Layer): the slots' boxes, the sell
// slot's and the ground's.
struct GameLayer {
  int layer;
  const char* name;
};
constexpr GameLayer kGameLayers[] = {{8, "BlockSlot"}, {9, "SellSlot"}, {10, "Ground"}};
constexpr const char* kLanguageConfigPath = "Config/LanguageConfig";
constexpr const char* kAudioConfigPath = "Config/AudioConfig";

// Every configuration file is read through here: a directory, a FIFO, a device or an
// oversized file where an asset should be is refused with the path and the reason, never
// waited on or read without end.
bool ReadText(const std::string& pPath, std::string& pOut, std::string& pError) {
  std::string why;
  switch (mf::ReadWholeFile(pPath, pOut, &why)) {
    case mf::ReadStatus::Ok: return true;
    case mf::ReadStatus::Missing: pError = pPath + ": there is no such file"; return false;
    case mf::ReadStatus::Unreadable: pError = why; return false;
  }
  return false;
}

using ConfigSets = std::vector<std::pair<std::string, std::string>>;

// The file's text with pSets's fields replaced; false, with the reason, for a field it lacks.
bool ApplySets(std::string& pText, const std::string& pFile, const ConfigSets& pSets,
               std::string& pError) {
  if (pSets.empty()) return true;
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(pText, nullptr, false);
  // A damaged file is the checker's to describe.
  if (!doc.is_object()) return true;
  for (const auto& [field, value] : pSets) {
    if (!doc.contains(field)) {
      std::string fields;
      for (const auto& item : doc.items()) fields += (fields.empty() ? "" : ", ") + item.key();
      pError = pFile + ": there is no field \"" + field + "\" to set (the fields: " + fields + ")";
      return false;
    }
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(value, nullptr, false);
    doc[field] = parsed.is_discarded() ? nlohmann::ordered_json(value) : parsed;
  }
  pText = doc.dump();
  return true;
}

// Reads and checks the game configuration file, pSets applied; null, with the reason in
// pError, on a fault.
std::shared_ptr<GameConfig> ReadGameConfig(std::string& pError, const ConfigSets& pSets = {}) {
  const std::string file = ContentDir() + "/Config/GameConfig.json";
  std::string text;
  if (!ReadText(file, text, pError)) return nullptr;
  if (!ApplySets(text, file, pSets, pError)) return nullptr;
  auto cfg = GameConfig::Parse(text, file, pError);
  if (!cfg) return nullptr;
#ifdef MF_DEBUG_BUILD
  // Debug builds always carry the developer tools.
  cfg->IsDebug = true;
#endif
  return cfg;
}

// For runs that did not check the configuration first (tests, tools): the fault goes to the
// log and the asset reads as missing, so the next access tries again.
std::shared_ptr<mf::Asset> LoadGameConfigFile() {
  std::string error;
  auto cfg = ReadGameConfig(error);
  if (!cfg) mf::Log::Error("configuration: " + error);
  return cfg;
}

// Reads and checks the texts asset; null, with the reason in pError, on a fault.
std::shared_ptr<LanguageConfig> ReadLanguageConfig(std::string& pError) {
  const std::string file = ContentDir() + "/Config/LanguageConfig.json";
  std::string text;
  if (!ReadText(file, text, pError)) return nullptr;
  return LanguageConfig::Parse(text, file, pError);
}

std::shared_ptr<mf::Asset> LoadLanguageConfigFile() {
  std::string error;
  auto cfg = ReadLanguageConfig(error);
  if (!cfg) mf::Log::Error("configuration: " + error);
  return cfg;
}

// Reads and checks the sound kinds' clip table; null, with the reason in pError, on a fault. Its
// clips are found among the registered resources (the audio content's), so a path with no clip
// behind it is refused rather than left to play nothing.
std::shared_ptr<AudioConfig> ReadAudioConfig(std::string& pError) {
  const std::string file = ContentDir() + "/Config/AudioConfig.json";
  std::string text;
  if (!ReadText(file, text, pError)) return nullptr;
  return AudioConfig::Parse(
      text, file,
      [](const std::string& pPath) { return mf::Resources::Load<mf::AudioClip>(pPath); }, pError);
}

std::shared_ptr<mf::Asset> LoadAudioConfigFile() {
  std::string error;
  auto cfg = ReadAudioConfig(error);
  if (!cfg) mf::Log::Error("configuration: " + error);
  return cfg;
}

}  // namespace

bool LoadConfiguration(std::string& pError, const ConfigSets& pSets) {
  GameConfig::Unload();
  auto cfg = ReadGameConfig(pError, pSets);
  if (!cfg) return false;
  // The resources tree now serves the checked asset itself: the game reads exactly what passed
  // the check, even if the file changes while it runs.
  mf::Resources::Register(kGameConfigPath, [cfg] { return cfg; });
  if (GameConfig::Instance() != cfg.get()) {
    pError = std::string("the game configuration is not reachable at ") + kGameConfigPath;
    return false;
  }
  LanguageConfig::Unload();
  auto texts = ReadLanguageConfig(pError);
  if (!texts) return false;
  mf::Resources::Register(kLanguageConfigPath, [texts] { return texts; });
  if (LanguageConfig::Instance() != texts.get()) {
    pError = std::string("the texts are not reachable at ") + kLanguageConfigPath;
    return false;
  }
  AudioConfig::Unload();
  auto sounds = ReadAudioConfig(pError);
  if (!sounds) return false;
  mf::Resources::Register(kAudioConfigPath, [sounds] { return sounds; });
  if (AudioConfig::Instance() != sounds.get()) {
    pError = std::string("the sounds are not reachable at ") + kAudioConfigPath;
    return false;
  }
  // Every clip the game can reach is made now, at the start, not at a battle's first blow.
  audio::RenderReachableSounds(cfg->BlockMaxLevel);
  // So are the card portraits, where frames are drawn; a run without them makes a portrait
  // only when something loads it.
  if (mf::Application::Presentation()) ui::PrepareCardPortraits();
  return true;
}

std::vector<std::string> GameConfigFields() {
  std::string text, error;
  std::vector<std::string> fields;
  if (!ReadText(ContentDir() + "/Config/GameConfig.json", text, error)) return fields;
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_object())
    for (const auto& item : doc.items()) fields.push_back(item.key());
  return fields;
}

std::string ContentDir() {
  if (const char* env = std::getenv("MF_CONTENT_DIR"); env && *env) return env;
  return MF_CONTENT_DIR;
}

void RegisterContent() {
  for (const GameLayer& l : kGameLayers) mf::Layers::Register(l.layer, l.name);
  mf::Resources::Register(kGameConfigPath, &LoadGameConfigFile);
  mf::Resources::Register(kLanguageConfigPath, &LoadLanguageConfigFile);
  mf::Resources::Register(kAudioConfigPath, &LoadAudioConfigFile);
  RegisterScenes();
  board::RegisterBoardContent();
  battle::RegisterBattleContent();
  audio::RegisterAudioContent();
  ui::RegisterUiContent();
}

}  // namespace content
