#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/backend/headless/HeadlessDevices.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace mf {

HeadlessBackend::HeadlessBackend(Engine& pEngine) : mEngine(pEngine) {
  HeadlessDevices::Install(pEngine);
}

void HeadlessBackend::Step() { mEngine.Tick(kFrameSeconds); }

std::string HeadlessBackend::SaveScreenshot(const std::string& pPath) {
  return "no picture of \"" + pPath + "\": the headless backend draws nothing";
}

long HeadlessBackend::Run(long pFrames) {
  long n = 0;
  // Quit is tested before each step, so a request already pending runs zero frames.
  while ((pFrames < 0 || n < pFrames) && !Application::QuitRequested()) {
    Step();
    ++n;
  }
  return n;
}

}  // namespace mf
