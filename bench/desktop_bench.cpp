// Speed of a drawn frame of the largest battle: the seeded full-board battle of 15 level-10
// units a side (the goldens' battle), from the fight button to its end in frames of 1/60 s,
// through the real game scene.
// - BM_BattleFrames/0: the fight headless with the presentation on: the game's own work of a
//   shown frame (poses, particles, bars) with nothing drawn, the baseline in the same run.
// - BM_BattleFrames/1: the same fight in the desktop backend's window (540 x 960, the game's
//   own size, on whatever OpenGL the machine gives: under SDL_VIDEODRIVER=offscreen, Mesa in
//   software), every frame ticked and drawn.
// Each reports the fight button's frame on its own (press_cpu_ms, press_own_ms: its CPU and our
// share of it), then, over the fight's frames that follow, the main thread's CPU time a frame (p50,
// p99, mean; the driver's own threads are not in it), our own share of it (own_p50/p99: the main
// thread's time less what it spent inside the driver's heavy entry points and the buffer swap, so
// what is left is the game's logic and our draw submission, plus the driver's cheap state calls),
// the draw calls and the triangles they ask for a frame (mean, most; counted at epoxy's entry
// points: the debug console, closed here, would not count), the heap allocations a frame and
// the peak resident memory of the case. The figures are counters; the timings of the
// framework itself include the scene's set-up and say little.
//
// What the twenty card portraits add to the start of a shown run:
// - BM_CardPortraits/0: making them (each card's soldier built out of sight and taken as a mesh
//   picture), as content::ui::PrepareCardPortraits does after the configuration is read
//   (describe_ms), beside building the twenty cards' board models, the baseline (models_ms).
// - BM_CardPortraits/1: the same, then, in the window, the frame that draws the twenty pictures
//   into their textures (portraits_frame_*) beside the frame before it (frame_*), each as the
//   main thread's CPU time and as the time on the clock (the driver's threads fill triangles
//   beside it unless the run is pinned to one core).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "content/Content.h"
#include "content/board/UnitModels.h"
#include "content/ui/PanelBuilders.h"
#include "core/GameConfig.h"
#include "core/Utils.h"
#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/MeshPicture.h"
#include "tests/support/DrawCallCounter.h"
#include "tests/support/FullBattle.h"

