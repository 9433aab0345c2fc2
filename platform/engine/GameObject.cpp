#include "platform/engine/GameObject.h"

#include "platform/engine/ObjectPool.h"

#include "platform/engine/Log.h"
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

void GameObject::Destroy(GameObject* pObject, float pSeconds) {
  if (pObject) pObject->mWorld.RequestDestroyAfter(pObject, pSeconds);
}

void GameObject::Destroy(Component* pComponent, float pSeconds) {
  if (pComponent) pComponent->GetGameObject().mWorld.RequestDestroyAfter(pComponent, pSeconds);
}

void GameObject::KeepAcrossLoads(GameObject* pObject) {
  if (!pObject) return;
  // Only whole trees survive a load: keeping a child keeps its root.
  pObject->GetTransform().Root()->GetGameObject().mKeepAcrossLoads = true;
  // The object carries the mark as well as its root; ancestors between them stay unmarked.
  pObject->mKeepAcrossLoads = true;
}

void GameObject::SetActive(bool pActive) {
  if (mActiveSelf == pActive || IsDestroyStarted()) return;
  mActiveSelf = pActive;
  mWorld.UpdateActivation(this);
}

// Bypasses Attach: the transform counts as created without any hook being called.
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
  mWorld.RegisterComponent(c);
  if (mActiveInHierarchy) {
    c->mCreated = true;
    mWorld.NoteCreated(c);
    c->OnCreate();
    // The creation hook may have switched the object or the component off.
    if (c->mEnabled && !c->mEnableSent && !c->mDead && mActiveInHierarchy) {
      c->mEnableSent = true;
      c->OnEnable();
    }
  }
}

void GameObject::RefuseAttach() const {
  Log::Error("engine: refused to add a component to \"" + mName +
             "\": its destruction has already begun");
}

}  // namespace mf
