#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as null as soon as the thing
// it points at has run its destruction hooks (at the end of the frame in which Destroy was asked
// for), so a reference kept across frames can always be tested before use. Never keep raw pointers
// to scene things across frames; keep a Ref.
#include <memory>

namespace mf {

// Shared by an object and every Ref to it; it dies with the object.
struct LifeToken {};

class Object {
 public:
  Object() : mLife(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::shared_ptr<LifeToken>& Life() const { return mLife; }
  // False once the thing's destruction hooks have run; every Ref to it reads as null from then
  // on, although its memory lives until the end of the frame.
  bool IsAlive() const { return mLife != nullptr; }

 protected:
  // Ends the life: every Ref to this reads as null from now on. The world calls it as soon as
  // the destruction hooks are done.
  void Expire() { mLife.reset(); }

 private:
  std::shared_ptr<LifeToken> mLife;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : mPtr(p) {
    if (p) mLife = static_cast<const Object*>(p)->Life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}

  T* Get() const { return mLife.expired() ? nullptr : mPtr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() {
    mPtr = nullptr;
    mLife.reset();
  }

 private:
  T* mPtr = nullptr;
  std::weak_ptr<LifeToken> mLife;
};

}  // namespace mf
