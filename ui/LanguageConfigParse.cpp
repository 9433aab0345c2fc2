// The reader of the texts asset. The only file of the UI that parses JSON (the library is slow
// to compile), so every check of the asset is here.
#include <nlohmann/json.hpp>
#include <set>

#include "core/base/AssetJson.h"
#include "ui/LanguageConfig.h"

namespace {

using LanguageType = LanguageConfig::LanguageType;

// Names match exactly, case included. pOut is written only on a match, so after an unknown name it
// still holds its earlier value.
bool LanguageFromName(const std::string& pName, LanguageType& pOut) {
  if (pName == "Chinese")
    pOut = LanguageType::Chinese;
  else if (pName == "English")
    pOut = LanguageType::English;
  else if (pName == "Japanese")
    pOut = LanguageType::Japanese;
  else
    return false;
  return true;
}

// Checks that answer with a bool and keep the reason here, so Parse can stop at the first fault
// and hand the message on.
struct Reader {
  // Only a reference: the name must outlive the reader, which holds because Parse uses it within
  // its own call.
  const std::string& file;
  std::string error;

  // Returns false in every case, so a check can report and leave in one statement. An earlier
  // message is kept, not overwritten.
  bool Fail(const std::string& pField, const std::string& pWhy) {
    if (error.empty()) error = file + ": field " + pField + " " + pWhy;
    return false;
  }
  // A member name the asset does not know is most likely a typo ("DefualtLang") that would
  // otherwise leave a setting at its default without a word.
  bool OnlyKnown(const nlohmann::json& pObj, std::initializer_list<const char*> pKnown,
                 const std::string& pPath) {
    // An empty pPath means the top level, where a stray name is reported bare; deeper down it
    // follows its owner, as in "Items[2] (Level).Foo".
    for (auto it = pObj.begin(); it != pObj.end(); ++it) {
      bool known = false;
      for (const char* k : pKnown) known = known || it.key() == k;
      if (!known)
        return Fail(pPath.empty() ? it.key() : pPath + "." + it.key(),
                    "is not a field of the texts asset");
    }
    return true;
  }
  bool Language(const nlohmann::json& pValue, const std::string& pPath, LanguageType& pOut) {
    // Tested first because get<std::string>() throws on a value of another type.
    if (!pValue.is_string()) return Fail(pPath, "must be a language name");
    if (!LanguageFromName(pValue.get<std::string>(), pOut))
      return Fail(
          pPath, "is \"" + pValue.get<std::string>() + "\", not one of Chinese, English, Japanese");
    return true;
  }
};

}  // namespace

// Reads from the top down and returns at the first fault, so a partly filled cfg is dropped and
// never reaches the caller.
std::shared_ptr<LanguageConfig> LanguageConfig::Parse(const std::string& pText,
                                                      const std::string& pFileName,
                                                      std::string& pError) {
  nlohmann::json j;
  if (!ReadAssetJson(pText, pFileName, j, pError)) return nullptr;
  Reader r{pFileName, {}};
  auto cfg = std::make_shared<LanguageConfig>();
  // For faults a Reader check has already recorded; fail below is for those Parse finds itself,
  // and records them first.
  auto done = [&]() -> std::shared_ptr<LanguageConfig> {
    pError = r.error;
    return nullptr;
  };
  auto fail = [&](const std::string& pField, const std::string& pWhy) {
    r.Fail(pField, pWhy);
    return done();
  };

  // Unknown names are checked before any value, so a misspelt "Itens" is reported as such and not
  // as a missing "Items".
  if (!r.OnlyKnown(j, {"IsDebug", "DebugLang", "DefaultLang", "Items"}, "")) return done();
  // The three settings may be left out: they then keep their defaults (no forcing, English).
  if (auto it = j.find("IsDebug"); it != j.end()) {
    if (!it->is_boolean()) return fail("IsDebug", "must be true or false");
    cfg->IsDebug = it->get<bool>();
  }
  if (auto it = j.find("DebugLang"); it != j.end())
    if (!r.Language(*it, "DebugLang", cfg->DebugLang)) return done();
  if (auto it = j.find("DefaultLang"); it != j.end())
    if (!r.Language(*it, "DefaultLang", cfg->DefaultLang)) return done();

  // Unlike the settings this field is required, though an empty list passes: every lookup then
  // gives back its key.
  auto items = j.find("Items");
  if (items == j.end()) return fail("Items", "is missing");
  if (!items->is_array()) return fail("Items", "must be a list of texts");
  cfg->Items.reserve(items->size());
  for (size_t i = 0; i < items->size(); ++i) {
    std::string path = "Items[" + std::to_string(i) + "]";
    const auto& e = (*items)[i];
    if (!e.is_object()) return fail(path, "must be an object");
    LanguageItem item;
    auto key = e.find("Key");
    if (key == e.end()) return fail(path + ".Key", "is missing");
    // The type test must stay on the left: it keeps get from running, and throwing, on a key that
    // is no string.
    if (!key->is_string() || key->get<std::string>().empty())
      return fail(path + ".Key", "must be a text that is not empty");
    item.Key = key->get<std::string>();
    // From here on messages name the key as well as the position, for example "Items[4]
    // (Level).LangStrs is missing".
    path += " (" + item.Key + ")";
    if (!r.OnlyKnown(e, {"Key", "LangStrs"}, path)) return done();
    auto strs = e.find("LangStrs");
    if (strs == e.end()) return fail(path + ".LangStrs", "is missing");
    if (!strs->is_array()) return fail(path + ".LangStrs", "must be a list");
    // Neither completeness nor repeats are checked: GetString falls back to the key for a language
    // left out, and takes the first entry of one given twice.
    for (size_t k = 0; k < strs->size(); ++k) {
      const std::string spath = path + ".LangStrs[" + std::to_string(k) + "]";
      const auto& s = (*strs)[k];
      if (!s.is_object()) return fail(spath, "must be an object");
      if (!r.OnlyKnown(s, {"LangType", "LString"}, spath)) return done();
      LangString ls;
      auto type = s.find("LangType");
      if (type == s.end()) return fail(spath + ".LangType", "is missing");
      if (!r.Language(*type, spath + ".LangType", ls.LangType)) return done();
      auto text = s.find("LString");
      // The text must be present but may be empty, unlike Key; GetString then returns the empty
      // text, not the key.
      if (text == s.end()) return fail(spath + ".LString", "is missing");
      if (!text->is_string()) return fail(spath + ".LString", "must be a text");
      ls.LString = text->get<std::string>();
      item.LangStrs.push_back(std::move(ls));
    }
    // A key given twice is allowed: the first item wins at every lookup.
    cfg->Items.push_back(std::move(item));
  }
  return cfg;
}
