#include "sdk/RemoteServiceTool.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/engine/Log.h"

RemoteServiceTool::RemoteServiceTool() {
  // The two tables share no key; were one added to both, the game's own value would win.
  for (const auto& [key, value] : QirvoInnerParams::Table()) mConfigDic[key] = value;
  for (const auto& [key, value] : ZebParams::Table()) mConfigDic[key] = value;
}

void RemoteServiceTool::Initialize() {
  // The defaults are in place already; the service itself (dependency check, defaults handed
  // over, fetch and activate) comes with the SDK layer and starts here.
  mIsInitialized = true;
}

bool RemoteServiceTool::Lookup(const std::string& pKey, std::string& pOut) {
  auto it = mConfigDic.find(pKey);
  if (it == mConfigDic.end()) {
    mf::Log::Error("[RemoteServiceTool] unknown parameter key \"" + pKey +
                   "\"; using the caller's default");
    return false;
  }
  pOut = ParamValueToString(it->second);
  return true;
}

std::string RemoteServiceTool::GetString(const std::string& pKey, const std::string& pDefault) {
  std::string text;
  return Lookup(pKey, text) ? text : pDefault;
}

int RemoteServiceTool::GetInt(const std::string& pKey, int pDefault) {
  std::string text;
  if (!Lookup(pKey, text)) return pDefault;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE) {
    mf::Log::Error("[RemoteServiceTool] parameter \"" + pKey + "\" = \"" + text +
                   "\" is not an integer");
    return pDefault;
  }
  // A 64-bit value is cut to 32 bits, as the service's integers are.
  return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

bool RemoteServiceTool::GetBool(const std::string& pKey, bool pDefault) {
  std::string text;
  if (!Lookup(pKey, text)) return pDefault;
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  mf::Log::Error("[RemoteServiceTool] parameter \"" + pKey + "\" = \"" + text +
                 "\" is not a boolean");
  return pDefault;
}

double RemoteServiceTool::GetDouble(const std::string& pKey, double pDefault) {
  std::string text;
  if (!Lookup(pKey, text)) return pDefault;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0') {
    mf::Log::Error("[RemoteServiceTool] parameter \"" + pKey + "\" = \"" + text +
                   "\" is not a number");
    return pDefault;
  }
  return v;
}
