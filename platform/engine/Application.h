#pragma once
// What the game knows about the application it runs in: frame-rate cap, touch mode, focus,
// build identifier, version, language, where its data lives, and a quit request.
#include <string>

namespace mf {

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
  // Delivers a focus change to every active component (OnFocus).
  static void SetFocus(bool pHasFocus);

  static void Quit(int pExitCode = 0);
  static bool QuitRequested();
  // Withdraws a quit request (a test or tool that runs the loop again).
  static void ClearQuit();
  static int ExitCode();

  static bool IsHeadless();
  static void SetHeadless(bool pHeadless);
};

}  // namespace mf
