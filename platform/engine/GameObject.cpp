#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace mf {

GameObject::GameObject(World& pWorld, std::string pName)
    : mWorld(pWorld), mName(std::move(pName)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& pName, Transform* pParent) {
  return World::Current().CreateObject(pName, pParent, true, std::make_unique<Transform>());
}

GameObject* GameObject::CreateInactive(const std::string& pName, Transform* pParent) {
  return World::Current().CreateObject(pName, pParent, false, std::make_unique<Transform>());
}

void GameObject::Destroy(GameObject* pObject) {
  if (pObject) pObject->mWorld.RequestDestroy(pObject);
}

void GameObject::Destroy(Component* pComponent) {
  if (pComponent) pComponent->GetGameObject().mWorld.RequestDestroy(pComponent);
}

void GameObject::KeepAcrossLoads(GameObject* pObject) {
  if (!pObject) return;
  // Only whole trees survive a load: keeping a child keeps its root.
  pObject->GetTransform().Root()->GetGameObject().mKeepAcrossLoads = true;
  pObject->mKeepAcrossLoads = true;
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = mTransform; t; t = t->GetParent())
    if (!t->GetGameObject().mActiveSelf) return false;
  return true;
}

void GameObject::SetActive(bool pActive) {
  if (mActiveSelf == pActive || mDead) return;
  bool was = ActiveInHierarchy();
  mActiveSelf = pActive;
  bool now = ActiveInHierarchy();
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool pNowActive) {
  if (mDead) return;
  if (pNowActive) {
    // Components added by a hook during the walk get their own hooks from Attach.
    size_t count = mComponents.size();
    for (size_t i = 0; i < count && i < mComponents.size(); ++i) {
      Component* c = mComponents[i].get();
      if (c->mDead || !ActiveInHierarchy()) continue;
      if (!c->mCreated) {
        c->mCreated = true;
        c->OnCreate();
      }
      if (c->mEnabled && !c->mEnableSent && ActiveInHierarchy() && !c->mDead) {
        c->mEnableSent = true;
        c->OnEnable();
      }
    }
  } else {
    for (size_t i = 0; i < mComponents.size(); ++i) {
      Component* c = mComponents[i].get();
      if (c->mEnableSent) {
        c->mEnableSent = false;
        c->OnDisable();
      }
    }
  }
  // Children whose own flag is off stay as they were.
  std::vector<Transform*> children = mTransform->Children();
  for (Transform* child : children) {
    GameObject& o = child->GetGameObject();
    if (o.mActiveSelf && child->GetParent() == mTransform && o.ActiveInHierarchy() == pNowActive)
      o.PropagateActivation(pNowActive);
  }
}

void GameObject::InstallTransform(std::unique_ptr<Transform> pTransform) {
  mTransform = pTransform.get();
  pTransform->mGameObject = this;
  pTransform->mCreated = true;
  mComponents.push_back(std::move(pTransform));
}

void GameObject::Attach(std::unique_ptr<Component> pComponent) {
  Component* c = pComponent.get();
  c->mGameObject = this;
  mComponents.push_back(std::move(pComponent));
  if (c->WantsFrameHooks()) mWorld.RegisterComponent(c);
  if (ActiveInHierarchy() && !mDead) {
    c->mCreated = true;
    c->OnCreate();
    if (c->mEnabled && !c->mEnableSent && !c->mDead && ActiveInHierarchy()) {
      c->mEnableSent = true;
      c->OnEnable();
    }
  }
}

}  // namespace mf
