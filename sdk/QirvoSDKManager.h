#pragma once
// The SDK manager between the SDK implementation and the ad and analytics managers. Its
// analytics part: the initialisation of analytics, and the regional and attribution entry
// points that the implementation's LogEvent, LogRewardAdBtnShow and the ad manager's events
// go through (each forwards to QirvoAnalyticsManager).
#include <functional>
#include <map>
#include <string>

#include "sdk/QirvoSingletonComponent.h"

class QirvoSDKManager : public Qirvo::QirvoSingletonComponent<QirvoSDKManager> {
 public:
  // Makes sure the logic component exists, then initialises analytics
  // (QirvoAnalyticsManager::Init).
  void initAnalytics();

  void LogEventRegional(const std::string& _eventSort);
  void LogEventRegional(const std::string& _eventSort, const std::string& _key,
                        const std::string& _value);
  void LogEventRegional(const std::string& _eventSort, const std::string& _key01,
                        const std::string& _value01, const std::string& _key02,
                        const std::string& _value02);
  void LogEventRegional(const std::string& _eventSort,
                        const std::map<std::string, std::string>& _eventDic);
  void LogEventRegionalAdShow(const std::string& _adShow);
  // _eventName to the attribution service, without a label.
  void LogEventAttribution(const std::string& _eventName);

  // The rewarded part (QirvoSDKManagerAds.cpp): the ad manager's initialisation, and a rewarded
  // request turned into the ad manager's show, whose statuses end in exactly one of the two
  // actions (SUCCESS: rewardSuccCallback; FAIL or CANCEL: rewardFailedCallback).
  void initAdsSDK();
  void PlayRewardAd(const std::string& adsKey, std::function<void()> rewardSuccCallback,
                    std::function<void()> rewardFailedCallback);

 protected:
  uint32_t HookMask() const override { return 0; }
};
