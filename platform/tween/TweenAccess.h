#pragma once
// How a tween reads and writes what it animates, and whether that is still there. Every
// accessor holds its thing weakly (a Ref, a weak_ptr), so a tween whose target is gone notices
// before it writes and never touches freed memory.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace mf::tween_detail {

// A value of a component, through a getter and a setter that capture nothing.
template <class T, class V>
struct MemberAccess {
  using Value = V;
  Ref<T> target;
  V (*get)(const T&) = nullptr;
  void (*set)(T&, V) = nullptr;

  bool Alive() const { return target.Get() != nullptr; }
  bool Read(V& pOut) const {
    T* p = target.Get();
    if (p == nullptr) return false;
    pOut = get(*p);
    return true;
  }
  bool Write(V pValue) const {
    T* p = target.Get();
    if (p == nullptr) return false;
    set(*p, pValue);
    return true;
  }
};

// A named float of a material, held weakly; with an owner it also ends with the owner.
struct MaterialAccess {
  using Value = float;
  std::weak_ptr<Material> material;
  std::string name;
  Ref<Object> owner;
  bool owned = false;

  bool Alive() const { return !material.expired() && (!owned || owner.Get() != nullptr); }
  bool Read(float& pOut) const {
    std::shared_ptr<Material> m = material.lock();
    if (!m) return false;
    pOut = m->GetFloat(name);
    return true;
  }
  bool Write(float pValue) const {
    std::shared_ptr<Material> m = material.lock();
    if (!m) return false;
    m->SetFloat(name, pValue);
    return true;
  }
};

// A value behind functions of the caller's, which belong to the owner: once the owner is gone
// (or if it never was), they are never called.
template <class V>
struct FunctionAccess {
  using Value = V;
  std::function<V()> get;  // may be empty when the start is given
  std::function<void(V)> set;
  Ref<Object> owner;

  bool Alive() const { return owner.Get() != nullptr; }
  bool Read(V& pOut) const {
    if (!get || !Alive()) return false;
    pOut = get();
    return true;
  }
  bool Write(V pValue) const {
    if (!Alive()) return false;
    set(pValue);
    return true;
  }
};

}  // namespace mf::tween_detail
