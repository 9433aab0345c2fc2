// What the analytics writers cost a frame, in one run against its own baseline:
// - BM_GameFrame: one frame (1/60 s) of the game scene in its preparation, headless, with the
//   four analytics files open in the run's data directory. The idle scene is the cheapest
//   frame the game has, so a share of it is an upper bound on the share of any frame.
// - BM_GameFrameWithLevelTurn: the same frame plus the events of a level's turn, sent through
//   the facade as the level run sends them: the end's "stage_time" and "stage_success", the
//   result's "ad_button_show", the next level's "Level_Enter" and "stage_start" (five regional
//   lines, each with its log line). No frame of the game sends more; a level of at least ten
//   seconds (600 frames) sends about seven events in all.
// - BM_RegionalEvent: one regional event alone, through the facade to its file (its log line
//   made, not echoed).
// - BM_SinkSend: the regional file sink alone: the line made, recorded and held for the frame's
//   write (one write call per file and frame, at most).
// The level-turn frame reports "vs_frame" (its time over the baseline's), and the regional
// event "share_at_7_per_600" (the cost of seven events spread over 600 frames, over the
// baseline frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "sdk/ZebSDKManager.h"
#include "tests/support/FullBattle.h"

namespace {

constexpr double kFrameSeconds = mf::FrameRunner::kFrameSeconds;

// The game scene in its preparation, the level's armies on the boards, analytics writing to
// its files.
struct PreparedGame {
  mf::test::TempDir dir;
  mf::test::GameRun run;
  mf::HeadlessBackend backend{run.GetEngine()};
  std::string error;

  PreparedGame() {
    mf::Application::SetPresentation(false);
    // The analytics layer's log lines are info: on the bench's output they would be noise.
    mf::Log::SetMinimumEchoLevel(mf::LogLevel::Error);
    mf::AnalyticsFiles::Open(run.GetEngine(), dir.Path());
    error = run.ConfigError();
    if (!error.empty()) return;
    mf::SceneManager::LoadScene(content::kStartupSceneName);
    backend.RunFrames(30);
    if (!mf::AnalyticsFiles::Find(run.GetEngine())->regional->ReceivedTotal())
      error = "the level sent no analytics event";
  }
  void Frame() { run.GetEngine().Tick(kFrameSeconds); }
};

double gFrameSeconds = 0;

void BM_GameFrame(benchmark::State& state) {
  PreparedGame game;
  if (!game.error.empty()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  for (auto _ : state) game.Frame();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

void LevelTurn(ZebSDKManager* pSdk, int pLevel) {
  pSdk->NotifyGameEnd(pLevel, true);
  pSdk->LogRewardAdBtnShow("Get_Coin");
  pSdk->LogEvent("Level_Enter", "stage_level", std::to_string(pLevel + 1));
  pSdk->NotifyGameStart(pLevel + 1);
}

void BM_GameFrameWithLevelTurn(benchmark::State& state) {
  PreparedGame game;
  if (!game.error.empty()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  ZebSDKManager* sdk = ZebSDKManager::Instance();
  int level = 1;
  for (auto _ : state) {
    game.Frame();
    LevelTurn(sdk, level++);
  }
}
BENCHMARK(BM_GameFrameWithLevelTurn)->Unit(benchmark::kMicrosecond);

void BM_RegionalEvent(benchmark::State& state) {
  PreparedGame game;
  if (!game.error.empty()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  ZebSDKManager* sdk = ZebSDKManager::Instance();
  for (auto _ : state) sdk->LogEvent("Speedboost_Activate", "stage_level", "12");
}
BENCHMARK(BM_RegionalEvent)->Unit(benchmark::kMicrosecond);

// The regional file sink alone: the line made and written, without the SDK layer and its log.
void BM_SinkSend(benchmark::State& state) {
  mf::test::TempDir dir;
  mf::AnalyticsFileSink sink("regional", dir.Path() / "regional.jsonl");
  for (auto _ : state) sink.Send("Speedboost_Activate", {{"stage_level", std::string("12")}});
}
BENCHMARK(BM_SinkSend)->Unit(benchmark::kMicrosecond);

// Adds the ratios to the report, against the baseline frame of the same run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& pRuns) override {
    std::vector<Run> runs = pRuns;
    for (Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const std::string name = run.benchmark_name();
      if (name == "BM_GameFrame") gFrameSeconds = seconds;
      if (gFrameSeconds <= 0) continue;
      if (name == "BM_GameFrameWithLevelTurn") run.counters["vs_frame"] = seconds / gFrameSeconds;
      if (name == "BM_RegionalEvent")
        run.counters["share_at_7_per_600"] = seconds * 7.0 / 600.0 / gFrameSeconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
