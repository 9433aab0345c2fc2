#pragma once
// The four singleton bases through which the game's managers are reached.
//
//  D_MonoSingleton  a component made by Instance on first use, on its own object kept across
//                   scene loads ("MonoSingleton:<Type>"); Initialize at creation, Dispose at
//                   destruction.
//  S_MonoSingleton  a component placed in a scene; it registers itself when created, dies
//                   with the scene; Instance never creates.
//  O_MonoSingleton  like S_MonoSingleton, but its object is kept across scene loads.
//  NormalSingleton  a plain object default-constructed on first use.
//
// A second S_/O_ object created while one is registered destroys its own object and never
// initialises. References are Ref<T>, so an instance destroyed with its scene reads as empty.
//
// Each instance is held in the current engine's home, not in a static: it belongs to one run,
// goes with that engine's teardown, and an engine made beside or after it starts without it.
// The component kinds are cleared by their destruction hook during the world's teardown (so
// Dispose still finds every other singleton of the run); the home goes after that. Instance of
// D_MonoSingleton and NormalSingleton needs a running engine: without one it is a fatal error
// naming the type; Exists and the scene singletons' Instance read as empty instead.
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

namespace singleton_detail {
// The slot a base keeps its instance in, when the current engine has one; null without a
// running engine or before the first use. Each base keys its slot on a type of its own, so the
// slots of two bases never meet.
template <class TSlot>
TSlot* FindSlot() {
  return mf::Engine::HasCurrent() ? mf::Engine::Current().Find<TSlot>() : nullptr;
}

// The object a D_MonoSingleton lives on: named "MonoSingleton:" + pTypeName, kept across
// loads, local pose reset.
mf::GameObject* CreateManagerObject(const std::string& pTypeName);

// The slow half of the SDK layer's component singletons' lookup, once nothing is cached in
// pInstance: a T already in the scene (inactive ones too), else a new object named pName with a
// T added, kept across loads. Whatever it finds or makes, pInstance holds from then on.
template <class T>
T* FindOrMake(mf::Ref<T>& pInstance, const std::string& pName) {
  for (mf::GameObject* root : mf::World::Current().Roots())
    if (T* found = root->GetComponentInChildren<T>(true)) {
      pInstance = found;
      return found;
    }
  mf::GameObject* go = mf::GameObject::Create(pName);
  mf::GameObject::KeepAcrossLoads(go);
  T* created = go->AddComponent<T>();
  pInstance = created;
  return created;
}
}  // namespace singleton_detail

template <class T>
class D_MonoSingleton : public mf::Component {
 public:
  static T* Instance() {
    Slot& slot = mf::Engine::CurrentFor<T>("Instance()").template Get<Slot>();
    if (!slot.instance) {
      mf::GameObject* go = singleton_detail::CreateManagerObject(mf::ShortTypeName<T>());
      // Initialize runs inside AddComponent, before the reference is stored: an override
      // must not read its own Instance.
      T* created = go->AddComponent<T>();
      slot.instance = created;
    }
    return slot.instance.Get();
  }
  // True when an instance exists now (reading Instance would not create one).
  static bool Exists() {
    const Slot* slot = singleton_detail::FindSlot<Slot>();
    return slot && slot->instance;
  }

  virtual void Initialize() {}
  virtual void Dispose() {}

 protected:
  void OnCreate() final { Initialize(); }
  void OnDestroyed() final {
    Slot* slot = singleton_detail::FindSlot<Slot>();
    if (slot && slot->instance.Get() == this) slot->instance.Reset();
    Dispose();
  }

 private:
  struct Slot {
    mf::Ref<T> instance;
  };
};

namespace singleton_detail {
template <class T, bool Keep>
class SceneSingleton : public mf::Component {
 public:
  static T* Instance() {
    const Slot* slot = singleton_detail::FindSlot<Slot>();
    return slot ? slot->instance.Get() : nullptr;
  }
  virtual void Initialize() {}

 protected:
  void OnCreate() final {
    Slot& slot = this->GetEngine().template Get<Slot>();
    if (slot.instance && slot.instance.Get() != this) {
      mf::GameObject::Destroy(&GetGameObject());
      return;
    }
    slot.instance = static_cast<T*>(this);
    if constexpr (Keep) mf::GameObject::KeepAcrossLoads(&GetGameObject());
    Initialize();
  }
  void OnDestroyed() final {
    // A discarded duplicate leaves the registered instance alone.
    Slot* slot = singleton_detail::FindSlot<Slot>();
    if (slot && slot->instance.Get() == this) slot->instance.Reset();
  }

 private:
  struct Slot {
    mf::Ref<T> instance;
  };
};
}  // namespace singleton_detail

template <class T>
class S_MonoSingleton : public singleton_detail::SceneSingleton<T, false> {};

template <class T>
class O_MonoSingleton : public singleton_detail::SceneSingleton<T, true> {};

template <class T>
class NormalSingleton {
 public:
  static T* Instance() {
    Slot& slot = mf::Engine::CurrentFor<T>("Instance()").template Get<Slot>();
    if (!slot.instance) slot.instance = std::make_unique<T>();
    return slot.instance.get();
  }

 private:
  struct Slot {
    std::unique_ptr<T> instance;
  };
};
