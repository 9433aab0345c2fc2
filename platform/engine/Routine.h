#pragma once
// Routines: code that runs across frames, written as a coroutine and owned by a component.
//
//   Routine CoinShower::CountUp(int pSteps) {
//     co_await WaitForSeconds(1);         // game time
//     for (int i = 0; i < pSteps; ++i) {
//       Refresh(i);
//       co_await WaitForSeconds(0.02f);
//     }
//   }
//   Routines::Start(*this, CountUp(3));
//
// The first part runs at once, inside Start, up to its first wait; from then on the routine is
// resumed in the routine phase of the frame (after the tweens), routines in the order they were
// started. A wait never ends inside the co_await: it is checked at each routine pass, and a
// routine is checked at most once per pass, so a wait begun during a pass is first checked at
// the next one.
//
// A routine lives as long as its owner: when the owner component is destroyed or its object is
// deactivated, the coroutine is destroyed (its locals with it) and never resumed; disabling the
// component alone neither stops nor pauses it. A routine may therefore use its owner (`this`)
// freely. Do not write a routine as a capturing lambda: the captures belong to the lambda
// object, which is gone once Start returns; pass what it needs as parameters instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Coroutine.h"

namespace mf {

class Component;
class RoutineScheduler;
class TimeState;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { Nothing, GameTime, RealTime, Frame, Condition };
  Kind kind = Kind::Nothing;
  double seconds = 0;      // GameTime, RealTime: how long (made absolute when the wait begins)
  int64_t frames = 0;      // Frame: how many frames on
  double until = 0;        // the absolute time the wait ends
  int64_t untilFrame = 0;  // the frame count at which it ends
  std::function<bool()> condition;
};

// The return type of a routine. It owns its coroutine until Start hands it to the scheduler;
// one that is never started is destroyed without running.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    const TimeState* time = nullptr;  // the owner's engine's time, set by Start

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Suspended at first: Start runs the first part once the routine is in the scheduler.
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Kept at the end so the scheduler sees it is done and frees it itself.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // We use no exceptions; one escaping a routine is a fault.
    void unhandled_exception() noexcept;
    void BeginWait(RoutineWait pWait);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& pOther) noexcept;
  Routine& operator=(Routine&& pOther) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend struct Routines;
  explicit Routine(Handle pHandle) : mHandle(pHandle) {}
  Handle mHandle;
};

// What a routine co_awaits.
class [[nodiscard]] RoutineAwaiter {
 public:
  explicit RoutineAwaiter(RoutineWait pWait) : mWait(std::move(pWait)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle pHandle) { pHandle.promise().BeginWait(std::move(mWait)); }
  void await_resume() const noexcept {}

 private:
  RoutineWait mWait;
};

// Until pSeconds of game time (scaled by the time scale) have passed since the wait began:
// resumed at the first routine pass whose frame time is that far on. 0 or less (or NaN): the
// next pass.
RoutineAwaiter WaitForSeconds(float pSeconds);
// The same in real time, which the time scale does not touch.
RoutineAwaiter WaitForSecondsRealtime(float pSeconds);
// The routine pass of the next frame.
RoutineAwaiter NextFrame();
// The routine pass pFrames frames on (0: the next pass, which may be this frame's).
RoutineAwaiter WaitForFrames(int pFrames);
// The first routine pass at which pCondition answers true (asked once per pass).
RoutineAwaiter WaitUntil(std::function<bool()> pCondition);

namespace routine_detail {
struct Entry;
}

// Names a started routine. It reads as not running once the routine has finished or been
// stopped, and after its engine is gone.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;

 private:
  friend struct Routines;
  explicit RoutineHandle(std::weak_ptr<routine_detail::Entry> pEntry) : mEntry(std::move(pEntry)) {}
  std::weak_ptr<routine_detail::Entry> mEntry;
};

struct Routines {
  // Runs the routine's first part at once and keeps it running on pOwner's engine. Refused
  // (a handle that is not running, a warning, the routine destroyed unrun) when pOwner's
  // object is inactive or its destruction has begun.
  static RoutineHandle Start(Component& pOwner, Routine pRoutine);
  // Stops a routine: it is never resumed again and its coroutine is destroyed (at once, or,
  // when it is the one running, as soon as it reaches its next wait or its end). Nothing
  // happens for a routine that is not running.
  static void Stop(const RoutineHandle& pHandle);
  // Stops every routine pOwner owns.
  static void StopAll(Component& pOwner);
  // How many routines pOwner owns that are still running.
  static int CountOf(const Component& pOwner);
};

namespace routine_detail {
struct Entry {
  Routine::Handle handle;
  Component* owner = nullptr;  // the world stops every routine of a component before freeing it
  RoutineScheduler* scheduler = nullptr;
  bool running = false;  // on the stack: resumed, or its wait condition is being asked
  bool stopRequested = false;
  bool finished = false;  // its coroutine is destroyed
  bool counted = false;   // in its owner's count (until stopped or finished)
};
}  // namespace routine_detail

// The engine's routines (in its home), in the order they were started.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The routine pass of one frame: every routine started before it whose wait is over is
  // resumed, once, in start order.
  void RunPass(const TimeState& pTime);
  // Stops every routine of pOwner. The world calls it when pOwner is destroyed (after its
  // destruction hooks) and when its object is deactivated (before the disable hooks).
  void StopAllOf(const Component* pOwner);
  int CountOf(const Component* pOwner) const;
  // The routines of every owner that are still running (not stopped, not finished).
  int RunningCount() const;

 private:
  friend struct Routines;
  bool Ready(routine_detail::Entry& pEntry, const TimeState& pTime);
  void Resume(routine_detail::Entry& pEntry);
  void Stop(routine_detail::Entry& pEntry);
  void Finish(routine_detail::Entry& pEntry);
  void Uncount(routine_detail::Entry& pEntry);

  std::vector<std::shared_ptr<routine_detail::Entry>> mEntries;
  std::unordered_map<const Component*, int> mOwners;  // running (not stopped) routines per owner
};

}  // namespace mf
