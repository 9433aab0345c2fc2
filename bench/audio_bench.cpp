// What the game's sound costs:
// - BM_MixBusiestSecond: the busiest second of the seeded full-board battle (the goldens' 15
//   level-10 units a side), mixed through the real Mixer as the desktop's audio thread pulls
//   it: 44.1 kHz stereo in buffers of 1,024 frames, each one-shot added before the first pull
//   after the frame that played it. The one-shots are recorded once, with the real time of
//   their frame, from the battle run headless; the busiest second is the one-second window
//   that starts the most of them. The voices of the seconds before it are mixed first (not
//   timed), so the second begins with what would be sounding then. Its figure,
//   "share_of_core", is the mixing time over the second's length: the part of one core the
//   audio thread needs for it. BM_MixSilentSecond is its baseline in the same run: the same
//   pulls with no voice.
// - BM_RenderReachableSounds: the start-up's rendering of every clip the game can reach (the
//   sound kinds' and the battle's of levels 1..10), on a fresh run; BM_RegisterContent, its
//   baseline, the content's registration alone.
// The report ends with the battle's figures: one-shots in the whole fight and in its busiest
// second, the most voices at once, and how often the mix had to clamp a sample. Run it pinned
// to one core (taskset -c N) and read it beside the machine's load (uptime).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/audio/AudioContent.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/device/Devices.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/modules/StandardModules.h"
#include "tests/support/FullBattle.h"

namespace {

// The desktop's device (DesktopAudio): 44.1 kHz, two channels, 1,024 frames a pull.
constexpr int kRate = mf::AudioClip::kSampleRate;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

struct TimedShot {
  double time;  // real seconds since the engine started
  std::shared_ptr<const mf::AudioClip> clip;
  float volume;
};

// An audio output that only keeps the one-shots with the time of the frame that played them.
class ShotLog : public mf::AudioOutput {
 public:
  explicit ShotLog(mf::Engine& pEngine) : mEngine(pEngine) {}
  void PlayOneShot(const std::shared_ptr<const mf::AudioClip>& pClip, float pVolume) override {
    if (pClip) shots.push_back({mEngine.GetTime().unscaledTime, pClip, pVolume});
  }
  mf::VoiceId StartSource(const std::shared_ptr<const mf::AudioClip>&, float, bool) override {
    return 0;
  }
  void StopSource(mf::VoiceId) override {}
  void SetPaused(bool) override {}
  bool IsPaused() const override { return false; }

  std::vector<TimedShot> shots;

