#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"

namespace mf {

namespace {
struct AppState {
  int targetFrameRate = -1;
  bool multiTouch = true;
  std::string buildId = "dev";
  std::string version = "0.0.0";
  std::string language = "en";
  std::string dataDir = ".";
  bool focus = true;
  bool quit = false;
  int exitCode = 0;
  bool headless = true;
};
AppState& S() {
  static AppState s;
  return s;
}
}  // namespace

void Application::SetTargetFrameRate(int pFps) { S().targetFrameRate = pFps; }
int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetMultiTouchEnabled(bool pEnabled) { S().multiTouch = pEnabled; }
bool Application::MultiTouchEnabled() { return S().multiTouch; }
const std::string& Application::BuildId() { return S().buildId; }
const std::string& Application::Version() { return S().version; }
void Application::SetBuildInfo(std::string pBuildId, std::string pVersion) {
  S().buildId = std::move(pBuildId);
  S().version = std::move(pVersion);
}
const std::string& Application::SystemLanguage() { return S().language; }
void Application::SetSystemLanguage(std::string pLanguage) { S().language = std::move(pLanguage); }
const std::string& Application::DataDir() { return S().dataDir; }
void Application::SetDataDir(std::string pDir) { S().dataDir = std::move(pDir); }
bool Application::HasFocus() { return S().focus; }
void Application::SetFocus(bool pHasFocus) {
  if (S().focus == pHasFocus) return;
  S().focus = pHasFocus;
  if (Engine::HasCurrent()) Engine::Current().GetWorld().BroadcastFocus(pHasFocus);
}
void Application::Quit(int pExitCode) {
  S().quit = true;
  S().exitCode = pExitCode;
}
bool Application::QuitRequested() { return S().quit; }
void Application::ClearQuit() {
  S().quit = false;
  S().exitCode = 0;
}
int Application::ExitCode() { return S().exitCode; }
bool Application::IsHeadless() { return S().headless; }
void Application::SetHeadless(bool pHeadless) { S().headless = pHeadless; }

}  // namespace mf
