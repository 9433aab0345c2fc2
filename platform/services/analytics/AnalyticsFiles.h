#pragma once
// The four analytics services of a run as file sinks, each appending to its own file in the
// data directory's "analytics" folder (regional.jsonl, main.jsonl, game.jsonl,
// attribution.jsonl), kept in the engine's home so that tests and tools can read each one's
// record.
#include <filesystem>
#include <memory>

#include "platform/services/analytics/AnalyticsFileSink.h"

namespace mf {

class Engine;

struct AnalyticsFiles {
  static constexpr const char* kFolder = "analytics";

  std::shared_ptr<AnalyticsFileSink> regional;
  std::shared_ptr<AnalyticsFileSink> main;
  std::shared_ptr<AnalyticsFileSink> gameStats;
  std::shared_ptr<AnalyticsFileSink> attribution;

  // Makes pEngine's file sinks under pDataDir (empty: sinks that keep their records only) and
  // installs them as its analytics services. A second call keeps the sinks made by the first.
  static AnalyticsFiles& Open(Engine& pEngine, const std::filesystem::path& pDataDir);
  // The sinks made for pEngine; null when none were.
  static AnalyticsFiles* Find(Engine& pEngine);
};

}  // namespace mf
