#pragma once
// The bridge layer's component singleton (the native tools): the cached instance, else an
// existing T in the scene, else a new object named "__" followed by T's full type name, with a T
// added, kept across scene loads. Initialize runs when the component wakes. The cached instance
// is held in the current engine's home, so it belongs to one run.
#include <string>

#include "core/base/Singletons.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

template <class T>
class ZQSingleton : public mf::Component {
 public:
  static T* Instance() {
    Slot& slot = mf::Engine::CurrentFor<T>("Instance()").template Get<Slot>();
    if (slot.instance) return slot.instance.Get();
    return singleton_detail::FindOrMake(slot.instance, "__" + mf::FullTypeName<T>());
  }

 protected:
  virtual void Initialize() {}
  void OnCreate() final {
    Slot& slot = this->GetEngine().template Get<Slot>();
    if (!slot.instance) slot.instance = static_cast<T*>(this);
    mf::GameObject::KeepAcrossLoads(&GetGameObject());
    Initialize();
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
