#include "ui/LanguageConfig.h"

#include <cctype>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace {

std::string Lower(const std::string& pText) {
  std::string out = pText;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A locale code that starts with pCode as a whole part: "zh", "zh_CN.UTF-8", "zh-Hant", but not
// "zha" (another language).
bool HasCode(const std::string& pLower, const char* pCode) {
  const std::string code = pCode;
  if (pLower.rfind(code, 0) != 0) return false;
  if (pLower.size() == code.size()) return true;
  const char next = pLower[code.size()];
  return next == '_' || next == '-' || next == '.' || next == '@';
}

}  // namespace

std::string LanguageConfig::LanguageItem::GetString(LanguageType pLangType) const {
  for (const LangString& s : LangStrs)
    if (s.LangType == pLangType) return s.LString;
  return Key;
}

LanguageConfig::LanguageType LanguageConfig::LangType() const {
  if (IsDebug) return DebugLang;
  const std::string system =
      mf::Engine::HasCurrent() ? Lower(mf::Application::SystemLanguage()) : std::string();
  // Codes ("zh", "zh_CN.UTF-8", "ja_JP") and names ("Chinese", "ChineseSimplified",
  // "ChineseTraditional", "Japanese") alike.
  if (HasCode(system, "zh") || system.rfind("chinese", 0) == 0) return LanguageType::Chinese;
  if (HasCode(system, "ja") || system.rfind("japanese", 0) == 0) return LanguageType::Japanese;
  return DefaultLang;
}

std::string LanguageConfig::GetText(const std::string& pKey) {
  // Without a running engine or an asset there is nothing to look in: the key shows itself,
  // as for any key the asset lacks.
  if (!mf::Engine::HasCurrent()) return pKey;
  const LanguageConfig* cfg = Instance();
  if (!cfg) return pKey;
  for (const LanguageItem& item : cfg->Items) {
    if (item.Key != pKey) continue;
    std::string text = item.GetString(cfg->LangType());
    for (char& c : text)
      if (c == '~') c = '\n';
    return text;
  }
  return pKey;
}

std::string LanguageConfig::Format(const std::string& pKey, const std::vector<std::string>& pArgs) {
  const std::string pattern = GetText(pKey);
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // "{{" and "}}" stand for the braces themselves.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false;
      while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) &&
             index < 1000) {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        digits = true;
        ++j;
      }
      // A placeholder with no argument for it stays as written: the text still shows, and
      // what is missing is plain to see.
      if (digits && j < pattern.size() && pattern[j] == '}' && index < pArgs.size()) {
        out += pArgs[index];
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}
