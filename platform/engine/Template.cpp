/*
 * Both entry points build through one helper that attaches the source prefab to the new object.
 * Cloning therefore runs the prefab again, and edits made to the original's components or children
 * do not reach the copy.
 */
#include "platform/engine/Template.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace mf {

namespace {
GameObject* Build(const std::shared_ptr<const Prefab>& pPrefab, Transform* pParent) {
  GameObject* go = pPrefab ? pPrefab->Instantiate(pParent) : nullptr;
  if (!go) return nullptr;
  go->AddComponent<TemplateSource>()->prefab = pPrefab;
  return go;
}
}  // namespace

GameObject* CreateTemplate(const std::shared_ptr<const Prefab>& pPrefab, Transform* pParent) {
  GameObject* go = Build(pPrefab, pParent);
  if (go) go->SetActive(false);
  return go;
}

GameObject* Instantiate(const GameObject* pOriginal, Transform* pParent) {
  const TemplateSource* source = pOriginal ? pOriginal->GetComponent<TemplateSource>() : nullptr;
  if (!source || !source->prefab) {
    Log::Error(std::string("Instantiate: ") +
               (pOriginal ? "\"" + pOriginal->Name() + "\" is not a template" : "no original"));
    return nullptr;
  }
  GameObject* go = Build(source->prefab, pParent);
  if (!go) return nullptr;
  go->SetName(pOriginal->Name());
  // Own flag, not the hierarchy's: a template still as CreateTemplate left it gives an inactive
  // clone, which the caller has to activate.
  go->SetActive(pOriginal->ActiveSelf());
  return go;
}

}  // namespace mf
