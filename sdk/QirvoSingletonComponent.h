#pragma once
// The SDK layer's component singletons for its managers (the SDK manager, the ad manager, the
// analytics, the notification and leaderboard managers, …): the cached instance, else an
// existing T in the scene, else a new object named after T's full type name with a T added,
// kept across scene loads. Instance and GetInstance are the same lookup (QirvoSingleton).
// Dispose runs when the component goes; OnSingletonCreate when it is created. Like the game's
// singleton bases, the cached instance is held in the current engine's home, so it belongs to one
// run.
#include "core/base/Singletons.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

namespace Qirvo {

// The lookup behind QirvoSingletonComponent<T>::Instance.
template <class T>
struct QirvoSingleton {
  static T* Instance() {
    Slot& slot = mf::Engine::CurrentFor<T>("Instance()").template Get<Slot>();
    if (slot.instance) return slot.instance.Get();
    return singleton_detail::FindOrMake(slot.instance, mf::FullTypeName<T>());
  }
  // The instance if one was made (or found) in this run, else null; creates nothing.
  static T* Existing() {
    Slot* slot = singleton_detail::FindSlot<Slot>();
    return slot ? slot->instance.Get() : nullptr;
  }
  static void Remember(T* pInstance) {
    Slot& slot = mf::Engine::CurrentFor<T>("Instance()").template Get<Slot>();
    if (!slot.instance) slot.instance = pInstance;
  }
  static void Forget(const T* pInstance) {
    Slot* slot = singleton_detail::FindSlot<Slot>();
    if (slot && slot->instance.Get() == pInstance) slot->instance.Reset();
  }

 private:
  struct Slot {
    mf::Ref<T> instance;
  };
};

template <class T>
class QirvoSingletonComponent : public mf::Component {
 public:
  static T* Instance() { return QirvoSingleton<T>::Instance(); }
  static T* GetInstance() { return QirvoSingleton<T>::Instance(); }
  static bool Exists() { return QirvoSingleton<T>::Existing() != nullptr; }

  virtual void Dispose() {}

 protected:
  // What a manager does when its component is created (the notification manager registers);
  // the base keeps the object across loads and remembers the instance first.
  virtual void OnSingletonCreate() {}
  void OnCreate() final {
    QirvoSingleton<T>::Remember(static_cast<T*>(this));
    mf::GameObject::KeepAcrossLoads(&GetGameObject());
    OnSingletonCreate();
  }
  void OnDestroyed() final {
    Dispose();
    QirvoSingleton<T>::Forget(static_cast<T*>(this));
  }
};

}  // namespace Qirvo
