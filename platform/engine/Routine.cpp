#include "platform/engine/Routine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace mf {

namespace {
// The frame clock reaches a wait's end within rounding (60 frames of 1/60 s make 1 s).
constexpr double kEpsilon = 1e-7;

double NotNegative(double pSeconds) { return pSeconds > 0 ? pSeconds : 0.0; }  // NaN too
}  // namespace

// --- the coroutine ---

void Routine::promise_type::unhandled_exception() noexcept { std::terminate(); }

void Routine::promise_type::BeginWait(RoutineWait pWait) {
  wait = std::move(pWait);
  switch (wait.kind) {
    case RoutineWait::Kind::GameTime: wait.until = time->time + NotNegative(wait.seconds); break;
    case RoutineWait::Kind::RealTime:
      wait.until = time->unscaledTime + NotNegative(wait.seconds);
      break;
    case RoutineWait::Kind::Frame:
      wait.untilFrame = time->frameCount + std::max<int64_t>(0, wait.frames);
      break;
    case RoutineWait::Kind::Nothing:
    case RoutineWait::Kind::Condition: break;
  }
}

Routine::Routine(Routine&& pOther) noexcept : mHandle(std::exchange(pOther.mHandle, {})) {}

Routine& Routine::operator=(Routine&& pOther) noexcept {
  if (this != &pOther) {
    if (mHandle) mHandle.destroy();
    mHandle = std::exchange(pOther.mHandle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (mHandle) mHandle.destroy();
}

RoutineAwaiter WaitForSeconds(float pSeconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::GameTime;
  w.seconds = pSeconds;
  return RoutineAwaiter(std::move(w));
}

RoutineAwaiter WaitForSecondsRealtime(float pSeconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealTime;
  w.seconds = pSeconds;
  return RoutineAwaiter(std::move(w));
}

RoutineAwaiter NextFrame() { return WaitForFrames(1); }

RoutineAwaiter WaitForFrames(int pFrames) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Frame;
  w.frames = pFrames;
  return RoutineAwaiter(std::move(w));
}

RoutineAwaiter WaitUntil(std::function<bool()> pCondition) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Condition;
  w.condition = std::move(pCondition);
  return RoutineAwaiter(std::move(w));
}

// --- handles and the static face ---

bool RoutineHandle::IsRunning() const {
  auto e = mEntry.lock();
  return e && !e->finished && !e->stopRequested;
}

RoutineHandle Routines::Start(Component& pOwner, Routine pRoutine) {
  Routine::Handle h = std::exchange(pRoutine.mHandle, {});
  if (!h) return {};
  GameObject& object = pOwner.GetGameObject();
  if (!pOwner.IsAlive() || object.IsDestroyStarted() || !object.ActiveInHierarchy()) {
    Log::Warning("routine not started: its owner, " + pOwner.TypeName() + " on \"" + object.Name() +
                 "\", is " +
                 (object.ActiveInHierarchy() ? "being destroyed" : "on an inactive object"));
    h.destroy();
    return {};
  }
  Engine& engine = pOwner.GetEngine();
  RoutineScheduler& s = engine.Get<RoutineScheduler>();
  h.promise().time = &engine.GetTime();
  auto e = std::make_shared<routine_detail::Entry>();
  e->handle = h;
  e->owner = &pOwner;
  e->scheduler = &s;
  e->counted = true;
  s.mEntries.push_back(e);
  s.mOwners[&pOwner] += 1;
  s.Resume(*e);
  return RoutineHandle(e);
}

void Routines::Stop(const RoutineHandle& pHandle) {
  if (auto e = pHandle.mEntry.lock()) e->scheduler->Stop(*e);
}

void Routines::StopAll(Component& pOwner) {
  if (auto* s = pOwner.GetEngine().Find<RoutineScheduler>()) s->StopAllOf(&pOwner);
}

int Routines::CountOf(const Component& pOwner) {
  auto* s = pOwner.GetEngine().Find<RoutineScheduler>();
  return s ? s->CountOf(&pOwner) : 0;
}

// --- the scheduler ---

RoutineScheduler::~RoutineScheduler() {
  // The world is gone by now and took every owner's routines with it; whatever is left (none
  // should be) goes without running. A coroutine's locals may still ask for a stop on the way.
  for (size_t i = 0; i < mEntries.size(); ++i) Finish(*mEntries[i]);
}

bool RoutineScheduler::Ready(routine_detail::Entry& pEntry, const TimeState& pTime) {
  RoutineWait& w = pEntry.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::Nothing: return true;
    case RoutineWait::Kind::GameTime: return pTime.time + kEpsilon >= w.until;
    case RoutineWait::Kind::RealTime: return pTime.unscaledTime + kEpsilon >= w.until;
    case RoutineWait::Kind::Frame: return pTime.frameCount >= w.untilFrame;
    case RoutineWait::Kind::Condition: {
      if (!w.condition) return true;
      // The condition lives in the coroutine: a stop it asks for waits until it has answered.
      pEntry.running = true;
      const bool ready = w.condition();
      pEntry.running = false;
      if (pEntry.stopRequested) {
        Finish(pEntry);
        return false;
      }
      return ready;
    }
  }
  return false;
}

void RoutineScheduler::Resume(routine_detail::Entry& pEntry) {
  pEntry.running = true;
  pEntry.handle.resume();
  pEntry.running = false;
  if (pEntry.stopRequested || pEntry.handle.done()) Finish(pEntry);
}

void RoutineScheduler::Stop(routine_detail::Entry& pEntry) {
  if (pEntry.finished) return;
  // A running coroutine cannot be destroyed under itself: it goes at its next wait or end.
  if (pEntry.running) {
    pEntry.stopRequested = true;
    Uncount(pEntry);
  } else {
    Finish(pEntry);
  }
}

void RoutineScheduler::Uncount(routine_detail::Entry& pEntry) {
  if (!pEntry.counted) return;
  pEntry.counted = false;
  if (auto it = mOwners.find(pEntry.owner); it != mOwners.end() && --it->second == 0)
    mOwners.erase(it);
}

void RoutineScheduler::Finish(routine_detail::Entry& pEntry) {
  if (pEntry.finished) return;
  pEntry.finished = true;
  Uncount(pEntry);
  // Marked first: the locals' destructors may ask for stops of their own.
  std::exchange(pEntry.handle, {}).destroy();
}

void RoutineScheduler::RunPass(const TimeState& pTime) {
  // Routines started during the pass (their first part has run) wait for the next one; one that
  // waits again is behind the walk already. Entries stay put until the walk is done.
  const size_t count = mEntries.size();
  for (size_t i = 0; i < count; ++i) {
    routine_detail::Entry* e = mEntries[i].get();
    if (e->finished || e->running) continue;
    if (Ready(*e, pTime) && !e->finished) Resume(*e);
  }
  std::erase_if(mEntries, [](const auto& e) { return e->finished; });
}

void RoutineScheduler::StopAllOf(const Component* pOwner) {
  if (!mOwners.contains(pOwner)) return;
  for (size_t i = 0; i < mEntries.size(); ++i) {
    routine_detail::Entry& e = *mEntries[i];
    if (e.owner == pOwner) Stop(e);
  }
}

int RoutineScheduler::RunningCount() const {
  int count = 0;
  for (const auto& [owner, running] : mOwners) count += running;
  return count;
}

int RoutineScheduler::CountOf(const Component* pOwner) const {
  auto it = mOwners.find(pOwner);
  return it == mOwners.end() ? 0 : it->second;
}

}  // namespace mf
