#pragma once
// The SDK layer's component singleton: the cached instance, else an existing T in the scene,
// else a new object named after T's full type name with a T added. It survives scene loads.
// OnInstanceCreate runs when the component wakes. Like the game's singleton bases, the cached
// instance is held in the current engine's home, so it belongs to one run, and Instance without
// a running engine is a fatal error naming the type.
#include "core/base/Singletons.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

template <class T>
class ZebSingleton : public mf::Component {
 public:
  static T* Instance() {
    Slot& slot = mf::Engine::CurrentFor<T>("Instance()").template Get<Slot>();
    if (slot.instance) return slot.instance.Get();
    return singleton_detail::FindOrMake(slot.instance, mf::FullTypeName<T>());
  }
  // True when the instance is cached now (reading Instance would not look or create).
  static bool Exists() {
    const Slot* slot = singleton_detail::FindSlot<Slot>();
    return slot && slot->instance;
  }

 protected:
  virtual void OnInstanceCreate() {}
  void OnCreate() final {
    Slot& slot = this->GetEngine().template Get<Slot>();
    if (!slot.instance) slot.instance = static_cast<T*>(this);
    mf::GameObject::KeepAcrossLoads(&GetGameObject());
    OnInstanceCreate();
  }
  void OnDestroyed() override {
    Slot* slot = singleton_detail::FindSlot<Slot>();
    if (slot && slot->instance.Get() == this) slot->instance.Reset();
  }

 private:
  struct Slot {
    mf::Ref<T> instance;
  };
};
