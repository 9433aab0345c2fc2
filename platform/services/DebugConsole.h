#pragma once
// The in-game debug console of one engine. The game starts it (only when its configuration
// says it is a debug build); options containers register with it when it starts. The desktop
// backend shows it as a window only once started; headless runs reach the same options
// through the driver. Main thread only.
#include <vector>

#include "platform/engine/Event.h"

namespace mf {

class DebugOptionsContainer;
class Engine;

class DebugConsole {
 public:
  // The console of pEngine, or of the current engine (made on first use, in its home).
  static DebugConsole& Of(Engine& pEngine);
  static DebugConsole& Current();

  DebugConsole() = default;
  DebugConsole(const DebugConsole&) = delete;
  DebugConsole& operator=(const DebugConsole&) = delete;

  // Raised once by the Start that starts the console: the containers register from it.
  Event<> DelStarted;

  // Starts the console (a second Start does nothing) and raises DelStarted.
  void Start();
  bool IsStarted() const { return mStarted; }
  // Stops it and lets go of every registered container; a later Start raises DelStarted again.
  void Stop();

  // A container to list, after those registered before it (once, however often it asks). Only
  // a started console takes one. The container leaves with RemoveContainer before it goes.
  void AddContainer(DebugOptionsContainer& pContainer);
  void RemoveContainer(DebugOptionsContainer& pContainer);
  // The registered containers in registration order (empty while the console is stopped).
  const std::vector<DebugOptionsContainer*>& Containers() const { return mContainers; }

 private:
  bool mStarted = false;
  std::vector<DebugOptionsContainer*> mContainers;
};

}  // namespace mf
