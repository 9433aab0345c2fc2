#pragma once
// Every player-visible text, by key, in each supported language: the asset
// "Config/LanguageConfig". A key the asset lacks shows itself.
#include <memory>
#include <string>
#include <vector>

#include "core/base/ConfigBase.h"

class LanguageConfig : public ConfigBase<LanguageConfig> {
 public:
  enum class LanguageType { Chinese = 0, English = 1, Japanese = 2 };

  struct LangString {
    LanguageType LangType = LanguageType::English;
    std::string LString;  // "~" stands for a line break
  };
  struct LanguageItem {
    std::string Key;
    std::vector<LangString> LangStrs;
    // The first matching entry's text, else the key.
    std::string GetString(LanguageType pLangType) const;
  };

  bool IsDebug = false;
  LanguageType DebugLang = LanguageType::English;
  LanguageType DefaultLang = LanguageType::English;
  std::vector<LanguageItem> Items;

  // DebugLang when IsDebug; Chinese for a Chinese system language (any variant), Japanese for
  // Japanese, else DefaultLang. Evaluated on every lookup.
  LanguageType LangType() const;
  // The first item with exactly this key, in the current language, "~" as a line break; the
  // key itself when the asset has no such item.
  static std::string GetText(const std::string& pKey);
  // GetText with "{0}", "{1}", ... replaced by the arguments.
  static std::string Format(const std::string& pKey, const std::vector<std::string>& pArgs);

  // Reads and checks the asset's text; null and the reason in pError on a fault.
  static std::shared_ptr<LanguageConfig> Parse(const std::string& pText,
                                               const std::string& pFileName, std::string& pError);
};
