#pragma once
// mf::Bind: a member function bound to its owner's handle, the one way to hand a scene thing's
// method to anything that calls back later (a timer, a tween, a routine, a listener, a Del…
// field). The call holds the owner by Ref and does nothing once the owner is gone:
//
//   TimerManager::Instance()->Schedule(mf::Bind(this, &BlockManager::ShowNewCard), 0.5f);
//   dialog->Init(title, text, mf::Bind(this, &BlockManager::AnswerSell, true));
//   main->DelFocus = mf::Bind(this, &GameLogic::OnMainFocus);  // called with (bool)
//
// Values given after the method come first in the call, before the caller's own arguments. A
// method's result is dropped. APIs that keep a callback for an owner (mf::Event, the timers)
// recognise a bound call (IsBoundCall) and take its owner as theirs, so the call is dropped
// from their lists too, not only silenced.
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/Ref.h"

namespace mf {

template <class TOwner, class TMethod, class... TBound>
class BoundCall {
 public:
  BoundCall(const Ref<TOwner>& pOwner, TMethod pMethod, TBound... pBound)
      : mOwner(pOwner), mMethod(pMethod), mBound(std::move(pBound)...) {}

  // The owner as an object handle: null once it is gone (or if it never was).
  Ref<Object> Owner() const { return Ref<Object>(mOwner); }
  bool IsOwnerAlive() const { return static_cast<bool>(mOwner); }

  template <class... TArgs>
  void operator()(TArgs&&... pArgs) const {
    TOwner* owner = mOwner.Get();
    if (!owner) return;
    std::apply(
        [&](const TBound&... pBound) {
          std::invoke(mMethod, owner, pBound..., std::forward<TArgs>(pArgs)...);
        },
        mBound);
  }

 private:
  Ref<TOwner> mOwner;
  TMethod mMethod;
  std::tuple<TBound...> mBound;
};

template <class T>
struct IsBoundCall : std::false_type {};
template <class TOwner, class TMethod, class... TBound>
struct IsBoundCall<BoundCall<TOwner, TMethod, TBound...>> : std::true_type {};
template <class T>
inline constexpr bool kIsBoundCall = IsBoundCall<std::remove_cvref_t<T>>::value;

// pOwner: the object or component whose method is called (this, usually). pMethod: a member
// function of it. pBound: values put in front of the caller's arguments.
template <class TOwner, class TMethod, class... TBound>
requires std::is_member_function_pointer_v<TMethod> && std::is_base_of_v<Object, TOwner> &&
    (!std::is_const_v<TOwner>)BoundCall<TOwner, TMethod, std::decay_t<TBound>...> Bind(
        TOwner* pOwner, TMethod pMethod, TBound&&... pBound) {
  return {Ref<TOwner>(pOwner), pMethod, std::forward<TBound>(pBound)...};
}
template <class TOwner, class TMethod, class... TBound>
requires std::is_member_function_pointer_v<TMethod> && std::is_base_of_v<Object, TOwner> &&
    (!std::is_const_v<TOwner>)BoundCall<TOwner, TMethod, std::decay_t<TBound>...> Bind(
        const Ref<TOwner>& pOwner, TMethod pMethod, TBound&&... pBound) {
  return {pOwner, pMethod, std::forward<TBound>(pBound)...};
}

}  // namespace mf
