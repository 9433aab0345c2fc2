#include "app/GameApp.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/Autoplay.h"
#include "app/BuildInfo.h"
#include "app/GameCommands.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/SaveFailureExit.h"
#include "app/ScratchDataDir.h"
#include "app/ScreenshotPath.h"
#include "app/ScriptDriver.h"
#include "content/Content.h"
#include "core/PlayerData.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/modules/StandardModules.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"

#ifdef MF_HAVE_DESKTOP
#include "app/DesktopConsole.h"
#include "platform/backend/desktop/DesktopBackend.h"
#endif
#ifdef MF_HAVE_WEB
#include "platform/backend/web/WebPage.h"
#endif

namespace app {

namespace {

// The only thing the signal handler touches. Quitting takes locks and allocates, which a
// handler must never do, so the game loop polls this at the end of each frame instead.
volatile std::sig_atomic_t gSignal = 0;

void OnSignal(int pSignal) {
  if (gSignal != 0) {
    // A second signal: the loop is stuck, or the user will not wait for it; end the default
    // way, at once. Saves are atomic, so this cannot leave half a file.
    std::signal(pSignal, SIG_DFL);
    std::raise(pSignal);
    return;
  }
  gSignal = pSignal;
}

// Leaves through the normal path (the stores saved, the engine torn down) with the shell's code
// for "ended by a signal", so a script interrupted half-way never reads as passed.
void QuitOnSignal() {
  if (const int signal = gSignal; signal != 0 && !mf::Application::QuitRequested())
    mf::Application::Quit(128 + signal);
}

std::string LanguageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s = v;
    if (s.rfind("zh", 0) == 0) return "zh";
    if (s.rfind("ja", 0) == 0) return "ja";
    return "en";
  }
  return "en";
}

int RunHeadless(mf::Engine& pEngine, const Options& o) {
  mf::HeadlessBackend backend(pEngine);
  if (o.autoplay > 0) {
    PlayerSettings player;
    player.policy = PlayerPolicyFromName(o.player).value_or(PlayerPolicy::Simple);
    player.watchAds = o.watchAds;
    player.doubleSpeed = o.doubleSpeed;
    return RunAutoplay(backend, o.autoplay, player, std::cout, std::cerr);
  }
  if (!o.script.empty()) {
    ScriptDriver driver(backend, std::cout, std::cerr);
    RegisterGameCommands(driver);
    return driver.RunFile(o.script);
  }
  backend.Run(o.frames);
  return mf::Application::ExitCode();
}

#ifdef MF_HAVE_DESKTOP
int RunDesktop(mf::Engine& pEngine, const Options& o) {
  mf::desktop::DesktopBackend backend;
  mf::desktop::DesktopFrameRunner runner(backend, pEngine);
  ScriptDriver driver(runner, std::cout, std::cerr);
  RegisterGameCommands(driver);
  // A script that cannot run is refused before any window opens.
  if (!o.script.empty())
    if (int rc = driver.LoadFile(o.script); rc != 0) return rc;
  mf::desktop::DesktopConfig config;
  config.frames = o.frames;
  config.screenshotPath = o.screenshot;
  std::string error;
  if (!backend.Open(config, &error)) {
    // A bare --headless would run a game nobody can play: name what works without a window.
    std::fprintf(stderr,
                 "mergefront: cannot open a display (%s); without one, run a script or the "
                 "autoplay headless: --headless --script FILE, or --autoplay N\n",
                 error.c_str());
    return 1;
  }
  backend.SetConsoleDrawer(&DrawDesktopConsole);
#ifdef MF_HAVE_WEB
  // In the browser the same canvas loop hands each frame back to the page.
  mf::web::WebPage::Install(pEngine);
#endif
  // A player at the window closes each ad with its card's button; a script's ads end by
  // themselves, as they do headless.
  if (o.script.empty()) {
    mf::AdNetworkSettings ads = mf::SimulatedAdNetwork::Of(pEngine).Settings();
    ads.playerCloses = true;
    mf::SimulatedAdNetwork::Of(pEngine).SetSettings(ads);
  }
  int rc = o.script.empty() ? backend.Run(pEngine) : driver.Run();
  backend.Close();
  return rc != 0 ? rc : mf::Application::ExitCode();
}
#endif

}  // namespace

