#pragma once
// The SDK layer's analytics: it starts the regional, game-analytics and attribution services
// (the main one starts with the remote configuration, RemoteServiceTool), decides the first-day
// state, and routes every event to its services. The services are the engine's
// (mf::AnalyticsSinks); one the run does not have is skipped quietly.
//
// Game code sends events through the facade (ZebSDKManager::LogEvent and friends); the SDK
// layer's own classes call here, or QirvoSDKManager's entry points that forward here. Main
// thread only.
#include <map>
#include <string>

#include "sdk/QirvoLogType.h"
#include "sdk/QirvoSingletonComponent.h"

class QirvoAnalyticsManager : public Qirvo::QirvoSingletonComponent<QirvoAnalyticsManager> {
 public:
  // Once, during the SDK's initialisation: the local parameter cache, the three services in
  // order, then the first-day state and the first launch's time. Also hands QirvoUtils its
  // analytics hooks (QirvoUtilsServices).
  void Init();
  // Starts the regional service with its app key and the channel, its own logging off.
  void InitRegionalAnalytics();
  // Makes sure exactly one scene object carries the game-analytics service, then starts it
  // with the app's version as its build and its game and secret keys.
  void InitGameStats();
  void InitAttribution();
  // Connects the attribution service with its API key.
  void InitAttributionInner();
  // Applies the native SDK's online values to the local parameter cache.
  void GetRemoteConfigOnline();

  // To the game-analytics service (design event "event:NAME" or "event:NAME_LABEL") and the
  // attribution service (NAME, or NAME immediately followed by LABEL), by the flags of
  // _logType. An empty name sends nothing; an empty label is no label.
  void LogEvent(Qirvo::QirvoLogType _logType, const std::string& _eventName,
                const std::string& _label = "");

  // Regional events. The one-argument form sends whatever it is given; the three- and
  // five-argument forms send nothing when the name or any key or value is empty; the map form
  // sends nothing for an empty name (an error line) and no parameters for an empty map.
  void LogEventRegional(const std::string& _eventSort);
  void LogEventRegional(const std::string& _eventSort, const std::string& _key,
                        const std::string& _value);
  void LogEventRegional(const std::string& _eventSort, const std::string& _key01,
                        const std::string& _value01, const std::string& _key02,
                        const std::string& _value02);
  void LogEventRegional(const std::string& _eventSort,
                        const std::map<std::string, std::string>& _eventDic);
  // "ad_button_show" with "ad_position" = _adShow; nothing for an empty position.
  void LogEventRegionalAdShow(const std::string& _adShow);

  // A new-user milestone: to the attribution, regional (no parameters) and main services.
  void SendNewUserEvent(const std::string& pEventName);

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  void InstallUtilsHooks();
};
