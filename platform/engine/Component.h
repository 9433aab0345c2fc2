#pragma once
// The base of everything that can be attached to a scene object. The engine calls the hooks
// below; a component overrides those it needs and names them in its HookMask. Hooks never run
// on a component whose object is not active in the hierarchy, and the per-frame ones (update,
// fixed step, late update) skip a disabled component.
#include <cstdint>
#include <string>

#include "platform/engine/Ref.h"

namespace mf {

class Engine;
class GameObject;
class Transform;
struct PointerEvent;

class Component : public Object {
 public:
  // The hooks a component can ask for (HookMask). The creation, enable, disable and
  // destruction hooks are not among them: every component gets those.
  enum Hook : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedStep = 1u << 1,
    kHookLateUpdate = 1u << 2,
    // OnStart. A component that asks for a per-frame hook always starts first, so it need not
    // say so; one with none of them starts only when it asks for this.
    kHookStart = 1u << 3,
    // The hooks delivered to it: contacts, the pointer's (down, drag, up, click) and the
    // application's focus.
    kHookEvents = 1u << 4,
    kFrameHooks = kHookUpdate | kHookFixedStep | kHookLateUpdate,
    kAllHooks = kFrameHooks | kHookStart | kHookEvents,
  };

  Component() = default;
  ~Component() override = default;

  GameObject& GetGameObject() const { return *mGameObject; }
  Transform& GetTransform() const;
  // The engine this component's object lives in (not necessarily the current one).
  Engine& GetEngine() const;

  // The enabled flag: a disabled component gets no per-frame hooks. Switching it on an
  // active object calls OnEnable / OnDisable.
  bool IsEnabled() const { return mEnabled; }
  void SetEnabled(bool pEnabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // True once Destroy was asked for this component or its object; it stays usable until the
  // end of the frame.
  bool IsDestroyPending() const;
  // Enabled, created, on an active object and not waiting for destruction: the components that
  // per-frame hooks and sent hooks (contacts, pointer) reach.
  bool IsLive() const;

  // A short type name for logs and tools: the class's own name without its namespaces
  // ("Camera", "PanelMain"). Override it only to give another name. It demangles on every call,
  // which is nothing beside what its callers (a refused routine's warning, the driver's dump and
  // click lookups) do with it; a per-frame caller would keep the result.
  virtual std::string TypeName() const;

  // A UI widget whose object takes the pointer hooks of a press on it or on a child without
  // one of its own (a button under its label): a press on UI goes to the nearest object, from
  // the widget hit upwards, with such a component.
  virtual bool HandlesPointer() const { return false; }

  // Reuse by an object pool (ObjectPool): whether this component can be put back into the state
  // its prefab built (the default cannot: an object carrying it is destroyed, not reused), and
  // a child object this component made and looks after itself (particles), which the pool then
  // leaves to it.
  virtual bool Reusable() const { return false; }
  virtual bool ClaimsChild(const GameObject& /*pChild*/) const { return false; }

 protected:
  friend class GameObject;
  friend class World;
  friend class ObjectPool;

  // Puts the component back into the state its prefab built, for its next use; the pool calls
  // it on the way back, after the disable hook, with every Ref to it already null. The fields a
  // prefab sets (configuration) stay; what the use changed goes. Its creation hook does not run
  // again; its start hook does, before its first per-frame hook of the next use.
  virtual void ResetForReuse() {}
  friend struct ComponentHooks;

  // Creation: right after AddComponent on an active object, or at the object's first
  // activation when it was created inactive.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, before the first per-frame, fixed-step or late hook of this component.
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedStep() {}
  virtual void OnLateUpdate() {}
  // At the end of the frame in which the component or its object was destroyed (or the scene
  // was unloaded), children first. Only for components whose OnCreate ran.
  virtual void OnDestroyed() {}
  // Contacts of this object's physics body, pOther being the partner's collider: the end comes
  // only when the two come apart in a physics step. A body switched off ends its contacts
  // silently, so a begin may come again for a partner whose end never came.
  virtual void OnContactBegin(Component& /*pOther*/) {}
  virtual void OnContactEnd(Component& /*pOther*/) {}
  // Pointer hooks of a collider's object, or of the UI widget that took the press: down at the
  // press, drag every frame while held, up at the release, all on the object where the press
  // began.
  virtual void OnPointerDown(const PointerEvent& /*pEvent*/) {}
  virtual void OnPointerDrag(const PointerEvent& /*pEvent*/) {}
  virtual void OnPointerUp(const PointerEvent& /*pEvent*/) {}
  // A UI press released over the same widget that took it (buttons click on it).
  virtual void OnPointerClick(const PointerEvent& /*pEvent*/) {}
  // The application gained (true) or lost (false) the focus.
  virtual void OnApplicationFocus(bool /*pHasFocus*/) {}

  // Which of the hooks above (Hook) this component takes: each frame pass walks only the
  // components that asked for its hook, the start list only those that start, and contacts,
  // the pointer and focus reach only those that asked for events, so a scene full of
  // components that use one hook, or none (renderers, colliders, images), does not pay for the
  // rest. Read once, when the component is added; it must not change. A hook left out is never
  // called, so list every hook the class (and its subclasses) overrides. Default: all of them.
  virtual uint32_t HookMask() const { return kAllHooks; }

 private:
  GameObject* mGameObject = nullptr;
  bool mEnabled = true;
  bool mCreated = false;     // OnCreate ran
  bool mEnableSent = false;  // OnEnable ran without a matching OnDisable
  bool mStarted = false;     // OnStart ran
  bool mDestroyPending = false;
  bool mDead = false;                // hooks done, waiting to be freed
  uint32_t mHookMask = 0;            // HookMask(), read when the component was added
  int mWorldSlot = -1;               // index in the world's list of those that take events
  bool mInStarts = false;            // in the world's list of those waiting for OnStart
  int mHookSlots[3] = {-1, -1, -1};  // index in the world's list of each per-frame hook
  uint64_t mFrameOrder = 0;          // creation order among the components with any hook
};

// The hooks that engine subsystems deliver to a component (contacts, the pointer, focus). Pass
// these to World::Send, which reaches only live components that take events.
struct ComponentHooks {
  static void ContactBegin(Component& pTarget, Component& pOther) {
    pTarget.OnContactBegin(pOther);
  }
  static void ContactEnd(Component& pTarget, Component& pOther) { pTarget.OnContactEnd(pOther); }
  static void PointerDown(Component& pTarget, const PointerEvent& pEvent) {
    pTarget.OnPointerDown(pEvent);
  }
  static void PointerDrag(Component& pTarget, const PointerEvent& pEvent) {
    pTarget.OnPointerDrag(pEvent);
  }
  static void PointerUp(Component& pTarget, const PointerEvent& pEvent) {
    pTarget.OnPointerUp(pEvent);
  }
  static void PointerClick(Component& pTarget, const PointerEvent& pEvent) {
    pTarget.OnPointerClick(pEvent);
  }
  static void Focus(Component& pTarget, bool pHasFocus) { pTarget.OnApplicationFocus(pHasFocus); }
};

}  // namespace mf
