// The texts asset is checked once at start-up and read at every lookup from then on. What must
// hold:
//  - a refusal names the file; an acceptance leaves no message;
//  - an accepted asset has a non-empty key on every item and a known language on every text;
//  - written out again as JSON, it is accepted again with the same values;
//  - every text of it goes through the placeholder filling without harm, and a text with no
//    brace comes out as it went in.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberFeatures.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/modules/StandardModules.h"
#include "ui/LanguageConfig.h"

namespace {

using Lang = LanguageConfig::LanguageType;
const std::string kFileName = "Config/LanguageConfig.json";

const char* Name(Lang pLang) {
  switch (pLang) {
    case Lang::Chinese: return "Chinese";
    case Lang::English: return "English";
    case Lang::Japanese: return "Japanese";
  }
  return "?";
}

bool Known(Lang pLang) {
  return pLang == Lang::Chinese || pLang == Lang::English || pLang == Lang::Japanese;
}

nlohmann::json Write(const LanguageConfig& pConfig) {
  nlohmann::json items = nlohmann::json::array();
  for (const auto& item : pConfig.Items) {
    nlohmann::json strs = nlohmann::json::array();
    for (const auto& s : item.LangStrs)
      strs.push_back({{"LangType", Name(s.LangType)}, {"LString", s.LString}});
    items.push_back({{"Key", item.Key}, {"LangStrs", strs}});
  }
  return {{"DefaultLang", Name(pConfig.DefaultLang)},
          {"IsDebug", pConfig.IsDebug},
          {"DebugLang", Name(pConfig.DebugLang)},
          {"Items", items}};
}

bool SameValues(const LanguageConfig& a, const LanguageConfig& b) {
  if (a.IsDebug != b.IsDebug || a.DebugLang != b.DebugLang || a.DefaultLang != b.DefaultLang ||
      a.Items.size() != b.Items.size())
    return false;
  for (size_t i = 0; i < a.Items.size(); ++i) {
    const auto& x = a.Items[i];
    const auto& y = b.Items[i];
    if (x.Key != y.Key || x.LangStrs.size() != y.LangStrs.size()) return false;
    for (size_t k = 0; k < x.LangStrs.size(); ++k)
      if (x.LangStrs[k].LangType != y.LangStrs[k].LangType ||
          x.LangStrs[k].LString != y.LangStrs[k].LString)
        return false;
  }
  return true;
}

// One engine for the whole run: a lookup needs one, and making one per input would cost more
// than the reading.
mf::Engine* gEngine = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mf::fuzz::QuietLog();
  gEngine = new mf::Engine(1);
  mf::InstallStandardModules(*gEngine);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string text(reinterpret_cast<const char*>(pData), pSize);
  mf::fuzz::CountNumbers(text);
  std::string error;
  auto config = LanguageConfig::Parse(text, kFileName, error);
  if (!config) {
    MF_FUZZ_CHECK(error.rfind(kFileName, 0) == 0, "the refusal does not name the file: " + error);
    return 0;
  }
  MF_FUZZ_CHECK(error.empty(), "accepted with a message: " + error);
  const std::string what = "accepted: " + text.substr(0, 400);
  MF_FUZZ_CHECK(Known(config->DefaultLang) && Known(config->DebugLang), what);
  for (const auto& item : config->Items) {
    MF_FUZZ_CHECK(!item.Key.empty(), "an empty key; " + what);
    for (const auto& s : item.LangStrs) MF_FUZZ_CHECK(Known(s.LangType), what);
  }

  const std::string written = Write(*config).dump();
  std::string again;
  auto reread = LanguageConfig::Parse(written, kFileName, again);
  MF_FUZZ_CHECK(reread != nullptr, "its own values are refused: " + again + "; " + written);
  MF_FUZZ_CHECK(SameValues(*config, *reread), "read back differently: " + written);

  // Every text through the lookup and the placeholders, as the game shows them.
  mf::Resources::Register("Config/LanguageConfig", [config] { return config; });
  LanguageConfig::Unload();
  for (const auto& item : config->Items) {
    const std::string shown = LanguageConfig::GetText(item.Key);
    const std::string filled = LanguageConfig::Format(item.Key, {"1", "22", "333"});
    if (shown.find_first_of("{}") == std::string::npos)
      MF_FUZZ_CHECK(filled == shown, "Format changed a text without braces: " + item.Key);
  }
  LanguageConfig::Unload();
  return 0;
}
