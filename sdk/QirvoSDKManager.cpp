#include "sdk/QirvoSDKManager.h"

#include "sdk/QirvoAnalyticsManager.h"
#include "sdk/QirvoLogicManager.h"

void QirvoSDKManager::initAnalytics() {
  QirvoLogicManager::Instance();
  QirvoAnalyticsManager::Instance()->Init();
}

void QirvoSDKManager::LogEventRegional(const std::string& _eventSort) {
  QirvoAnalyticsManager::Instance()->LogEventRegional(_eventSort);
}

void QirvoSDKManager::LogEventRegional(const std::string& _eventSort, const std::string& _key,
                                       const std::string& _value) {
  QirvoAnalyticsManager::Instance()->LogEventRegional(_eventSort, _key, _value);
}

void QirvoSDKManager::LogEventRegional(const std::string& _eventSort, const std::string& _key01,
                                       const std::string& _value01, const std::string& _key02,
                                       const std::string& _value02) {
  QirvoAnalyticsManager::Instance()->LogEventRegional(_eventSort, _key01, _value01, _key02,
                                                      _value02);
}

void QirvoSDKManager::LogEventRegional(const std::string& _eventSort,
                                       const std::map<std::string, std::string>& _eventDic) {
  QirvoAnalyticsManager::Instance()->LogEventRegional(_eventSort, _eventDic);
}

void QirvoSDKManager::LogEventRegionalAdShow(const std::string& _adShow) {
  QirvoAnalyticsManager::Instance()->LogEventRegionalAdShow(_adShow);
}

void QirvoSDKManager::LogEventAttribution(const std::string& _eventName) {
  QirvoAnalyticsManager::Instance()->LogEvent(Qirvo::QirvoLogType::Attribution, _eventName);
}
