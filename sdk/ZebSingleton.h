#pragma once
// The SDK layer's component singleton: the cached instance, else an existing T in the scene,
// else a new object named after T's full type name with a T added. It survives scene loads.
// OnInstanceCreate runs when the component wakes.
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeName.h"

template <class T>
class ZebSingleton : public mf::Component {
 public:
  static T* Instance() {
    if (sInstance) return sInstance.Get();
    for (mf::GameObject* root : mf::World::Current().Roots())
      if (T* found = root->GetComponentInChildren<T>(true)) {
        sInstance = found;
        return found;
      }
    mf::GameObject* go = mf::GameObject::Create(mf::FullTypeName<T>());
    mf::GameObject::KeepAcrossLoads(go);
    sInstance = go->AddComponent<T>();
    return sInstance.Get();
  }

 protected:
  virtual void OnInstanceCreate() {}
  void OnCreate() final {
    if (!sInstance) sInstance = static_cast<T*>(this);
    mf::GameObject::KeepAcrossLoads(&GetGameObject());
    OnInstanceCreate();
  }
  void OnDestroyed() override {
    if (sInstance.Get() == this) sInstance.Reset();
  }

 private:
  static inline mf::Ref<T> sInstance;
};
