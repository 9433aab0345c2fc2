#include "platform/services/analytics/AnalyticsFiles.h"

#include "platform/engine/Engine.h"
#include "platform/services/analytics/AnalyticsSinks.h"

namespace mf {

namespace {
std::shared_ptr<AnalyticsFileSink> MakeSink(const std::filesystem::path& pDataDir,
                                            const char* pService, const char* pFile) {
  return std::make_shared<AnalyticsFileSink>(
      pService,
      pDataDir.empty() ? std::filesystem::path() : pDataDir / AnalyticsFiles::kFolder / pFile);
}
}  // namespace

AnalyticsFiles& AnalyticsFiles::Open(Engine& pEngine, const std::filesystem::path& pDataDir) {
  AnalyticsFiles& files = pEngine.Get<AnalyticsFiles>();
  if (!files.regional) {
    files.regional = MakeSink(pDataDir, "regional", "regional.jsonl");
    files.main = MakeSink(pDataDir, "main", "main.jsonl");
    files.gameStats = MakeSink(pDataDir, "game", "game.jsonl");
    files.attribution = MakeSink(pDataDir, "attribution", "attribution.jsonl");
  }
  AnalyticsSinks& sinks = AnalyticsSinks::Of(pEngine);
  sinks.regional = files.regional;
  sinks.main = files.main;
  sinks.gameStats = files.gameStats;
  sinks.attribution = files.attribution;
  return files;
}

AnalyticsFiles* AnalyticsFiles::Find(Engine& pEngine) {
  AnalyticsFiles* files = pEngine.Find<AnalyticsFiles>();
  return files && files->regional ? files : nullptr;
}

}  // namespace mf
