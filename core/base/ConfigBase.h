#pragma once
// The configuration-asset base: the asset of type T, loaded from "Config/" + the type name on
// first use. A missing asset leaves the instance empty, and the next access tries again.
// The loaded asset is held in the current engine's home, so each run loads its own; Instance
// without a running engine is a fatal error naming the type.
#include <memory>

#include "core/base/Singletons.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeName.h"

template <class T>
class ConfigBase : public mf::Asset {
 public:
  static T* Instance() {
    Slot& slot = mf::Engine::CurrentFor<T>("Instance()").template Get<Slot>();
    if (!slot.instance) slot.instance = mf::Resources::Load<T>("Config/" + mf::ShortTypeName<T>());
    return slot.instance.get();
  }
  // Forgets this run's loaded asset, so the next access loads it again (tools and tests that
  // swap content while the engine runs).
  static void Unload() {
    if (Slot* slot = singleton_detail::FindSlot<Slot>()) slot->instance.reset();
  }

 private:
  struct Slot {
    std::shared_ptr<T> instance;
  };
};
