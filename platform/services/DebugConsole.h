#pragma once
// The in-game debug console. The game starts it (debug builds only); the desktop backend shows
// it as a window, headless runs reach the same options through the driver.
namespace mf {

struct DebugConsole {
  static void Start();
  static bool IsStarted();
  static void Stop();
};

}  // namespace mf
