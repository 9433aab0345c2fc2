#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"

namespace mf {

namespace {
ApplicationState& S() { return Engine::Current().GetApplication(); }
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
bool Application::HasFocus() { return Engine::Current().HasFocus(); }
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
bool Application::Presentation() { return S().presentation; }
bool Application::Presentation(Engine& pEngine) { return pEngine.GetApplication().presentation; }
void Application::SetPresentation(bool pPresentation) { S().presentation = pPresentation; }
const std::string& Application::DeviceModel() { return S().deviceModel; }
void Application::SetDeviceModel(std::string pModel) { S().deviceModel = std::move(pModel); }
NetworkReachability Application::InternetReachability() { return S().reachability; }
void Application::SetInternetReachability(NetworkReachability pReachability) {
  S().reachability = pReachability;
}
ScreenPixels Application::ScreenSize() { return {S().screenWidth, S().screenHeight}; }
void Application::SetScreenSize(int pWidth, int pHeight) {
  S().screenWidth = pWidth;
  S().screenHeight = pHeight;
}

}  // namespace mf
