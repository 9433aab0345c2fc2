#pragma once
// The configuration-asset base: the asset of type T, loaded from "Config/" + the type name on
// first use. A missing asset leaves the instance empty, and the next access tries again.
#include <memory>

#include "platform/engine/Resources.h"
#include "platform/engine/TypeName.h"

template <class T>
class ConfigBase : public mf::Asset {
 public:
  static T* Instance() {
    if (!mInstance) mInstance = mf::Resources::Load<T>("Config/" + mf::ShortTypeName<T>());
    return mInstance.get();
  }
  // Forgets the loaded asset (tests and tools that swap content).
  static void Unload() { mInstance.reset(); }

 protected:
  static inline std::shared_ptr<T> mInstance;
};
