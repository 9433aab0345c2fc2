#include "sdk/ZebSDKManager.h"

#include "platform/storage/Preferences.h"
#include "sdk/RemoteServiceTool.h"

void ZebSDKManager::InitSDK(const std::function<void()>& _initCallback) {
  if (_initCallback) _initCallback();
  mf::Preferences& prefs = mf::Preferences::Current();
  prefs.SetInt("mLoginCount", prefs.GetInt("mLoginCount", 0) + 1);
  RemoteServiceToolSingleton::Instance()->Initialize();
}

std::string ZebSDKManager::GetConfigStr(const std::string& _key, const std::string& /*_default*/) {
  return RemoteServiceToolSingleton::Instance()->GetString(_key);
}

int ZebSDKManager::GetConfigInt(const std::string& _key, int /*_default*/) {
  return RemoteServiceToolSingleton::Instance()->GetInt(_key);
}

bool ZebSDKManager::GetConfigBool(const std::string& _key, bool /*_default*/) {
  return RemoteServiceToolSingleton::Instance()->GetInt(_key) == 1;
}
