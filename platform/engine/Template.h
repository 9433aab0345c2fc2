#pragma once
// Scene objects that stand for templates. A template placed in a scene (a flying coin, a health
// bar, an effect) is an inactive object built by a prefab; it carries a TemplateSource naming
// that prefab, so cloning it builds a fresh, independent copy, exactly as instantiating the
// prefab does.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"

namespace mf {

class GameObject;
class Transform;

class TemplateSource : public Component {
 public:
  std::shared_ptr<const Prefab> prefab;

 protected:
  uint32_t HookMask() const override { return 0; }
};

// Builds pPrefab under pParent, as an inactive object that remembers its prefab: a template to
// place in a scene. Null when the prefab builds nothing.
GameObject* CreateTemplate(const std::shared_ptr<const Prefab>& pPrefab, Transform* pParent);

// A copy of a template object under pParent (local pose kept from the prefab), named as the
// original and active or not as the original itself is. Null, with an error line, when the
// original is gone or was not made by CreateTemplate.
GameObject* Instantiate(const GameObject* pOriginal, Transform* pParent);

}  // namespace mf
