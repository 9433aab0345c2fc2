// The reader of the audio configuration: the only file of the device layer that parses JSON
// (the library is slow to compile), so every check of the asset is here.
#include <nlohmann/json.hpp>

#include "core/base/AssetJson.h"
#include "device/AudioConfig.h"

namespace {

struct Reader {
  const std::string& file;
  std::string error;

  bool Fail(const std::string& pField, const std::string& pWhy) {
    if (error.empty()) error = file + ": field " + pField + " " + pWhy;
    return false;
  }
  // A member the asset does not know is most likely a typo ("myClip") that would otherwise
  // leave a kind silent without a word.
  bool OnlyKnown(const nlohmann::json& pObj, std::initializer_list<const char*> pKnown,
                 const std::string& pPath) {
    for (auto it = pObj.begin(); it != pObj.end(); ++it) {
      bool known = false;
      for (const char* k : pKnown) known = known || it.key() == k;
      if (!known)
        return Fail(pPath.empty() ? it.key() : pPath + "." + it.key(),
                    "is not a field of the audio configuration");
    }
    return true;
  }
};

std::string KindNames() {
  std::string names;
  for (int v = static_cast<int>(AudioClipType::Click);
       v <= static_cast<int>(AudioClipType::GetCoin); ++v)
    names += std::string(names.empty() ? "" : ", ") + ToString(static_cast<AudioClipType>(v));
  return names;
}

}  // namespace

std::shared_ptr<AudioConfig> AudioConfig::Parse(const std::string& pText,
                                                const std::string& pFileName,
                                                const ClipFinder& pFindClip, std::string& pError) {
  nlohmann::json j;
  if (!ReadAssetJson(pText, pFileName, j, pError)) return nullptr;
  Reader r{pFileName, {}};
  auto cfg = std::make_shared<AudioConfig>();
  auto done = [&]() -> std::shared_ptr<AudioConfig> {
    pError = r.error;
    return nullptr;
  };
  auto fail = [&](const std::string& pField, const std::string& pWhy) {
    r.Fail(pField, pWhy);
    return done();
  };

  if (!r.OnlyKnown(j, {"AudioPacks"}, "")) return done();
  auto packs = j.find("AudioPacks");
  if (packs == j.end()) return fail("AudioPacks", "is missing");
  if (!packs->is_array()) return fail("AudioPacks", "must be a list of packs");
  cfg->AudioPacks.reserve(packs->size());
  for (size_t i = 0; i < packs->size(); ++i) {
    std::string path = "AudioPacks[" + std::to_string(i) + "]";
    const auto& p = (*packs)[i];
    if (!p.is_object()) return fail(path, "must be an object");
    AudioPack pack;
    auto type = p.find("myType");
    if (type == p.end()) return fail(path + ".myType", "is missing");
    if (!type->is_string()) return fail(path + ".myType", "must be the name of a sound kind");
    const std::string name = type->get<std::string>();
    if (!AudioClipTypeFromName(name, pack.myType))
      return fail(path + ".myType", "is \"" + name + "\", not one of " + KindNames());
    // None is the kind of no sound: a request for it must find nothing.
    if (pack.myType == AudioClipType::None)
      return fail(path + ".myType", "is None, which never plays; name one of " + KindNames());
    path += " (" + name + ")";
    if (!r.OnlyKnown(p, {"myType", "myClips"}, path)) return done();
    auto clips = p.find("myClips");
    if (clips == p.end()) return fail(path + ".myClips", "is missing");
    if (!clips->is_array()) return fail(path + ".myClips", "must be a list of clip paths");
    // An empty list is allowed: it silences the kind (and replaces an earlier pack of it).
    for (size_t k = 0; k < clips->size(); ++k) {
      const std::string cpath = path + ".myClips[" + std::to_string(k) + "]";
      const auto& c = (*clips)[k];
      if (!c.is_string() || c.get<std::string>().empty())
        return fail(cpath, "must be a clip's resource path");
      const std::string clipPath = c.get<std::string>();
      std::shared_ptr<const mf::AudioClip> clip = pFindClip ? pFindClip(clipPath) : nullptr;
      if (!clip) return fail(cpath, "names \"" + clipPath + "\", which is no clip");
      pack.myClips.push_back(std::move(clip));
    }
    cfg->AudioPacks.push_back(std::move(pack));
  }
  return cfg;
}