int Main(int argc, const char* const* argv) {
  Options o;
  std::string error;
  if (!ParseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "mergefront: %s\n%s", error.c_str(), Usage().c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("mergefront %s (build %s, first built %s)\n", MF_VERSION, BuildId(), BuildStamp());
    return 0;
  }
  // Checked as the script's screenshot command checks its path, before any window opens.
  if (!o.screenshot.empty())
    if (std::string why = ScreenshotPathProblem(o.screenshot); !why.empty()) {
      std::fprintf(stderr, "mergefront: --screenshot: %s\n", why.c_str());
      return 2;
    }
#ifndef MF_HAVE_DESKTOP
  if (!o.headless) {
    std::fprintf(stderr, "mergefront: this build has no desktop mode; run with --headless\n");
    return 1;
  }
#endif

  // Declared before the lock, so that it goes after it. The autoplay plays many levels: on the
  // player's own data it would play their save away, so without --data-dir it plays on a fresh
  // directory of its own.
  ScratchDataDir scratch;
  if (o.autoplay > 0 && o.dataDir.empty()) {
    if (!scratch.Create("mergefront-autoplay-", error)) {
      std::fprintf(stderr, "mergefront: %s\n", error.c_str());
      return 1;
    }
    scratch.SetKeep(o.keepData);
    std::fprintf(stderr, "mergefront: autoplay: playing on the fresh data directory %s (%s)\n",
                 scratch.Path().c_str(),
                 o.keepData ? "kept at the end" : "removed at the end; --keep-data keeps it");
  }
  std::filesystem::path dataDir = !o.dataDir.empty()        ? std::filesystem::path(o.dataDir)
                                  : !scratch.Path().empty() ? scratch.Path()
                                                            : mf::DefaultDataDir();
  // Held until the engine and its stores are gone: a second instance on the same data would
  // overwrite this run's progress with its own.
  mf::DataDirLock dataLock;
  if (!dataLock.Open(dataDir, error)) {
    std::fprintf(stderr, "mergefront: %s\n", error.c_str());
    return 1;
  }
  uint64_t seed =
      o.seed ? *o.seed
             : (o.headless ? 1u
                           : static_cast<uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()));

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  int rc = 0;
  // Outlives the engine, so that a save failing in its teardown still counts.
  std::optional<SaveFailureExit> saveFailure;
  {
    mf::Engine engine(seed);
    mf::InstallStandardModules(engine);
    GameSessionSettings session;
    session.dataDir = dataDir;
    session.headless = o.headless;
    session.lang = o.lang.empty() ? LanguageFromEnvironment() : o.lang;
    session.skipTutorial = o.skipTutorial;
    OpenGameSession(engine, session);
    // A player hears of saves that fail through a tip; a run nobody plays ends on the first.
    if (o.headless || !o.script.empty()) saveFailure.emplace(engine, std::cerr);
    engine.AddSystem(mf::FramePhase::EndOfFrame, &QuitOnSignal);
    mf::Log::Info("mergefront " + std::string(MF_VERSION) + ", data in " + dataDir.string() +
                  ", seed " + std::to_string(seed));
    if (!StartGameSession(session, error)) {
      std::fprintf(stderr, "mergefront: %s\n", error.c_str());
      rc = 1;
    } else {
#ifdef MF_HAVE_DESKTOP
      rc = o.headless ? RunHeadless(engine, o) : RunDesktop(engine, o);
#else
      rc = RunHeadless(engine, o);
#endif
    }
  }
  if (saveFailure && saveFailure->Failed() && rc == 0) rc = SaveFailureExit::kExitCode;
  return rc;
}

}  // namespace app
