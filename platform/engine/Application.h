#pragma once
// What the game knows about the application it runs in: frame-rate cap, touch mode, focus,
// build identifier, version, language, where its data lives, and a quit request. All of it
// belongs to the current engine (a new engine starts from the defaults); the backend tells the
// engine about focus changes (Engine::SetFocus).
#include <string>

namespace mf {

class Engine;

// Whether the device can reach the internet, and how (what the ad manager asks before a load).
enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

struct ApplicationState {
  int targetFrameRate = -1;
  bool multiTouch = true;
  std::string buildId = "dev";
  std::string version = "0.0.0";
  std::string language = "en";
  std::string dataDir = ".";
  bool quit = false;
  int exitCode = 0;
  bool headless = true;
  // Whether anything shows the frames (a window, a screenshot). Off, work whose only effect is
  // on what is drawn may be skipped (particles, soldiers' poses, health bars' screen places);
  // what the game decides must not change with it.
  bool presentation = true;
  std::string deviceModel = "Desktop";
  int screenWidth = 1080;
  int screenHeight = 1920;
  // Set by whoever stands for the network (the simulated ad network's "offline").
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

// The screen's size in device pixels.
struct ScreenPixels {
  int width = 0;
  int height = 0;
};

struct Application {
  static void SetTargetFrameRate(int pFps);
  static int TargetFrameRate();
  static void SetMultiTouchEnabled(bool pEnabled);
  static bool MultiTouchEnabled();

  static const std::string& BuildId();
  static const std::string& Version();
  static void SetBuildInfo(std::string pBuildId, std::string pVersion);

  // "en", "zh", "ja": the device language.
  static const std::string& SystemLanguage();
  static void SetSystemLanguage(std::string pLanguage);

  static const std::string& DataDir();
  static void SetDataDir(std::string pDir);

  static bool HasFocus();

  static void Quit(int pExitCode = 0);
  static bool QuitRequested();
  // Withdraws a quit request (a test or tool that runs the loop again).
  static void ClearQuit();
  static int ExitCode();

  static bool IsHeadless();
  static void SetHeadless(bool pHeadless);

  // Whether the frames are shown (default true). Runs that show nothing (headless play, the
  // autoplay, the scenarios, benches) turn it off; gameplay never depends on it.
  static bool Presentation();
  // The same of pEngine: what a component asks of its own engine (GetEngine()). The soldiers'
  // poses ask every frame, so this form skips the look-up of the current engine.
  static bool Presentation(Engine& pEngine);
  static void SetPresentation(bool pPresentation);

  // The device's model text ("Desktop" here; a phone's own name, such as "iPhone12,1", on a
  // phone) and its screen in pixels (1080 x 1920 unless a backend or a test says otherwise).
  static const std::string& DeviceModel();
  static void SetDeviceModel(std::string pModel);
  static ScreenPixels ScreenSize();
  static void SetScreenSize(int pWidth, int pHeight);
  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability pReachability);
};

}  // namespace mf
