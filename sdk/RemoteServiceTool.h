#pragma once
// Answers every remote-parameter read: from the remote-configuration service once it is ready,
// from the merged local defaults before that. The merged table is built when the tool is made,
// so the very first read (a record asking whether auto-merge is open, before the SDK has
// initialised) already gets the local default rather than the caller's fallback.
#include <atomic>
#include <map>
#include <string>

#include "core/base/Singletons.h"
#include "sdk/QirvoAdInfo.h"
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

  // The main analytics service (the same platform as the remote configuration): events go out
  // only while the service is ready (IsReady), and are dropped before.
  static constexpr const char* AD_REVENUE = "ad_revenue";
  static constexpr const char* EVENT_SINGLE_REVENUE = "Single_Ads_Revenue";
  static constexpr const char* EVENT_ACCUMULATIVE_REVENUE = "Total_Ads_Revenue";
  void LogEvent(const std::string& pEvtName);
  void LogEvent(const std::string& pEvtName, const std::string& pEvtParam,
                const std::string& pEvtValue);
  // Every pair as a text parameter, in the map's order.
  void LogEvent(const std::string& pEvtName, const std::map<std::string, std::string>& pParamDic);
  // A paid display (pAdType "rv" for a rewarded one): its "Single_Ads_Revenue" event, and the
  // sum kept under the preference "ad_revenue" until it reaches a cent, when
  // "Total_Ads_Revenue" goes out (with this ad's revenue) and the sum starts again. Nothing for
  // a revenue that is not above 0.
  void RecordAdRevenue(const QirvoAdInfo* pAdInfo, const std::string& pAdType);
  // Returns whether the event was sent: not without pAdInfo, nor before the service is ready.
  bool LogAdRevenueEvent(const std::string& pEventName, const QirvoAdInfo* pAdInfo,
                         const std::string& pAdType);

 private:
  // Tests stand in for the service's start, which sets the readiness.
  friend class RemoteServiceToolProbe;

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
