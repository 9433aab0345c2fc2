#pragma once
// Answers every remote-parameter read: from the remote-configuration service once it is ready,
// from the merged local defaults before that.
#include <atomic>
#include <map>
#include <string>

#include "core/base/Singletons.h"
#include "sdk/ZebParams.h"

class RemoteServiceTool {
 public:
  // Merges the two default tables (the SDK layer's first, then the game's).
  void Initialize();

  std::string GetString(const std::string& pKey, const std::string& pDefault = "");
  int GetInt(const std::string& pKey, int pDefault = 0);
  bool GetBool(const std::string& pKey, bool pDefault = false);
  double GetDouble(const std::string& pKey, double pDefault = 0.0);

  bool IsReady() const { return mIsReady; }
  bool mIsConfigDone() const { return mIsDefaultConfigReady && mIsRemoteConfigReady; }
  const std::map<std::string, ParamValue>& ConfigDic() const { return mConfigDic; }

 private:
  // The text of a key from the service when it is ready, else from the merged table; false
  // (and an error line) for a key neither knows.
  bool Lookup(const std::string& pKey, std::string& pOut);

  std::map<std::string, ParamValue> mConfigDic;
  // Set once each by the service's completions (off the main thread).
  std::atomic<bool> mIsReady{false};
  std::atomic<bool> mIsDefaultConfigReady{false};
  std::atomic<bool> mIsRemoteConfigReady{false};
};

// Reached as RemoteServiceTool's plain singleton.
using RemoteServiceToolSingleton = NormalSingleton<RemoteServiceTool>;
