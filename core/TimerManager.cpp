#include "core/TimerManager.h"

#include <utility>

#include "platform/engine/Time.h"

std::shared_ptr<TimerUnit> TimerManager::CreateTimerUnit() {
  std::shared_ptr<TimerUnit> unit(new TimerUnit());
  mTimerList.push_back(unit);
  return unit;
}

std::shared_ptr<TimerUnit> TimerManager::Schedule(Action pDelDone, float pSeconds, int pCount,
                                                  bool pIgnoreTimeScale) {
  std::shared_ptr<TimerUnit> unit = CreateTimerUnit();
  unit->StartTimer(std::move(pDelDone), pSeconds, pCount, pIgnoreTimeScale, true);
  return unit;
}

std::shared_ptr<TimerUnit> TimerManager::CreateTimerUnit(mf::Ref<mf::Object> pOwner) {
  std::shared_ptr<TimerUnit> unit = CreateTimerUnit();
  unit->SetOwner(std::move(pOwner));
  return unit;
}

std::shared_ptr<TimerUnit> TimerManager::Schedule(mf::Ref<mf::Object> pOwner, Action pDelDone,
                                                  float pSeconds, int pCount,
                                                  bool pIgnoreTimeScale) {
  std::shared_ptr<TimerUnit> unit = CreateTimerUnit(std::move(pOwner));
  unit->StartTimer(std::move(pDelDone), pSeconds, pCount, pIgnoreTimeScale, true);
  return unit;
}

int TimerManager::LiveTimerCount() const {
  int count = 0;
  for (const auto& unit : mTimerList) count += unit->IsAvailable() && !unit->IsOwnerGone() ? 1 : 0;
  return count;
}

void TimerManager::DestroyTimerUnit(const std::shared_ptr<TimerUnit>& pUnit) {
  if (pUnit) pUnit->Destroy();
}

void TimerManager::ClearAll() {
  for (const auto& unit : mTimerList) unit->Destroy();
}

void TimerManager::Dispose() {
  // Callbacks often capture game objects; let them go with the manager, not whenever the
  // last owner of a timer happens to.
  mTimerList.clear();
  mDestroyList.clear();
}

void TimerManager::OnUpdate() { UpdateTimers(mf::Time::Delta(), mf::Time::UnscaledDelta()); }

void TimerManager::UpdateTimers(float pDeltaTime, float pUnscaledDeltaTime) {
  _TimerCount = static_cast<int>(mTimerList.size());
  // By index and re-reading the size: callbacks add timers, and those still get this frame's
  // time. Nothing leaves the list until the walk is over.
  for (size_t i = 0; i < mTimerList.size(); ++i) {
    // The list holds every timer for the whole walk (it only grows), so a plain pointer is safe
    // even when a callback's push_back moves the vector.
    TimerUnit* unit = mTimerList[i].get();
    // Its callback would touch a destroyed object. Held by no one but this list, nobody can
    // start it again either, so it goes now rather than at the next level load.
    if (unit->IsOwnerGone()) unit->LetGoOfOwner(mTimerList[i].use_count() == 1);
    if (!unit->IsAvailable())
      mDestroyList.push_back(mTimerList[i]);
    else
      unit->Update(pDeltaTime, pUnscaledDeltaTime);
  }
  if (mDestroyList.empty()) return;
  // The removal list is in list order, so one merged walk removes them all.
  size_t next = 0;
  std::erase_if(mTimerList, [&](const std::shared_ptr<TimerUnit>& pUnit) {
    if (next < mDestroyList.size() && mDestroyList[next] == pUnit) {
      ++next;
      return true;
    }
    return false;
  });
  mDestroyList.clear();
}
