#pragma once
// An outside analytics service, as the game's SDK layer sees it: started once with its
// credentials, given a few settings, then sent events. The regional, main, game-analytics and
// attribution services are each one of these (AnalyticsSinks holds them); what each service
// makes of the SDK layer's calls (design-event names, the currency parameter) is the SDK
// layer's business, so one shape serves all four.
//
// Main thread only, like everything of the game that is not the remote-configuration worker.
#include <string>
#include <vector>

#include "platform/services/analytics/AnalyticsEvent.h"

namespace mf {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // Starts the service. The credentials are for the service alone: an implementation never
  // writes them anywhere (file, log, record) and keeps none of them once it has used them.
  virtual void Start(const std::vector<std::string>& pCredentials) = 0;
  // One of the service's settings ("channel", "log", "build", "collection", a user property).
  virtual void Configure(const std::string& pSetting, const std::string& pValue) = 0;
  // One event, with its parameters in the order given.
  virtual void Send(const std::string& pName, std::vector<AnalyticsParam> pParams = {}) = 0;
};

}  // namespace mf
