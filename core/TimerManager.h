#pragma once
// The one place where delayed and repeated actions live. Every frame it advances its timers in
// creation order, on game time unless a timer asked for real time. It is kept across scene
// loads; loading a level calls ClearAll to drop everything at once.
#include <memory>
#include <vector>

#include "core/TimerUnit.h"
#include "core/base/Singletons.h"
#include "platform/engine/Bind.h"

class TimerManager : public D_MonoSingleton<TimerManager> {
 public:
  // A new idle timer; it stays in the list until destroyed.
  std::shared_ptr<TimerUnit> CreateTimerUnit();
  // A timer that destroys itself after its last period. With pSeconds <= 0 the first period
  // ends inside this call.
  std::shared_ptr<TimerUnit> Schedule(Action pDelDone, float pSeconds, int pCount = 1,
                                      bool pIgnoreTimeScale = false);

  // The owned forms, for every callback that works on a scene object or component: pOwner is
  // that object (or component). Once it is destroyed the timer never calls back: it drops its
  // callback and stops, and it leaves the list when it was auto-destroying or when nobody but
  // the manager holds it any more. An owner that is already gone (or null) counts as gone.
  // The ownerless forms above are for callbacks that capture nothing of a scene.
  std::shared_ptr<TimerUnit> CreateTimerUnit(mf::Ref<mf::Object> pOwner);
  std::shared_ptr<TimerUnit> Schedule(mf::Ref<mf::Object> pOwner, Action pDelDone, float pSeconds,
                                      int pCount = 1, bool pIgnoreTimeScale = false);
  // A bound call (mf::Bind) brings its owner: the timer belongs to it as above.
  //   TimerManager::Instance()->Schedule(mf::Bind(this, &BlockManager::ShowNewCard), 0.5f);
  template <class TCall>
  requires mf::kIsBoundCall<TCall> std::shared_ptr<TimerUnit> Schedule(
      TCall&& pCall, float pSeconds, int pCount = 1, bool pIgnoreTimeScale = false) {
    mf::Ref<mf::Object> owner = pCall.Owner();
    return Schedule(std::move(owner), Action(std::forward<TCall>(pCall)), pSeconds, pCount,
                    pIgnoreTimeScale);
  }
  void DestroyTimerUnit(const std::shared_ptr<TimerUnit>& pUnit);
  // Stops and marks every timer; the next pass removes them and none of them fires again.
  void ClearAll();

  // Timers in the list when the last pass began (for debug overlays).
  int TimerCount() const { return _TimerCount; }
  // Timers that may still call back now: not destroyed, and their owner (if any) not gone.
  int LiveTimerCount() const;

  void Dispose() override;

 protected:
  void OnUpdate() override;
  uint32_t HookMask() const override { return kHookUpdate | kHookEvents; }

 private:
  void UpdateTimers(float pDeltaTime, float pUnscaledDeltaTime);

  int _TimerCount = 0;
  std::vector<std::shared_ptr<TimerUnit>> mTimerList;
  std::vector<std::shared_ptr<TimerUnit>> mDestroyList;
};
