#pragma once
// Answers every remote-parameter read: from the remote-configuration service once it is ready,
// from the merged local defaults before that. The merged table is built when the tool is made,
// so the very first read (a record asking whether auto-merge is open, before the SDK has
// initialised) already gets the local default rather than the caller's fallback.
#include <atomic>
#include <map>
#include <string>

#include "core/base/Singletons.h"
#include "sdk/ZebParams.h"

class RemoteServiceTool {
 public:
  // Merges the two default tables (the SDK layer's first, then the game's).
  RemoteServiceTool();
  // Called once by the facade's InitSDK, after the start-up callback: starts the
  // remote-configuration service, which the SDK layer brings; until it is ready
  // the merged table answers, as it has since construction.
  void Initialize();
  bool IsInitialized() const { return mIsInitialized; }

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

  // Written only by the constructor: the service's worker thread may read it at any time.
  std::map<std::string, ParamValue> mConfigDic;
  bool mIsInitialized = false;
  // Set once each by the service's completions (off the main thread).
  std::atomic<bool> mIsReady{false};
  std::atomic<bool> mIsDefaultConfigReady{false};
  std::atomic<bool> mIsRemoteConfigReady{false};
};

// Reached as RemoteServiceTool's plain singleton.
using RemoteServiceToolSingleton = NormalSingleton<RemoteServiceTool>;
