#include "platform/services/DebugConsole.h"

#include "platform/engine/Log.h"

namespace mf {

namespace {
bool gStarted = false;
}

void DebugConsole::Start() {
  if (gStarted) return;
  gStarted = true;
  Log::Info("debug console started");
}

bool DebugConsole::IsStarted() { return gStarted; }
void DebugConsole::Stop() { gStarted = false; }

}  // namespace mf
