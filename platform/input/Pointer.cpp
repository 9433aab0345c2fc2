#include "platform/input/Pointer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace mf {

void PointerState::BeginFrame() {
  mWentDown = mReportedDown && !mDown;
  mWentUp = !mReportedDown && mDown;
  mDown = mReportedDown;
  mPosition = mReportedPosition;
  mCursor = CursorShape::Arrow;
}

PointerState& Pointer::State() { return Engine::Current().Installed<PointerState>(); }
void Pointer::Report(Vec2 pPosition, bool pIsDown) { State().Report(pPosition, pIsDown); }
Vec2 Pointer::Position() { return State().Position(); }
bool Pointer::IsDown() { return State().IsDown(); }
bool Pointer::WentDown() { return State().WentDown(); }
bool Pointer::WentUp() { return State().WentUp(); }
void Pointer::RequestCursor(CursorShape pShape) { State().RequestCursor(pShape); }

bool Pointer::IsOverUI() {
  const EventSystem* events = EventSystem::Current();
  if (!events) return false;
  const UiHit top = events->RaycastTop(State().Position());
  return top.object && top.object->Layer() == kUiLayer;
}

}  // namespace mf
