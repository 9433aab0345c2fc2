/*
 * Builds the bare host object to which D_MonoSingleton::Instance then adds its component.
 */
#include "core/base/Singletons.h"

namespace singleton_detail {

mf::GameObject* CreateManagerObject(const std::string& pTypeName) {
  mf::GameObject* go = mf::GameObject::Create("MonoSingleton:" + pTypeName);
  // Done before the component is added, so Initialize already runs on a kept object.
  mf::GameObject::KeepAcrossLoads(go);
  mf::Transform& t = go->GetTransform();
  t.SetLocalPosition(mf::Vec3::Zero());
  t.SetLocalEulerAngles(mf::Vec3::Zero());
  t.SetLocalScale(mf::Vec3::One());
  return go;
}

}  // namespace singleton_detail
