#pragma once
// A master's state machine: at most one current state, every state made once and kept.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/BaseState.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"

template <class T>
class FSM {
 public:
  explicit FSM(T* pMaster) : mMaster(pMaster) {}
  FSM(const FSM&) = delete;
  FSM& operator=(const FSM&) = delete;

  // The full type name of the current state; "" when there is none.
  std::string CurrentState() const {
    return mCurrentState ? mf::DemangledName(typeid(*mCurrentState)) : std::string();
  }
  StateType CurrentStateType() const {
    if (!mCurrentState) return std::nullopt;
    return std::type_index(typeid(*mCurrentState));
  }

  // Lets ChangeState(StateType) make TState on every machine of this master type. Anything
  // that is not a BaseState<T> is refused with an error line; it still has to compile, so that
  // a wrong state type shows up in the log instead of breaking the build of unrelated code.
  template <class TState>
  static bool RegisterState() {
    if constexpr (std::is_base_of_v<BaseState<T>, TState>) {
      sFactories[std::type_index(typeid(TState))] = [] { return std::make_unique<TState>(); };
      return true;
    } else {
      mf::Log::Error("State Class : " + mf::FullTypeName<TState>() + " is not a " +
                     mf::FullTypeName<BaseState<T>>() + "!");
      return false;
    }
  }

  template <class TState>
  void ChangeState() {
    if (RegisterState<TState>()) ChangeState(StateTypeOf<TState>());
  }

  void ChangeState(StateType pStateType) {
    if (!pStateType) {
      if (mCurrentState) mCurrentState->ExitState(std::nullopt);
      mCurrentState = nullptr;
      return;
    }
    BaseState<T>* next = FindOrCreate(*pStateType);
    if (!next || next == mCurrentState) return;
    if (mCurrentState) mCurrentState->ExitState(pStateType);
    // Read after the exit: a change made from inside it has already moved the machine on.
    next->EnterState(CurrentStateType());
    // A change asked for inside EnterState has run to the end by now; this one still wins.
    mCurrentState = next;
  }

  void Execute(float pDeltaTime) {
    if (mActive && mCurrentState) mCurrentState->ExecuteState(pDeltaTime);
  }

  // An inactive machine ignores Execute; changes still run their hooks.
  void SetActive(bool pActive) { mActive = pActive; }
  bool IsActive() const { return mActive; }

 private:
  BaseState<T>* FindOrCreate(std::type_index pType) {
    auto found = mStateDic.find(pType);
    if (found != mStateDic.end()) return found->second.get();
    auto factory = sFactories.find(pType);
    if (factory == sFactories.end()) {
      // A type the machine cannot make: register it (or change to it through
      // ChangeState<TState>) first.
      mf::Log::Error("State Class : " + mf::DemangledName(pType.name()) +
                     " was never registered with " + mf::FullTypeName<FSM<T>>() + "!");
      return nullptr;
    }
    std::unique_ptr<BaseState<T>> created = factory->second();
    created->SetFSM(this);
    created->SetMaster(mMaster);
    BaseState<T>* raw = created.get();
    mStateDic.emplace(pType, std::move(created));
    return raw;
  }

  // Process-wide on purpose, unlike the game's singletons: a factory only says how to make a
  // state type, the same in every run, and holds nothing of one. The states themselves live in
  // each machine's mStateDic.
  static inline std::map<std::type_index, std::function<std::unique_ptr<BaseState<T>>()>>
      sFactories;

  std::map<std::type_index, std::unique_ptr<BaseState<T>>> mStateDic;
  T* mMaster = nullptr;
  BaseState<T>* mCurrentState = nullptr;
  bool mActive = true;
};
