// The audio configuration is checked once at start-up; the manager then plays what it names.
// What must hold:
//  - a refusal names the file; an acceptance leaves no message;
//  - an accepted asset has no pack of the kind None, and every clip of it is one the finder
//    found (no empty clip reaches the manager);
//  - written out again as JSON (kind names, clip paths), it is accepted again with the same
//    packs, kinds and clips, in the same order.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "device/AudioConfig.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberFeatures.h"

namespace {

const std::string kFileName = "Config/AudioConfig.json";

// The clips the shipped asset names, as silent clips: the reader only asks whether a path has
// one.
const std::map<std::string, std::shared_ptr<const mf::AudioClip>>& Clips() {
  static const auto sClips = [] {
    std::map<std::string, std::shared_ptr<const mf::AudioClip>> clips;
    for (const char* path :
         {"Audio/Sfx/Click", "Audio/Sfx/Purchase", "Audio/Sfx/Merge_01", "Audio/Sfx/Merge_02",
          "Audio/Sfx/NewCard", "Audio/Sfx/Win", "Audio/Sfx/Lose", "Audio/Sfx/Wheel",
          "Audio/Sfx/Coin_01", "Audio/Sfx/Coin_02"})
      clips[path] = std::make_shared<mf::AudioClip>(path, 0.1f);
    return clips;
  }();
  return sClips;
}

std::shared_ptr<const mf::AudioClip> Find(const std::string& pPath) {
  auto it = Clips().find(pPath);
  return it == Clips().end() ? nullptr : it->second;
}

nlohmann::json Write(const AudioConfig& pConfig) {
  nlohmann::json packs = nlohmann::json::array();
  for (const AudioPack& p : pConfig.AudioPacks) {
    nlohmann::json clips = nlohmann::json::array();
    for (const auto& c : p.myClips) clips.push_back(c->name);
    packs.push_back({{"myType", ToString(p.myType)}, {"myClips", clips}});
  }
  return {{"AudioPacks", packs}};
}

bool SamePacks(const AudioConfig& a, const AudioConfig& b) {
  if (a.AudioPacks.size() != b.AudioPacks.size()) return false;
  for (size_t i = 0; i < a.AudioPacks.size(); ++i)
    if (a.AudioPacks[i].myType != b.AudioPacks[i].myType ||
        a.AudioPacks[i].myClips != b.AudioPacks[i].myClips)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mf::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string text(reinterpret_cast<const char*>(pData), pSize);
  mf::fuzz::CountNumbers(text);
  std::string error;
  auto config = AudioConfig::Parse(text, kFileName, &Find, error);
  if (!config) {
    MF_FUZZ_CHECK(error.rfind(kFileName, 0) == 0, "the refusal does not name the file: " + error);
    return 0;
  }
  MF_FUZZ_CHECK(error.empty(), "accepted with a message: " + error);
  const std::string what = "accepted: " + text.substr(0, 400);
  for (const AudioPack& p : config->AudioPacks) {
    MF_FUZZ_CHECK(p.myType != AudioClipType::None, "a pack of None; " + what);
    for (const auto& c : p.myClips)
      MF_FUZZ_CHECK(c && Find(c->name) == c, "a clip the finder did not give; " + what);
  }
  const std::string written = Write(*config).dump();
  std::string again;
  auto reread = AudioConfig::Parse(written, kFileName, &Find, again);
  MF_FUZZ_CHECK(reread != nullptr, "its own values are refused: " + again + "; " + written);
  MF_FUZZ_CHECK(SamePacks(*config, *reread), "read back differently: " + written);
  return 0;
}
