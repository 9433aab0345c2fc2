#pragma once
// Routes the single pointer to what is under it: the UI first, then the collider under the
// pointer. A press that a UI widget takes never reaches the scene behind it. The object that
// took the press gets the pointer-down hook, the drag hook every frame while the pointer is held
// (moved or not), and the pointer-up hook at the release, all on the object where the press
// began, wherever the pointer has gone since. A UI press released over the same widget also
// gets the click hook (buttons click on it).
//
// The router runs in the input phase, right after the pointer's report becomes this frame's
// state, so every backend (the desktop's mouse, the driver's commands, a test's reports) goes
// through the same routing.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/input/Pointer.h"

namespace mf {

class Engine;
class GameObject;

class PointerRouter {
 public:
  // What is under a canvas point: the topmost UI ray cast target's object, or the object of the
  // nearest collider the main camera's ray meets; null for nothing. Install sets the
  // standard pickers (the event system's ray cast, the physics ray cast); tests may set their own.
  using Picker = std::function<GameObject*(Vec2 pScreen)>;
  // The input module's install: pEngine's pointer, whose report becomes the frame's state at
  // the start of the input phase, and its router with the standard pickers (the topmost UI ray
  // cast target; the nearest collider on the main camera's ray, any layer, within its far
  // clip), which routes right after it. Needs the UI and physics modules installed first.
  static void Install(Engine& pEngine);
  void SetUiPicker(Picker pPicker) { mUiPicker = std::move(pPicker); }
  void SetWorldPicker(Picker pPicker) { mWorldPicker = std::move(pPicker); }

  // One frame of routing from the engine's pointer state.
  void Route(Engine& pEngine);

  enum class PressKind { None, Ui, World };
  // What the current press went to (None between presses, and for a press on nothing).
  PressKind CurrentPress() const { return mKind; }
  // The object that takes the hooks of the current press (the UI handler or the collider's
  // object); null between presses, for a UI press with no handler, and once it is gone.
  GameObject* PressedObject() const { return mTarget.Get(); }

  struct Pick {
    PressKind kind = PressKind::None;
    // The topmost UI target's object (the press's handler may be above it) or the collider's.
    GameObject* object = nullptr;
  };
  // Where a press at pScreen would go now, pressing nothing: the UI when a UI target is there,
  // else the world object under it. The game asks it to show what a press would reach (the
  // cursor over a unit that may be dragged).
  Pick PickAt(Vec2 pScreen) const;

  // The object that takes a UI press on pHit: the nearest object from pHit upwards whose live
  // components include one that handles the pointer (a button); null when none does.
  static GameObject* UiHandlerFor(GameObject* pHit);

 private:
  void Press(Vec2 pPosition);
  void Hold(const PointerEvent& pEvent);
  void Release(const PointerEvent& pEvent);
  void Reset();

  Picker mUiPicker;
  Picker mWorldPicker;
  PressKind mKind = PressKind::None;
  Ref<GameObject> mTarget;
  bool mHasTarget = false;  // the press had a target (which may since be gone)
  Vec2 mPressPosition;
  Vec2 mLastPosition;
};

}  // namespace mf
