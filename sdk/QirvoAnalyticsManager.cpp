#include "sdk/QirvoAnalyticsManager.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/analytics/AnalyticsSink.h"
#include "platform/services/analytics/AnalyticsSinks.h"
#include "platform/services/analytics/GameAnalyticsHost.h"
#include "sdk/QirvoUtils.h"
#include "sdk/QirvoUtilsInner.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/StaticStringsEvent.h"
#include "sdk/StaticStringsKey.h"

// The local parameter cache comes with the remote parameters; until it is in the tree, the
// initialisation does without it.
#if __has_include("sdk/StaticOnlineParams.h")
#include "sdk/StaticOnlineParams.h"
#define MF_HAVE_STATIC_ONLINE_PARAMS 1
#endif

namespace {

using Qirvo::QirvoLogType;

// Event names and values may come from outside (the remote configuration's values): a control
// character goes into a log line as \xNN, so one event is always one line.
std::string ForLog(const std::string& pText) {
  std::string out;
  out.reserve(pText.size());
  for (const char ch : pText) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out;
}

// The flags by name, as the log shows them ("GameStats, Attribution"); bits without a name as
// the number.
std::string FlagNames(QirvoLogType pType) {
  const int32_t bits = static_cast<int32_t>(pType);
  constexpr int32_t kKnown = static_cast<int32_t>(QirvoLogType::GameStats) |
                             static_cast<int32_t>(QirvoLogType::Attribution);
  if (bits == 0 || (bits & ~kKnown) != 0) return std::to_string(bits);
  std::string names;
  if (Qirvo::HasFlag(pType, QirvoLogType::GameStats)) names = "GameStats";
  if (Qirvo::HasFlag(pType, QirvoLogType::Attribution))
    names += names.empty() ? "Attribution" : ", Attribution";
  return names;
}

std::vector<mf::AnalyticsParam> TextParams(const std::map<std::string, std::string>& pPairs) {
  std::vector<mf::AnalyticsParam> params;
  params.reserve(pPairs.size());
  for (const auto& [key, value] : pPairs) params.push_back({key, value});
  return params;
}

}  // namespace

void QirvoAnalyticsManager::Init() {
  mf::Log::Info("[QirvoAnalyticsManager] Init");
  InstallUtilsHooks();
#ifdef MF_HAVE_STATIC_ONLINE_PARAMS
  StaticOnlineParams::Instance()->InitData();
#endif
  InitRegionalAnalytics();
  InitGameStats();
  InitAttributionInner();
#ifdef MF_HAVE_STATIC_ONLINE_PARAMS
  StaticOnlineParams::Instance()->Init();
#endif
  QirvoUtilsInner* inner = QirvoUtilsInner::Instance();
  inner->Check2DaysLogin();
  inner->SaveFirstLoginTime();
}

void QirvoAnalyticsManager::InstallUtilsHooks() {
  // Each hook looks the manager up when it runs, so none outlives the run's manager.
  QirvoUtilsServices& hooks = QirvoUtils::Services();
  hooks.DelLogEvent = [](QirvoLogType pLogType, const std::string& pEventName) {
    if (QirvoAnalyticsManager::Exists())
      QirvoAnalyticsManager::Instance()->LogEvent(pLogType, pEventName);
  };
  hooks.DelInitAttributionInner = [] {
    if (QirvoAnalyticsManager::Exists()) QirvoAnalyticsManager::Instance()->InitAttributionInner();
  };
  hooks.DelIsFirstDayLogin = [] {
    return QirvoUtilsInner::Exists() && QirvoUtilsInner::Instance()->isFirstDayLogin;
  };
  hooks.DelSendNewUserEvent = [](const std::string& pEventName) {
    if (QirvoAnalyticsManager::Exists())
      QirvoAnalyticsManager::Instance()->SendNewUserEvent(pEventName);
  };
}

void QirvoAnalyticsManager::InitRegionalAnalytics() {
  mf::AnalyticsSinks& sinks = mf::AnalyticsSinks::Of(GetEngine());
  if (!sinks.regional) return;
  sinks.regional->Start({StaticStringsKey::kRegionalAppKey});
  sinks.regional->Configure("channel", StaticStringsKey::kRegionalChannel);
  sinks.regional->Configure("log", "off");
}