namespace {

// The main thread's CPU milliseconds inside the buffer swap, where a driver flushes the frame
// (and, on one core, fills its triangles).
double gSwapMs = 0;

double ThreadCpuMs() { return mf::test::DrawCallCounter::ThreadCpuMs(); }

// The main thread's CPU clock and the driver's and the swap's shares of it when the frame's
// engine tick ended (an end-of-frame system of the engine: the last thing the tick does).
struct TickEnd {
  double cpuMs = 0, driverMs = 0;
};

// The kernel's peak resident size of this process, reset at the start of each case.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMemoryMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

double Percentile(std::vector<double> pValues, double pPart) {
  if (pValues.empty()) return 0;
  std::sort(pValues.begin(), pValues.end());
  const size_t at = static_cast<size_t>(pPart * static_cast<double>(pValues.size() - 1) + 0.5);
  return pValues[std::min(at, pValues.size() - 1)];
}

void BM_BattleFrames(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  std::vector<double> cpu, own;
  // Per frame, drawn: the logic (events, the tick; the swap of the frame before, at its start,
  // left out), our submission (the render and the console after the tick, less the driver's
  // heavy calls), and the driver's heavy calls and the swap.
  std::vector<double> logic, submission, finish;
  double pressCpu = 0, pressOwn = 0;  // the fight button's frame
  double glMs = 0, swapMs = 0;        // the main thread inside the hooked calls and the swap
  std::vector<long> draws, triangles;
  double allocations = 0;
  double peakMb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      ResetPeakMemory();
      mf::test::GameRun run;
      if (const std::string e = run.ConfigError(); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
      }
      std::optional<mf::HeadlessBackend> headless;
      mf::desktop::DesktopBackend desktop;
      std::optional<mf::desktop::DesktopFrameRunner> window;
      mf::FrameRunner* runner = nullptr;
      if (!drawn) {
        headless.emplace(run.GetEngine());
        runner = &*headless;
      } else {
        mf::desktop::DesktopConfig config;
        config.frames = 0;
        std::string error;
        if (!desktop.Open(config, &error)) {
          state.SkipWithError(("no window: " + error).c_str());
          return;
        }
        window.emplace(desktop, run.GetEngine());
        runner = &*window;
      }
      mf::Application::SetPresentation(true);
      mf::test::FullBattle battle(*runner);
      if (const std::string e = battle.Prepare(); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
      }
      mf::test::DrawCallCounter::Install();
      {
        // The fight button's frame on its own: the battle's start, where a hitch would show.
        const double driverBefore = mf::test::DrawCallCounter::DriverMs() + gSwapMs;
        const double before = ThreadCpuMs();
        const std::string e = battle.PressFight(1);
        runner->RunFrames(1);
        pressCpu = ThreadCpuMs() - before;
        pressOwn = pressCpu - (mf::test::DrawCallCounter::DriverMs() + gSwapMs - driverBefore);
        if (!e.empty()) {
          state.SkipWithError(e.c_str());
          return;
        }
      }
      TickEnd tickEnd;
      const int tickSystem = run.GetEngine().AddSystem(mf::FramePhase::EndOfFrame, [&tickEnd] {
        tickEnd = {ThreadCpuMs(), mf::test::DrawCallCounter::DriverMs() + gSwapMs};
      });
      state.ResumeTiming();
      long frames = 0;
      const double glBefore = mf::test::DrawCallCounter::DriverMs(), swapBefore = gSwapMs;
      bench::StartCountingAllocations();
      while (battle.Fighting() && frames < mf::test::kFullBattleFrameCap) {
        const long drawsBefore = mf::test::DrawCallCounter::Count();
        const long trianglesBefore = mf::test::DrawCallCounter::Triangles();
        const double driverBefore = mf::test::DrawCallCounter::DriverMs() + gSwapMs;
        const double before = ThreadCpuMs();
        if (runner->RunFrames(1) != 1) break;
        cpu.push_back(ThreadCpuMs() - before);
        const double driverAfter = mf::test::DrawCallCounter::DriverMs() + gSwapMs;
        own.push_back(cpu.back() - (driverAfter - driverBefore));
        logic.push_back(tickEnd.cpuMs - before - (tickEnd.driverMs - driverBefore));
        submission.push_back(own.back() - logic.back());
        finish.push_back(driverAfter - driverBefore);
        draws.push_back(mf::test::DrawCallCounter::Count() - drawsBefore);
        triangles.push_back(mf::test::DrawCallCounter::Triangles() - trianglesBefore);
        ++frames;
      }
      allocations += bench::StopCountingAllocations(frames);
      glMs += mf::test::DrawCallCounter::DriverMs() - glBefore;
      swapMs += gSwapMs - swapBefore;
      state.PauseTiming();
      run.GetEngine().RemoveSystem(tickSystem);
      peakMb = std::max(peakMb, PeakMemoryMb());
      state.counters["frames"] = static_cast<double>(frames);
    }
    state.ResumeTiming();
  }
  double sum = 0;
  for (double c : cpu) sum += c;
  long drawSum = 0, drawMost = 0;
  for (long d : draws) {
    drawSum += d;
    drawMost = std::max(drawMost, d);
  }
  double triangleSum = 0;
  for (long t : triangles) triangleSum += static_cast<double>(t);
  const double n = static_cast<double>(std::max<size_t>(cpu.size(), 1));
  state.counters["cpu_p50_ms"] = Percentile(cpu, 0.50);
  state.counters["cpu_p99_ms"] = Percentile(cpu, 0.99);
  state.counters["cpu_mean_ms"] = sum / n;
  state.counters["own_p50_ms"] = Percentile(own, 0.50);
  state.counters["own_p99_ms"] = Percentile(own, 0.99);
  state.counters["logic_p50_ms"] = Percentile(logic, 0.50);
  state.counters["logic_p99_ms"] = Percentile(logic, 0.99);
  state.counters["submit_p50_ms"] = Percentile(submission, 0.50);
  state.counters["submit_p99_ms"] = Percentile(submission, 0.99);
  state.counters["finish_p50_ms"] = Percentile(finish, 0.50);
  state.counters["finish_p99_ms"] = Percentile(finish, 0.99);
  // The longest frame and where in the fight it fell (the hitch at the start shows here), and
  // the first second of the fight against the rest.
  if (!cpu.empty()) {
    const auto longest = std::max_element(cpu.begin(), cpu.end());
    state.counters["cpu_max_ms"] = *longest;
    state.counters["cpu_max_at"] = static_cast<double>(longest - cpu.begin());
    const auto firstOwn =
        std::max_element(own.begin(), own.begin() + std::min<size_t>(60, own.size()));
    state.counters["own_max_first_s_ms"] = *firstOwn;
  }
  state.counters["press_cpu_ms"] = pressCpu;
  state.counters["press_own_ms"] = pressOwn;
  state.counters["gl_mean_ms"] = glMs / n;
  state.counters["swap_mean_ms"] = swapMs / n;
  state.counters["draws_mean"] = static_cast<double>(drawSum) / n;
  state.counters["draws_max"] = static_cast<double>(drawMost);
  state.counters["tris_mean"] = triangleSum / n;
  state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = peakMb;
}
BENCHMARK(BM_BattleFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

double WallMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void BM_CardPortraits(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  double describeMs = 0, modelsMs = 0, frameCpu = 0, frameWall = 0, portraitsCpu = 0,
         portraitsWall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      mf::test::GameRun run;
      if (const std::string e = run.ConfigError(); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
      }
      mf::desktop::DesktopBackend desktop;
      std::optional<mf::desktop::DesktopFrameRunner> window;
      if (drawn) {
        mf::desktop::DesktopConfig config;
        config.frames = 0;
        std::string error;
        if (!desktop.Open(config, &error)) {
          state.SkipWithError(("no window: " + error).c_str());
          return;
        }
        window.emplace(desktop, run.GetEngine());
        mf::Application::SetPresentation(true);
        mf::SceneManager::LoadScene(content::kStartupSceneName);
        window->RunFrames(10);
      }
      // The portraits afresh: new loaders, nothing made yet, nothing waiting.
      content::RegisterContent();
      mf::MeshPicture::TakePrepared();
      state.ResumeTiming();
      double before = ThreadCpuMs();
      content::ui::PrepareCardPortraits();
      describeMs += ThreadCpuMs() - before;
      std::vector<std::shared_ptr<const mf::MeshPicture>> made = mf::MeshPicture::TakePrepared();
      state.counters["portraits"] = static_cast<double>(made.size());
      before = ThreadCpuMs();
      for (const CardData& card : GameConfig::Instance()->CardList) {
        const BlockType type = Utils::IsHuman(card.CardID) ? BlockType::Human : BlockType::Monster;
        const int level = std::stoi(card.CardID.substr(card.CardID.find('_') + 1));
        mf::GameObject::Destroy(content::board::BuildUnitModel(type, level, nullptr));
      }
      modelsMs += ThreadCpuMs() - before;
      if (drawn) {
        // The frame before, with the same scene and nothing new to draw.
        double cpu = ThreadCpuMs(), wall = WallMs();
        window->RunFrames(1);
        frameCpu += ThreadCpuMs() - cpu;
        frameWall += WallMs() - wall;
        for (auto& picture : made) mf::MeshPicture::Prepare(picture);
        cpu = ThreadCpuMs(), wall = WallMs();
        window->RunFrames(1);
        portraitsCpu += ThreadCpuMs() - cpu;
        portraitsWall += WallMs() - wall;
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["describe_ms"] = describeMs / n;
  state.counters["models_ms"] = modelsMs / n;
  if (drawn) {
    state.counters["frame_cpu_ms"] = frameCpu / n;
    state.counters["frame_wall_ms"] = frameWall / n;
    state.counters["portraits_frame_cpu_ms"] = portraitsCpu / n;
    state.counters["portraits_frame_wall_ms"] = portraitsWall / n;
  }
}
BENCHMARK(BM_CardPortraits)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Stands in for SDL's own (the backend, linked into this program, calls this one) to time the
// swap, then calls SDL's.
extern "C" void SDL_GL_SwapWindow(SDL_Window* pWindow) {
  using Swap = void (*)(SDL_Window*);
  static const Swap sReal = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  const double before = ThreadCpuMs();
  if (sReal) sReal(pWindow);
  gSwapMs += ThreadCpuMs() - before;
}

int main(int argc, char** argv) {
  // The tests' and the screenshots' surface: a window needs no display.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
