#pragma once
// What the game asked of the devices, read from the recorders the test fixtures install as
// the engine's devices (the same ones HeadlessBackend installs).
#include "platform/backend/headless/HeadlessDevices.h"
#include "platform/engine/Engine.h"

namespace mf::test {

// The current engine's recorders, installed if nothing has installed them yet.
inline HeadlessDevices& Recorders() {
  Engine& engine = Engine::Current();
  if (HeadlessDevices* set = HeadlessDevices::Find(engine)) return *set;
  return HeadlessDevices::Install(engine);
}

}  // namespace mf::test