void QirvoAnalyticsManager::InitGameStats() {
  mf::GameAnalyticsHost* host = nullptr;
  for (mf::GameObject* root : GetEngine().GetWorld().Roots())
    if ((host = root->GetComponentInChildren<mf::GameAnalyticsHost>(true))) break;
  if (host) {
    mf::Log::Warning("[QirvoAnalyticsManager] a GameAnalytics object already exists (" +
                     host->GetGameObject().Name() + "); the service keeps that one");
  } else {
    mf::GameObject::Create("GameAnalytics", &GetTransform())->AddComponent<mf::GameAnalyticsHost>();
  }
  mf::AnalyticsSinks& sinks = mf::AnalyticsSinks::Of(GetEngine());
  if (!sinks.gameStats) return;
  sinks.gameStats->Configure("build", mf::Application::Version());
  sinks.gameStats->Start(
      {StaticStringsKey::kGameStatsGameKey, StaticStringsKey::kGameStatsSecretKey});
}

void QirvoAnalyticsManager::InitAttribution() { InitAttributionInner(); }

void QirvoAnalyticsManager::InitAttributionInner() {
  mf::Log::Info("[QirvoAnalyticsManager] InitAttributionInner: connecting the attribution service");
  mf::AnalyticsSinks& sinks = mf::AnalyticsSinks::Of(GetEngine());
  if (sinks.attribution) sinks.attribution->Start({StaticStringsKey::kAttributionKey});
}

void QirvoAnalyticsManager::GetRemoteConfigOnline() {
  mf::Log::Info("[QirvoAnalyticsManager] get remote config from online");
#ifdef MF_HAVE_STATIC_ONLINE_PARAMS
  StaticOnlineParams::Instance()->parseGameOnlineConfig();
#endif
}

void QirvoAnalyticsManager::LogEvent(QirvoLogType _logType, const std::string& _eventName,
                                     const std::string& _label) {
  mf::Log::Info("[QirvoAnalyticsManager] LogEvent, logType : " + FlagNames(_logType) +
                " , eventName " + ForLog(_eventName) + " label:" + ForLog(_label));
  if (_eventName.empty()) return;
  mf::AnalyticsSinks& sinks = mf::AnalyticsSinks::Of(GetEngine());
  if (Qirvo::HasFlag(_logType, QirvoLogType::GameStats) && sinks.gameStats)
    sinks.gameStats->Send("event:" + _eventName + (_label.empty() ? "" : "_" + _label));
  if (Qirvo::HasFlag(_logType, QirvoLogType::Attribution) && sinks.attribution)
    sinks.attribution->Send(_eventName + _label);
}

void QirvoAnalyticsManager::LogEventRegional(const std::string& _eventSort) {
  mf::Log::Info("[QirvoAnalyticsManager] " + ForLog(_eventSort));
  mf::AnalyticsSinks& sinks = mf::AnalyticsSinks::Of(GetEngine());
  if (sinks.regional) sinks.regional->Send(_eventSort);
}

void QirvoAnalyticsManager::LogEventRegional(const std::string& _eventSort, const std::string& _key,
                                             const std::string& _value) {
  if (_eventSort.empty() || _key.empty() || _value.empty()) return;
  LogEventRegional(_eventSort, std::map<std::string, std::string>{{_key, _value}});
}

void QirvoAnalyticsManager::LogEventRegional(const std::string& _eventSort,
                                             const std::string& _key01, const std::string& _value01,
                                             const std::string& _key02,
                                             const std::string& _value02) {
  if (_eventSort.empty() || _key01.empty() || _value01.empty() || _key02.empty() ||
      _value02.empty())
    return;
  LogEventRegional(_eventSort,
                   std::map<std::string, std::string>{{_key01, _value01}, {_key02, _value02}});
}

void QirvoAnalyticsManager::LogEventRegional(const std::string& _eventSort,
                                             const std::map<std::string, std::string>& _eventDic) {
  std::string line = "[QirvoAnalyticsManager] " + ForLog(_eventSort);
  for (const auto& [key, value] : _eventDic)
    line += " (Key = " + ForLog(key) + ", Value = " + ForLog(value) + " ) , ";
  mf::Log::Info(line);
  if (_eventSort.empty()) {
    mf::Log::Error("[QirvoAnalyticsManager] LogEventRegional: an event without a name; not sent");
    return;
  }
  mf::AnalyticsSinks& sinks = mf::AnalyticsSinks::Of(GetEngine());
  if (sinks.regional) sinks.regional->Send(_eventSort, TextParams(_eventDic));
}

void QirvoAnalyticsManager::LogEventRegionalAdShow(const std::string& _adShow) {
  if (_adShow.empty()) return;
  LogEventRegional(StaticStringsEvent::kAdButtonShow, StaticStringsEvent::kAdPosition, _adShow);
}

void QirvoAnalyticsManager::SendNewUserEvent(const std::string& pEventName) {
  LogEvent(QirvoLogType::Attribution, pEventName);
  LogEventRegional(pEventName);
  RemoteServiceToolSingleton::Instance()->LogEvent(pEventName);
}
