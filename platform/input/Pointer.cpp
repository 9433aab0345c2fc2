/*
 * Latches the latest reported pointer sample into per-frame state, and forwards the static calls
 * to the current engine's PointerState.
 */
#include "platform/input/Pointer.h"

#include "platform/engine/Engine.h"

namespace mf {

void PointerState::BeginFrame() {
  // Both edges compare with last frame's mDown, so they come before it is overwritten.
  mWentDown = mReportedDown && !mDown;
  mWentUp = !mReportedDown && mDown;
  mDown = mReportedDown;
  mPosition = mReportedPosition;
}

PointerState& Pointer::State() { return Engine::Current().Get<PointerState>(); }
void Pointer::Report(Vec2 pPosition, bool pIsDown) { State().Report(pPosition, pIsDown); }
Vec2 Pointer::Position() { return State().Position(); }
bool Pointer::IsDown() { return State().IsDown(); }
bool Pointer::WentDown() { return State().WentDown(); }
bool Pointer::WentUp() { return State().WentUp(); }

}  // namespace mf
