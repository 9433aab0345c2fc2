// RemoteServiceTool's main-analytics part: the events of the main analytics service and the ad
// revenue.
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/analytics/AnalyticsSink.h"
#include "platform/services/analytics/AnalyticsSinks.h"
#include "platform/storage/Preferences.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/SdkBuildSettings.h"

namespace {

// The sum of revenue at which the total event goes out: a cent.
constexpr float kTotalRevenueThreshold = 0.01f;

mf::AnalyticsSink* MainSink() {
  mf::AnalyticsSinks* sinks = mf::AnalyticsSinks::Current();
  return sinks ? sinks->main.get() : nullptr;
}

// The unit as the revenue events name it: the identifier is a build setting and stays out of
// every analytics file.
const char* AdUnitName(const std::string& pIdentifier) {
  return pIdentifier == kRewardVideoUnitId ? kRewardVideoUnitName : "other";
}

}  // namespace

void RemoteServiceTool::LogEvent(const std::string& pEvtName) {
  if (!mIsReady) return;
  mf::Log::Info("[RemoteServiceTool] LogEvent " + pEvtName);
  if (mf::AnalyticsSink* sink = MainSink()) sink->Send(pEvtName);
}

void RemoteServiceTool::LogEvent(const std::string& pEvtName, const std::string& pEvtParam,
                                 const std::string& pEvtValue) {
  if (!mIsReady) return;
  if (mf::AnalyticsSink* sink = MainSink()) sink->Send(pEvtName, {{pEvtParam, pEvtValue}});
}

void RemoteServiceTool::LogEvent(const std::string& pEvtName,
                                 const std::map<std::string, std::string>& pParamDic) {
  if (!mIsReady) return;
  std::vector<mf::AnalyticsParam> params;
  params.reserve(pParamDic.size());
  for (const auto& [key, value] : pParamDic) params.push_back({key, value});
  if (mf::AnalyticsSink* sink = MainSink()) sink->Send(pEvtName, std::move(params));
}

void RemoteServiceTool::RecordAdRevenue(const QirvoAdInfo* pAdInfo, const std::string& pAdType) {
  if (!pAdInfo || !(pAdInfo->revenue > 0)) return;
  LogAdRevenueEvent(EVENT_SINGLE_REVENUE, pAdInfo, pAdType);
  mf::Preferences& prefs = mf::Preferences::Current();
  float sum = static_cast<float>(pAdInfo->revenue) + prefs.GetFloat(AD_REVENUE, 0.0f);
  // The sum starts again only once its total has gone out: before the service is ready it
  // keeps growing, and the first total after that carries it away.
  if (sum >= kTotalRevenueThreshold &&
      LogAdRevenueEvent(EVENT_ACCUMULATIVE_REVENUE, pAdInfo, pAdType))
    sum = 0.0f;
  prefs.SetFloat(AD_REVENUE, sum);
}

bool RemoteServiceTool::LogAdRevenueEvent(const std::string& pEventName, const QirvoAdInfo* pAdInfo,
                                          const std::string& pAdType) {
  if (!pAdInfo || !mIsReady) return false;
  mf::AnalyticsSink* sink = MainSink();
  if (!sink) return false;
  sink->Send(pEventName, {{"ad_platform", std::string(kAdMediationPlatformName)},
                          {"ad_source", pAdInfo->networkName},
                          {"ad_unit_name", std::string(AdUnitName(pAdInfo->adUnitIdentifier))},
                          {"currency", std::string("USD")},
                          {"value", pAdInfo->revenue},
                          {"ad_type", pAdType}});
  return true;
}
