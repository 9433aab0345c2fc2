#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeName.h"

namespace mf {

Transform& Component::GetTransform() const { return mGameObject->GetTransform(); }

void Component::SetEnabled(bool pEnabled) {
  if (mEnabled == pEnabled) return;
  mEnabled = pEnabled;
  if (!mCreated || mDead || !mGameObject->ActiveInHierarchy()) return;
  if (pEnabled && !mEnableSent) {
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

bool Component::IsDestroyPending() const {
  return mDestroyPending || mGameObject->IsDestroyPending();
}

std::string Component::TypeName() const { return StripNamespaces(DemangledName(typeid(*this))); }

}  // namespace mf
