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
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

namespace singleton_detail {
// The object a D_MonoSingleton lives on: named "MonoSingleton:" + pTypeName, kept across
// loads, local pose reset.
mf::GameObject* CreateManagerObject(const std::string& pTypeName);
}  // namespace singleton_detail

template <class T>
class D_MonoSingleton : public mf::Component {
 public:
  static T* Instance() {
    if (!sInstance) {
      mf::GameObject* go = singleton_detail::CreateManagerObject(mf::ShortTypeName<T>());
      // Initialize runs inside AddComponent, before the reference is stored: an override
      // must not read its own Instance.
      T* created = go->AddComponent<T>();
      sInstance = created;
    }
    return sInstance.Get();
  }
  // True when an instance exists now (reading Instance would not create one).
  static bool Exists() { return static_cast<bool>(sInstance); }

  virtual void Initialize() {}
  virtual void Dispose() {}

 protected:
  void OnCreate() final { Initialize(); }
  void OnDestroyed() final {
    if (sInstance.Get() == this) sInstance.Reset();
    Dispose();
  }

 private:
  static inline mf::Ref<T> sInstance;
};

namespace singleton_detail {
template <class T, bool Keep>
class SceneSingleton : public mf::Component {
 public:
  static T* Instance() { return sInstance.Get(); }
  virtual void Initialize() {}

 protected:
  void OnCreate() final {
    if (sInstance && sInstance.Get() != this) {
      mf::GameObject::Destroy(&GetGameObject());
      return;
    }
    sInstance = static_cast<T*>(this);
    if constexpr (Keep) mf::GameObject::KeepAcrossLoads(&GetGameObject());
    Initialize();
  }
  void OnDestroyed() final {
    // A discarded duplicate leaves the registered instance alone.
    if (sInstance.Get() == this) sInstance.Reset();
  }

 private:
  static inline mf::Ref<T> sInstance;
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
    if (!sInstance) sInstance = std::make_unique<T>();
    return sInstance.get();
  }
  // Drops the instance; the next Instance makes a new one (a fresh run in tests and tools).
  static void ResetInstance() { sInstance.reset(); }

 private:
  static inline std::unique_ptr<T> sInstance;
};
