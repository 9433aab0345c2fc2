#include "sdk/ZQAndroidAnalytics.h"

#include <exception>

#include "platform/engine/Log.h"

template <class TCall>
bool ZQAndroidAnalytics::Call(const char* pWhat, TCall&& pCall) {
  if (!mNative) {
    mf::Log::Error(std::string("[ZQAndroidAnalytics] ") + pWhat +
                   ": no native analytics on this platform");
    return false;
  }
  try {
    pCall(*mNative);
    return true;
  } catch (const std::exception& e) {
    mf::Log::Error(std::string("[ZQAndroidAnalytics] ") + pWhat + ": " + e.what());
  } catch (...) {
    mf::Log::Error(std::string("[ZQAndroidAnalytics] ") + pWhat + ": the native call failed");
  }
  return false;
}

void ZQAndroidAnalytics::OnEvent(const std::string& pId) {
  Call("onEvent", [&](NativeAnalytics& n) { n.onEvent(pId); });
}

void ZQAndroidAnalytics::OnEvent(const std::string& pId, const std::string& pValue) {
  Call("onEvent", [&](NativeAnalytics& n) { n.onEvent(pId, pValue); });
}

void ZQAndroidAnalytics::OnEvent(const std::string& pId,
                                 const std::map<std::string, std::string>& pMap) {
  Call("onEvent", [&](NativeAnalytics& n) { n.onEvent(pId, pMap); });
}

void ZQAndroidAnalytics::OnEvent(const std::string& pId, const std::string& pKey01,
                                 const std::string& pValue01, const std::string& pKey02,
                                 const std::string& pValue02) {
  Call("onEvent", [&](NativeAnalytics& n) { n.onEvent(pId, pKey01, pValue01, pKey02, pValue02); });
}

int ZQAndroidAnalytics::GetInt(const std::string& pKey, int pDefault) {
  int value = 0;
  return Call("getInt", [&](NativeAnalytics& n) { value = n.getInt(pKey, pDefault); }) ? value : 0;
}

std::string ZQAndroidAnalytics::GetString(const std::string& pKey, const std::string& pDefault) {
  std::string value;
  return Call("getString", [&](NativeAnalytics& n) { value = n.getString(pKey, pDefault); })
             ? value
             : std::string();
}

bool ZQAndroidAnalytics::GetBool(const std::string& pKey, bool pDefault) {
  bool value = false;
  return Call("getBool", [&](NativeAnalytics& n) { value = n.getBool(pKey, pDefault); }) && value;
}
