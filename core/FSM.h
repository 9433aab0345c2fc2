#pragma once
// A master's state machine: at most one current state, every state made once and kept.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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

  // The current state's own class name, without namespaces ("SoldierStateRun"); "" when there
  // is none. The battle reads it every physics step for every soldier, so each state's name is
  // worked out once, when the machine makes the state, and kept with it.
  const std::string& CurrentState() const { return mCurrent ? mCurrent->name : kNoStateName; }
  StateType CurrentStateType() const {
    if (!mCurrent) return std::nullopt;
    return mCurrent->type;
  }

  // Lets ChangeState(StateType) make TState on every machine of this master type. Anything
  // that is not a BaseState<T> is refused with an error line; it still has to compile, so that
  // a wrong state type shows up in the log instead of breaking the build of unrelated code.
  template <class TState>
  static bool RegisterState() {
    if constexpr (std::is_base_of_v<BaseState<T>, TState>) {
      std::lock_guard<std::mutex> lock(sFactoriesMutex);
      sFactories.try_emplace(std::type_index(typeid(TState)),
                             [] { return std::make_unique<TState>(); });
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

  // A type this machine cannot make (never registered, see RegisterState) is refused with an
  // error line and changes nothing: no hooks run and the current state stays.
  void ChangeState(StateType pStateType) {
    if (!pStateType) {
      if (mCurrent) mCurrent->state->ExitState(std::nullopt);
      mCurrent = nullptr;
      return;
    }
    Entry* next = FindOrCreate(*pStateType);
    if (!next || next == mCurrent) return;
    if (mCurrent) mCurrent->state->ExitState(pStateType);
    // Read after the exit: a change made from inside it has already moved the machine on.
    next->state->EnterState(CurrentStateType());
    // A change asked for inside EnterState has run to the end by now; this one still wins.
    mCurrent = next;
  }

  void Execute(float pDeltaTime) {
    if (mActive && mCurrent) mCurrent->state->ExecuteState(pDeltaTime);
  }

  // An inactive machine ignores Execute; changes still run their hooks.
  void SetActive(bool pActive) { mActive = pActive; }
  bool IsActive() const { return mActive; }

 private:
  // A state the machine made, with what the machine keeps about it.
  struct Entry {
    std::unique_ptr<BaseState<T>> state;
    std::type_index type;
    std::string name;  // the class name without namespaces, for CurrentState
  };

  Entry* FindOrCreate(std::type_index pType) {
    auto found = mStateDic.find(pType);
    if (found != mStateDic.end()) return &found->second;
    std::function<std::unique_ptr<BaseState<T>>()> factory;
    {
      std::lock_guard<std::mutex> lock(sFactoriesMutex);
      auto found = sFactories.find(pType);
      if (found != sFactories.end()) factory = found->second;
    }
    if (!factory) {
      // A type the machine cannot make: register it (or change to it through
      // ChangeState<TState>) first.
      mf::Log::Error("State Class : " + mf::DemangledName(pType.name()) +
                     " was never registered with " + mf::FullTypeName<FSM<T>>() + "!");
      return nullptr;
    }
    std::unique_ptr<BaseState<T>> created = factory();
    created->SetFSM(this);
    created->SetMaster(mMaster);
    std::string name = mf::StripNamespaces(mf::DemangledName(pType.name()));
    // Map nodes never move, so the entry (and the name CurrentState hands out) stays put.
    return &mStateDic.emplace(pType, Entry{std::move(created), pType, std::move(name)})
                .first->second;
  }

  static inline const std::string kNoStateName;

  // Process-wide on purpose, unlike the game's singletons: a factory only says how to make a
  // state type, the same in every run, and holds nothing of one. The states themselves live in
  // each machine's mStateDic. Engines on several threads (the balance simulator) register and
  // look up at once, so the table is only touched under its lock, and a registration never
  // replaces a factory another thread may be copying.
  static inline std::map<std::type_index, std::function<std::unique_ptr<BaseState<T>>()>>
      sFactories;
  static inline std::mutex sFactoriesMutex;

  std::map<std::type_index, Entry> mStateDic;
  T* mMaster = nullptr;
  Entry* mCurrent = nullptr;  // the current state's entry in mStateDic, null for none
  bool mActive = true;
};
