#include "platform/input/PointerRouter.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace mf {

namespace {
template <class Hook>
void SendTo(GameObject* pObject, Hook&& pHook) {
  if (pObject) pObject->GetWorld().Send(*pObject, pHook);
}
}  // namespace

void PointerRouter::Install(Engine& pEngine) {
  PointerState* pointer = pEngine.Install<PointerState>("input");
  if (!pointer) return;
  pEngine.AddSystem(FramePhase::Input, [pointer] { pointer->BeginFrame(); });
  PointerRouter* router = &pEngine.Get<PointerRouter>();
  EventSystem* events = &pEngine.Installed<EventSystem>();
  router->SetUiPicker([events](Vec2 pScreen) { return events->RaycastTop(pScreen).object; });
  // A press no widget takes goes to the nearest collider the main camera sees under it.
  router->SetWorldPicker([](Vec2 pScreen) -> GameObject* {
    Camera* camera = Camera::Main();
    RaycastHit hit;
    if (!camera || !Physics::Raycast(camera->ScreenPointToRay(pScreen), camera->FarClip(),
                                     Physics::kAllLayers, &hit))
      return nullptr;
    return &hit.collider->GetGameObject();
  });
  Engine* engine = &pEngine;
  pEngine.AddSystem(FramePhase::Input, [router, engine] { router->Route(*engine); });
}

GameObject* PointerRouter::UiHandlerFor(GameObject* pHit) {
  for (Transform* t = pHit ? &pHit->GetTransform() : nullptr; t; t = t->GetParent()) {
    GameObject& object = t->GetGameObject();
    for (const auto& c : object.Components())
      if (c->HandlesPointer() && c->IsLive()) return &object;
  }
  return nullptr;
}

void PointerRouter::Route(Engine& pEngine) {
  const PointerState& pointer = pEngine.Installed<PointerState>();
  const Vec2 position = pointer.Position();
  if (pointer.WentDown()) {
    Press(position);
  } else if (mKind != PressKind::None || mHasTarget) {
    PointerEvent event{position, position - mLastPosition, mPressPosition};
    if (pointer.IsDown())
      Hold(event);
    else if (pointer.WentUp())
      Release(event);
    else
      Reset();  // the press ended without a release we saw (a new engine state); forget it
  }
  mLastPosition = position;
}

PointerRouter::Pick PointerRouter::PickAt(Vec2 pScreen) const {
  // The UI takes a press even when nothing there handles it: a panel over the board swallows
  // it, and a covered button gets nothing.
  if (GameObject* hit = mUiPicker ? mUiPicker(pScreen) : nullptr) return {PressKind::Ui, hit};
  if (GameObject* object = mWorldPicker ? mWorldPicker(pScreen) : nullptr)
    return {PressKind::World, object};
  return {};
}

void PointerRouter::Press(Vec2 pPosition) {
  Reset();
  mPressPosition = pPosition;
  mLastPosition = pPosition;
  PointerEvent event{pPosition, {0, 0}, pPosition};
  const Pick pick = PickAt(pPosition);
  if (pick.kind == PressKind::Ui) {
    mKind = PressKind::Ui;
    GameObject* handler = UiHandlerFor(pick.object);
    mTarget = handler;
    mHasTarget = handler != nullptr;
    SendTo(handler, [&](Component& c) { ComponentHooks::PointerDown(c, event); });
    return;
  }
  if (GameObject* object = pick.object) {
    mKind = PressKind::World;
    mTarget = object;
    mHasTarget = true;
    SendTo(object, [&](Component& c) { ComponentHooks::PointerDown(c, event); });
  }
}

void PointerRouter::Hold(const PointerEvent& pEvent) {
  SendTo(mTarget.Get(), [&](Component& c) { ComponentHooks::PointerDrag(c, pEvent); });
}

void PointerRouter::Release(const PointerEvent& pEvent) {
  // Taken out first: a hook may start a new press state (a test reporting from inside one).
  PressKind kind = mKind;
  GameObject* target = mTarget.Get();
  Ref<GameObject> keep = mTarget;
  Reset();
  SendTo(target, [&](Component& c) { ComponentHooks::PointerUp(c, pEvent); });
  if (kind != PressKind::Ui || !keep) return;
  // A click needs the release over the same handler that took the press, as the UI stands now
  // (the up hook may have closed the panel).
  GameObject* hit = mUiPicker ? mUiPicker(pEvent.position) : nullptr;
  if (hit && UiHandlerFor(hit) == keep.Get())
    SendTo(keep.Get(), [&](Component& c) { ComponentHooks::PointerClick(c, pEvent); });
}

void PointerRouter::Reset() {
  mKind = PressKind::None;
  mTarget.Reset();
  mHasTarget = false;
}

}  // namespace mf
