#pragma once
// Answers every remote-parameter read: from the remote-configuration service once it is ready,
// from the merged local defaults before that. The merged table is built when the tool is made,
// so the very first read (a record asking whether auto-merge is open, before the SDK has
// initialised) already gets the local default rather than the caller's fallback.
//
// Initialize starts the service: the dependency check, then the defaults handed over and the
// first fetch-and-activate, all answered on the service's worker thread. Those completions set
// the three flags (atomics: see docs/decisions.md, "SDK layer") and log their lines there;
// whatever touches the game (the events, the analytics calls, the configuration dump) they
// hand to the main thread through the service, which runs it once a frame.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Singletons.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Event.h"
#include "sdk/QirvoAdInfo.h"
#include "sdk/ZebParams.h"

namespace mf {
class RemoteConfigService;
enum class RemoteDependencyStatus;
}  // namespace mf

class RemoteServiceTool {
 public:
  // Merges the two default tables (the SDK layer's first, then the game's).
  RemoteServiceTool();
  // Stops the service's worker first: its completions point at this tool.
  ~RemoteServiceTool();
  RemoteServiceTool(const RemoteServiceTool&) = delete;
  RemoteServiceTool& operator=(const RemoteServiceTool&) = delete;

  // Called once by the facade's InitSDK, after the start-up callback: hands the merged table to
  // the current engine's remote-configuration service and starts it (dependency check, then
  // defaults and the first fetch). A second call does nothing.
  void Initialize();
  bool IsInitialized() const { return mService != nullptr; }

  // Reads. Each decides its source once: the service when all three flags hold, else the merged
  // table. pDefault counts only for a key neither knows, or a value that is not of the asked
  // type and whose local default is not either (each with an error line).
  std::string GetString(const std::string& pKey, const std::string& pDefault = "");
  // The service's value as a 64-bit integer cut to 32 bits.
  int GetInt(const std::string& pKey, int pDefault = 0);
  bool GetBool(const std::string& pKey, bool pDefault = false);
  double GetDouble(const std::string& pKey, double pDefault = 0.0);

  bool IsReady() const { return mIsReady.load(std::memory_order_acquire); }
  bool IsDefaultConfigReady() const {
    return mIsDefaultConfigReady.load(std::memory_order_acquire);
  }
  bool IsRemoteConfigReady() const { return mIsRemoteConfigReady.load(std::memory_order_acquire); }
  bool mIsConfigDone() const { return IsDefaultConfigReady() && IsRemoteConfigReady(); }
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

  // Raised on the main thread; this game subscribes to none of them.
  mf::Event<> OnInitializeDone;
  mf::Event<> OnRemoteConfigSucceed;
  mf::Event<> OnRemoteConfigFail;

  // What the main analytics service (the same platform's, it comes with the analytics) is
  // asked once the dependencies are available: a user property and its collection switched on.
  // Called on the main thread; unset, a log line says what was not done.
  std::function<void(const std::string& pName, const std::string& pValue)> DelSetMainUserProperty;
  std::function<void(bool pEnabled)> DelSetMainAnalyticsCollection;

  // An override for the driver and the tests: pKey = pValue written into the service's
  // overrides file, then fetched and activated as the first fetch was (its log lines, its dump
  // events, OnRemoteConfigSucceed or OnRemoteConfigFail). pDone runs on the main thread with ""
  // once the file is written, or with why nothing was done (the service not started or not
  // available, a file that does not parse, a write that failed).
  void WriteOverride(const std::string& pKey, const std::string& pValue,
                     std::function<void(const std::string& pError)> pDone);

 private:
  // Tests stand in for the service's start, which sets the readiness.
  friend class RemoteServiceToolProbe;

  // The service's completions (worker thread).
  void OnDependenciesChecked(mf::RemoteDependencyStatus pStatus);
  void InitDone();
  void InitRemoteConfig();
  void OnDefaultsSet();
  void OnFetchDone(bool pActivated);
  // Main thread.
  void EnableMainAnalytics();
  void SendConfigDump();

  enum class Source { Service, Table };
  // The text of a key and where it came from; nullopt (and an error line) for a key neither
  // knows.
  std::optional<std::string> Lookup(const std::string& pKey, Source& pSource);
  // The merged table's text of a key, if it has one.
  std::optional<std::string> TableText(const std::string& pKey) const;
  // A typed read: the service's text through pFromService, the table's through pFromTable.
  // Text that does not read as T: an error line, then the local default (for a service value),
  // else pDefault.
  template <class T>
  T ReadAs(const std::string& pKey, T pDefault, const char* pType,
           std::optional<T> (*pFromService)(const std::string&),
           std::optional<T> (*pFromTable)(const std::string&));

  // Written only by the constructor, so the worker may read it (InitRemoteConfig does).
  std::map<std::string, ParamValue> mConfigDic;
  // The clock's time at Initialize: the first fetch's request time (the worker never reads the
  // clock).
  mf::DateTime mStartTime;
  // Set once each by the service's completions, on its worker thread.
  std::atomic<bool> mIsReady{false};
  std::atomic<bool> mIsDefaultConfigReady{false};
  std::atomic<bool> mIsRemoteConfigReady{false};
  // Set by Initialize on the main thread before the first request, never changed after; the
  // worker reaches it only from completions of requests made after that.
  std::shared_ptr<mf::RemoteConfigService> mService;
};

// Reached as RemoteServiceTool's plain singleton.
using RemoteServiceToolSingleton = NormalSingleton<RemoteServiceTool>;
