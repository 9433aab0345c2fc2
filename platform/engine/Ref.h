#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as null as soon as the thing
// it points at has run its destruction hooks (at the end of the frame in which Destroy was asked
// for), so a reference kept across frames can always be tested before use. Never keep raw pointers
// to scene things across frames; keep a Ref.
#include <cstdint>
#include <memory>

namespace mf {

// Shared by an object and every Ref to it. The generation counts the object's lives: a Ref
// remembers the one it was made in and reads as null once it is over, whether the object was
// destroyed (the token then outlives it, held by the Refs alone) or handed back to a pool for
// another use (ObjectPool), which must look to everyone like a destruction. Ending a life
// allocates nothing.
struct LifeToken {
  uint64_t generation = 0;
};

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
  void Expire() {
    ++mLife->generation;
    mLife.reset();
  }
  // Ends the life and starts another in the same memory: every Ref made so far reads as null,
  // Refs made from now on work. For a pooled object that goes back to its pool.
  void Renew() { ++mLife->generation; }

 private:
  std::shared_ptr<LifeToken> mLife;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : mPtr(p) {
    if (p) {
      mLife = static_cast<const Object*>(p)->Life();
      if (mLife) mGeneration = mLife->generation;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}

  T* Get() const { return mLife && mLife->generation == mGeneration ? mPtr : nullptr; }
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
  // Shared, not weak: the token is a few bytes, and keeping it lets Get() read the generation
  // without locking anything.
  std::shared_ptr<const LifeToken> mLife;
  uint64_t mGeneration = 0;
};

}  // namespace mf
