// What the rewarded ads' simulation and the analytics writers add to a frame of the game.
// - BM_GameFrame: one frame of the real game in its preparation (headless, the level's board and
//   panels up, no ad on screen): the baseline.
// - BM_GameFrameAdShowing: the same frame while a rewarded ad is on screen (the network playing
//   it, the card counting down over the game).
// - BM_AdNetworkPass: the network's own frame pass with an ad on screen, alone.
// - BM_AnalyticsEvent: one regional event sent to its file sink (one JSON line written).
// The report ends with the shares: the network's pass over a frame, the ad frame's extra over a
// frame, and the analytics writers' cost per frame at the event rate of an autoplay run (a
// player who never pauses: the busiest rate a run gives). Run it pinned to one core
// (taskset -c N) and read it beside the machine's load (uptime).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "content/Content.h"
#include "content/Scenes.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/modules/StandardModules.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/services/analytics/AnalyticsFileSink.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "platform/storage/Storage.h"
#include "sdk/AdsUtils.h"

namespace {

std::filesystem::path FreshDir(const char* pName) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / (std::string("mergefront-ads-bench-") + pName);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A run of the real game on a fresh data directory, started and in its first level's
// preparation.
struct GameRun {
  explicit GameRun(const char* pName) : dir(FreshDir(pName)), engine(1) {
    mf::InstallStandardModules(engine);
    mf::Storage::Open(engine, dir);
    mf::AnalyticsFiles::Open(engine, dir);
    mf::Application::SetDataDir(dir.string());
    content::RegisterContent();
    std::string error;
    if (!content::LoadConfiguration(error)) std::fprintf(stderr, "ads_bench: %s\n", error.c_str());
    backend = std::make_unique<mf::HeadlessBackend>(engine);
    mf::SceneManager::LoadScene(content::kStartupSceneName);
    backend->Run(120);
  }
  ~GameRun() {
    backend.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  mf::SimulatedAdNetwork& Network() { return mf::SimulatedAdNetwork::Of(engine); }
  // An ad on screen that stays there (as a player's does until its close).
  void ShowAd() {
    mf::AdNetworkSettings settings = Network().Settings();
    settings.playerCloses = true;
    Network().SetSettings(settings);
    backend->Run(60);
    AdsUtils::PlayReward("Get_Human", nullptr);
    backend->Run(2);
  }

  std::filesystem::path dir;
  mf::Engine engine;
  std::unique_ptr<mf::HeadlessBackend> backend;
};

void QuietLog() { mf::Log::SetEchoToStderr(false); }

void BM_GameFrame(benchmark::State& state) {
  QuietLog();
  GameRun run("frame");
  if (mf::SceneManager::ActiveSceneName() != "Game") state.SkipWithError("the game did not start");
  const auto before = run.engine.GetTime().frameCount;
  for (auto _ : state) run.backend->Run(1);
  state.counters["frames"] = static_cast<double>(run.engine.GetTime().frameCount - before);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

void BM_GameFrameAdShowing(benchmark::State& state) {
  QuietLog();
  GameRun run("frame-ad");
  run.ShowAd();
  if (!run.Network().ShowingAd()) state.SkipWithError("no ad on screen");
  for (auto _ : state) run.backend->Run(1);
  if (!run.Network().ShowingAd()) state.SkipWithError("the ad went away");
}
BENCHMARK(BM_GameFrameAdShowing)->Unit(benchmark::kMicrosecond);

void BM_AdNetworkPass(benchmark::State& state) {
  QuietLog();
  GameRun run("pass");
  run.ShowAd();
  mf::SimulatedAdNetwork& network = run.Network();
  for (auto _ : state) network.Advance(1.0 / 60.0);
  if (!network.ShowingAd()) state.SkipWithError("the ad went away");
}
BENCHMARK(BM_AdNetworkPass)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsEvent(benchmark::State& state) {
  QuietLog();
  GameRun run("event");
  const std::filesystem::path file = run.dir / "bench.jsonl";
  mf::AnalyticsFileSink sink("bench", file);
  for (auto _ : state) sink.Send("ad_button_click", {{"ad_position", std::string("Get_Human")}});
}
BENCHMARK(BM_AnalyticsEvent)->Unit(benchmark::kMicrosecond);

struct AutoplayRate {
  double eventsPerFrame = 0;
  // The mean real cost of one of its frames (battles, ads and all), in microseconds.
  double meanFrameMicroseconds = 0;
};

// Events a frame in an autoplay of a few levels, every service together, and what its frames
// cost on average.
AutoplayRate MeasureAutoplay() {
  GameRun run("rate");
  std::ostringstream out, err;
  const long framesBefore = static_cast<long>(run.engine.GetTime().frameCount);
  const auto start = std::chrono::steady_clock::now();
  app::RunAutoplay(*run.backend, 5, app::PlayerSettings{}, out, err);
  const double micros =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  const long frames = static_cast<long>(run.engine.GetTime().frameCount) - framesBefore;
  mf::AnalyticsFiles* files = mf::AnalyticsFiles::Find(run.engine);
  double events = 0;
  for (const auto* sink : {&files->regional, &files->main, &files->gameStats, &files->attribution})
    events += static_cast<double>((*sink)->ReceivedTotal());
  std::printf("autoplay of 5 levels: %.0f analytics events in %ld frames\n", events, frames);
  if (frames <= 0) return {};
  return {events / static_cast<double>(frames), micros / static_cast<double>(frames)};
}

class ShareReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& pRuns) override {
    // With repetitions, the medians speak for their benchmarks.
    for (const Run& r : pRuns)
      if (!r.error_occurred && (r.aggregate_name.empty() || r.aggregate_name == "median"))
        times[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(pRuns);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ShareReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  if (t.count("BM_GameFrame") && t.count("BM_AdNetworkPass") && t.count("BM_AnalyticsEvent") &&
      t.count("BM_GameFrameAdShowing")) {
    QuietLog();
    const AutoplayRate rate = MeasureAutoplay();
    const double frame = t["BM_GameFrame"];
    const double perFrame = rate.eventsPerFrame * t["BM_AnalyticsEvent"];
    std::printf("ad network pass / preparation frame:          %.4f %%\n",
                100.0 * t["BM_AdNetworkPass"] / frame);
    std::printf("frame with an ad up / preparation frame:      %.2f %%\n",
                100.0 * t["BM_GameFrameAdShowing"] / frame);
    std::printf("analytics writes a frame (%.4f events):      %.4f us\n", rate.eventsPerFrame,
                perFrame);
    std::printf("  / preparation frame:                        %.4f %%\n",
                100.0 * perFrame / frame);
    std::printf("  / mean autoplay frame (%.2f us):             %.4f %%\n",
                rate.meanFrameMicroseconds, 100.0 * perFrame / rate.meanFrameMicroseconds);
  }
  benchmark::Shutdown();
  return 0;
}
