#include "platform/services/DebugConsole.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace mf {

DebugConsole& DebugConsole::Of(Engine& pEngine) { return pEngine.Get<DebugConsole>(); }
DebugConsole& DebugConsole::Current() { return Of(Engine::Current()); }

void DebugConsole::Start() {
  if (mStarted) return;
  mStarted = true;
  Log::Info("debug console started");
  DelStarted.Raise();
}

void DebugConsole::Stop() {
  mStarted = false;
  mContainers.clear();
}

void DebugConsole::AddContainer(DebugOptionsContainer& pContainer) {
  if (!mStarted) return;
  if (std::find(mContainers.begin(), mContainers.end(), &pContainer) != mContainers.end()) return;
  mContainers.push_back(&pContainer);
}

void DebugConsole::RemoveContainer(DebugOptionsContainer& pContainer) {
  mContainers.erase(std::remove(mContainers.begin(), mContainers.end(), &pContainer),
                    mContainers.end());
}

}  // namespace mf
