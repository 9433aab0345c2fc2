/*
 * Keeps one started flag per engine, so starting, stopping and querying act on whichever engine is
 * current.
 */
#include "platform/services/DebugConsole.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace mf {

namespace {
struct ConsoleState {
  bool started = false;
};
ConsoleState& State() { return Engine::Current().Get<ConsoleState>(); }
}  // namespace

void DebugConsole::Start() {
  // Repeated starts log nothing until Stop clears the flag.
  if (State().started) return;
  State().started = true;
  Log::Info("debug console started");
}

bool DebugConsole::IsStarted() { return State().started; }
void DebugConsole::Stop() { State().started = false; }

}  // namespace mf