 private:
  mf::Engine& mEngine;
};

struct BattleSounds {
  std::vector<TimedShot> shots;  // the whole fight's, in time order
  size_t busiestFirst = 0;       // the first shot of the busiest second
  size_t busiestCount = 0;
  double busiestStart = 0;
  std::string error;
};

// The golden battle, once, with its one-shots.
const BattleSounds& Recorded() {
  static const BattleSounds sRecorded = [] {
    BattleSounds out;
    mf::test::GameRun run;
    if (!run.ConfigError().empty()) {
      out.error = run.ConfigError();
      return out;
    }
    mf::HeadlessBackend backend(run.GetEngine());
    auto log = std::make_shared<ShotLog>(run.GetEngine());
    mf::Devices::Of(run.GetEngine()).audio = log;
    mf::Application::SetPresentation(false);
    mf::test::FullBattle battle(backend);
    out.error = battle.Start(1);
    if (!out.error.empty()) return out;
    const size_t before = log->shots.size();
    if (!battle.RunToEnd()) {
      out.error = "the battle did not end";
      return out;
    }
    out.shots.assign(log->shots.begin() + static_cast<long>(before), log->shots.end());
    // The one-second window that starts the most shots.
    for (size_t i = 0, j = 0; i < out.shots.size(); ++i) {
      while (j < out.shots.size() && out.shots[j].time < out.shots[i].time + 1.0) ++j;
      if (j - i > out.busiestCount) {
        out.busiestCount = j - i;
        out.busiestFirst = i;
        out.busiestStart = out.shots[i].time;
      }
    }
    if (out.shots.empty()) out.error = "the battle played no sound";
    return out;
  }();
  return sRecorded;
}

// Pulls of the mixer from pFrom to pTo seconds (battle time), adding each shot before the
// first pull that begins at or after its frame; the pulls' count, and the figures of the mix
// when asked for.
struct MixFigures {
  long clamped = 0;       // samples the mix had to clamp
  size_t mostVoices = 0;  // voices playing at most at once
  float loudest = 0;      // the largest sample
};

long MixSpan(mf::Mixer& pMixer, const std::vector<TimedShot>& pShots, size_t& pNext, double pFrom,
             double pTo, std::vector<float>& pBuffer, MixFigures* pFigures = nullptr) {
  long pulls = 0;
  for (double t = pFrom; t < pTo; t += static_cast<double>(kBufferFrames) / kRate) {
    while (pNext < pShots.size() && pShots[pNext].time <= t) {
      pMixer.PlayOneShot(pShots[pNext].clip, pShots[pNext].volume);
      ++pNext;
    }
    pMixer.Mix(pBuffer.data(), kBufferFrames, kChannels);
    if (pFigures) {
      // The voices that played in this pull (ended ones are already gone).
      pFigures->mostVoices = std::max(pFigures->mostVoices, pMixer.VoiceCount());
      for (float s : pBuffer) {
        pFigures->clamped += std::fabs(s) >= 1.0f;
        pFigures->loudest = std::max(pFigures->loudest, std::fabs(s));
      }
    }
    ++pulls;
  }
  return pulls;
}

// The seconds of mixing before the busiest one that matter: no clip is longer.
constexpr double kLead = 2.0;

void MixSecond(benchmark::State& state, bool pVoices) {
  const BattleSounds& b = Recorded();
  if (!b.error.empty()) {
    state.SkipWithError(b.error.c_str());
    return;
  }
  std::vector<float> buffer(static_cast<size_t>(kBufferFrames * kChannels));
  const std::vector<TimedShot> none;
  const std::vector<TimedShot>& shots = pVoices ? b.shots : none;
  double mixSeconds = 0;
  for (auto _ : state) {
    mf::Mixer mixer;
    size_t next = 0;
    MixSpan(mixer, shots, next, b.busiestStart - kLead, b.busiestStart, buffer);
    const auto start = std::chrono::steady_clock::now();
    MixSpan(mixer, shots, next, b.busiestStart, b.busiestStart + 1.0, buffer);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    mixSeconds += took;
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["share_of_core"] = mixSeconds / static_cast<double>(state.iterations());
}

void BM_MixBusiestSecond(benchmark::State& state) { MixSecond(state, true); }
BENCHMARK(BM_MixBusiestSecond)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MixSilentSecond(benchmark::State& state) { MixSecond(state, false); }
BENCHMARK(BM_MixSilentSecond)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A fresh run's content, and optionally its start-up rendering.
void StartRun(benchmark::State& state, bool pRender) {
  for (auto _ : state) {
    auto engine = std::make_unique<mf::Engine>(7);
    mf::InstallStandardModules(*engine);
    content::RegisterContent();
    if (pRender) content::audio::RenderReachableSounds(10);
    // The engine's teardown (the bank's clips freed) is not start-up.
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}

void BM_RegisterContent(benchmark::State& state) { StartRun(state, false); }
BENCHMARK(BM_RegisterContent)->Unit(benchmark::kMillisecond);

void BM_RenderReachableSounds(benchmark::State& state) { StartRun(state, true); }
BENCHMARK(BM_RenderReachableSounds)->Unit(benchmark::kMillisecond);

class AudioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& pRuns) override {
    ConsoleReporter::ReportRuns(pRuns);
    for (const Run& run : pRuns) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const double t = run.GetAdjustedRealTime();
      if (name.rfind("BM_MixBusiestSecond", 0) == 0) mBusy = t;
      if (name.rfind("BM_MixSilentSecond", 0) == 0) mSilent = t;
      if (name.rfind("BM_RegisterContent", 0) == 0) mRegister = t;
      if (name.rfind("BM_RenderReachableSounds", 0) == 0) mRender = t;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const BattleSounds& b = Recorded();
    if (!b.error.empty()) return;
    // The figures of the battle's sound, mixed once more from its start to its end.
    mf::Mixer mixer;
    std::vector<float> buffer(static_cast<size_t>(kBufferFrames * kChannels));
    size_t next = 0;
    MixFigures f;
    const double first = b.shots.front().time, last = b.shots.back().time + kLead;
    const long pulls = MixSpan(mixer, b.shots, next, first, last, buffer, &f);
    const double samples = static_cast<double>(pulls) * kBufferFrames * kChannels;
    std::printf(
        "battle: %zu one-shots in %.1f s; the busiest second (from %.2f s) starts %zu; "
        "at most %zu voices at once; loudest sample %.3f; %ld of %.0f samples clamped "
        "(%.4f %%)\n",
        b.shots.size(), b.shots.back().time - first, b.busiestStart - first, b.busiestCount,
        f.mostVoices, f.loudest, f.clamped, samples,
        100.0 * static_cast<double>(f.clamped) / samples);
    if (mBusy > 0)
      std::printf("busiest second: mixing takes %.3f %% of one core (silent pulls: %.3f %%)\n",
                  100.0 * mBusy / 1e6, 100.0 * mSilent / 1e6);
    if (mRegister > 0 && mRender > 0)
      std::printf("start-up: content %.2f ms, with every reachable clip rendered %.2f ms (x%.1f)\n",
                  mRegister, mRender, mRender / mRegister);
  }

 private:
  double mBusy = 0, mSilent = 0, mRegister = 0, mRender = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  AudioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
