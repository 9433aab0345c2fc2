#pragma once
// The one entry to the publisher SDK layer. What start-up needs is here: initialisation with
// its synchronous callback, the login counter and the remote-parameter reads. Advertising,
// analytics and the native calls join it as the SDK layer grows.
#include <functional>
#include <string>

#include "sdk/ZebSingleton.h"

class ZebSDKManager : public ZebSingleton<ZebSDKManager> {
 public:
  // Do without advertisements (debug options only); memory only.
  bool IsNoAllAD = false;

  // Runs _initCallback before returning, counts the login in the preference "mLoginCount",
  // then starts the remote parameters.
  void InitSDK(const std::function<void()>& _initCallback);

  // Remote parameters; _default is not used: every key has a local default.
  std::string GetConfigStr(const std::string& _key, const std::string& _default);
  int GetConfigInt(const std::string& _key, int _default);
  // True exactly when the integer value is 1.
  bool GetConfigBool(const std::string& _key, bool _default);
};
