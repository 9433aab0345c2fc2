#pragma once
// The analytics services an engine reports to, in its home: one slot per service, filled by
// whoever opened the run's data (the app, a test fixture: AnalyticsFiles::Open) or by a test.
// An empty slot is a service the run does not have: what is sent to it goes nowhere, quietly.
#include <memory>

namespace mf {

class Engine;
class AnalyticsSink;

struct AnalyticsSinks {
  // Custom events with up to a map of text parameters: every game, stage and ad event.
  std::shared_ptr<AnalyticsSink> regional;
  // The new-user milestones and the ad revenue (the remote-configuration service's platform).
  std::shared_ptr<AnalyticsSink> main;
  // Design events.
  std::shared_ptr<AnalyticsSink> gameStats;
  // The new-user milestones and the tracking events.
  std::shared_ptr<AnalyticsSink> attribution;

  static AnalyticsSinks& Of(Engine& pEngine);
  // The current engine's; null without a running engine.
  static AnalyticsSinks* Current();
};

}  // namespace mf
