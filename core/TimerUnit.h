#pragma once
// One countdown on the central timer service. TimerManager makes these and advances them once
// per frame; owners keep the shared pointer to pause, restart or drop their timer later.
#include <memory>

#include "core/TimerCountdown.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Ref.h"

class TimerManager;

class TimerUnit : public TimerCountdown, public std::enable_shared_from_this<TimerUnit> {
 public:
  // False once destroyed; the manager drops it from its list at the next pass.
  bool IsAvailable() const { return !mDestroyed; }

  // A period of pSeconds ends pCount times (once when pCount is below 2). A length of zero or
  // less ends the first period right here, inside the call. The destroyed mark stays as it is.
  // A timer that has an owner keeps it through this form.
  void StartTimer(Action pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale,
                  bool pAutoDestroy);
  // The same, and from now on the timer belongs to pOwner (see TimerManager::Schedule).
  void StartTimer(mf::Ref<mf::Object> pOwner, Action pDelDone, float pSeconds, int pCount,
                  bool pIgnoreTimeScale, bool pAutoDestroy);
  // A bound call (mf::Bind) brings its owner: the same as the owned form.
  template <class TCall>
  requires mf::kIsBoundCall<TCall>
  void StartTimer(TCall&& pCall, float pSeconds, int pCount, bool pIgnoreTimeScale,
                  bool pAutoDestroy) {
    mf::Ref<mf::Object> owner = pCall.Owner();
    StartTimer(std::move(owner), Action(std::forward<TCall>(pCall)), pSeconds, pCount,
               pIgnoreTimeScale, pAutoDestroy);
  }
  void Update(float pDeltaTime, float pUnscaledDeltaTime) {
    Advance(pDeltaTime, pUnscaledDeltaTime);
  }
  void ReUse();
  void Destroy();
  void Done() override;

  // True when the timer was given an owner and that owner has been destroyed (or was already
  // gone when it was given): such a timer never calls back again.
  bool IsOwnerGone() const { return mHasOwner && !mOwner; }

 protected:
  void OnLastPeriod() override;

 private:
  friend class TimerManager;
  TimerUnit() = default;
  void SetOwner(mf::Ref<mf::Object> pOwner);
  // The callback of a gone owner would work on freed memory: drop it and stop, and go away
  // when auto-destroying or when pUnheld (nobody but the manager holds the timer).
  void LetGoOfOwner(bool pUnheld);

  bool mDestroyed = false;
  bool mAutoDestroy = false;
  // What the callback works on; only a timer with mHasOwner checks it.
  mf::Ref<mf::Object> mOwner;
  bool mHasOwner = false;
};
