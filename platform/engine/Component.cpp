/*
 * Works out whether a component is active or live from its own flags and its object's state, and
 * turns changes of the enabled flag into paired hooks. Nearly all of it needs the component to be
 * attached to an object already.
 */
#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

namespace mf {

Transform& Component::GetTransform() const { return mGameObject->GetTransform(); }

Engine& Component::GetEngine() const { return mGameObject->GetWorld().GetEngine(); }

void Component::SetEnabled(bool pEnabled) {
  if (mEnabled == pEnabled) return;
  mEnabled = pEnabled;
  // The flag is stored by now, so an inactive or not yet created component keeps the change
  // without a hook.
  if (!mCreated || mDead || !mGameObject->ActiveInHierarchy()) return;
  if (pEnabled && !mEnableSent) {
    // Set before the hook, so a SetEnabled(false) made inside OnEnable finds the pair open and
    // sends OnDisable.
    mEnableSent = true;
    OnEnable();
  } else if (!pEnabled && mEnableSent) {
    mEnableSent = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return mEnabled && !mDead && mGameObject->ActiveInHierarchy();
}

bool Component::IsLive() const {
  return !mDead && mCreated && mEnabled && !IsDestroyPending() && mGameObject->ActiveInHierarchy();
}

bool Component::IsDestroyPending() const {
  return mDestroyPending || mGameObject->IsDestroyPending();
}

std::string Component::TypeName() const { return StripNamespaces(DemangledName(typeid(*this))); }

}  // namespace mf
