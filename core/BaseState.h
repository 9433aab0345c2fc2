#pragma once
// One state of a master's state machine. A machine makes each state type once, on the first
// change to it, and keeps it: a state's own fields carry over from one visit to the next.
#include <optional>
#include <typeindex>
#include <typeinfo>

// Which state: the state class's type, or empty for "no state".
using StateType = std::optional<std::type_index>;

template <class TState>
StateType StateTypeOf() {
  return std::type_index(typeid(TState));
}

template <class T>
class FSM;

template <class T>
class BaseState {
 public:
  BaseState() = default;
  BaseState(const BaseState&) = delete;
  BaseState& operator=(const BaseState&) = delete;

  // pLastState is empty when the machine had no state before this one.
  virtual void EnterState(StateType /*pLastState*/) {}
  // pNextState is empty when the machine is being left without a state.
  virtual void ExitState(StateType /*pNextState*/) {}
  virtual void ExecuteState(float /*pDeltaTime*/) {}
  virtual ~BaseState() = default;

  void SetFSM(FSM<T>* pFSM) { mFSM = pFSM; }
  void SetMaster(T* pMaster) { mMaster = pMaster; }

  void ChangeState(StateType pType) {
    if (mFSM) mFSM->ChangeState(pType);
  }
  template <class TState>
  void ChangeState() {
    if (mFSM) mFSM->template ChangeState<TState>();
  }

 protected:
  T* mMaster = nullptr;
  FSM<T>* mFSM = nullptr;
};

// States call into their machine; whoever includes one of the two gets both.
#include "core/FSM.h"
