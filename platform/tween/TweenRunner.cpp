#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenCore.h"

namespace mf {

using tween_detail::SequenceCore;
using tween_detail::TweenCore;

TweenRunner::~TweenRunner() {
  // Nothing is called on the way out: the scene these callbacks belong to is already gone.
  mPending.clear();
  mTweens.clear();
}

void TweenRunner::Install(Engine& pEngine) {
  TweenRunner* runner = pEngine.Install<TweenRunner>("tween");
  if (!runner) return;
  runner->mTime = &pEngine.GetTime();
  pEngine.AddSystem(FramePhase::Tweens, [runner] { runner->Update(*runner->mTime); });
}

void TweenRunner::Add(const std::shared_ptr<TweenCore>& pTween) {
  pTween->SetCreatedFrame(mTime != nullptr ? mTime->frameCount : 0);
  mPending.push_back(pTween);
}

void TweenRunner::Update(const TimeState& pTime) {
  if (!mPending.empty()) {
    mTweens.insert(mTweens.end(), std::make_move_iterator(mPending.begin()),
                   std::make_move_iterator(mPending.end()));
    mPending.clear();
  }
  // By index over the size at the start: callbacks only ever add to mPending, and nothing
  // leaves mTweens until the pass is over, so every pointer stays valid.
  const size_t count = mTweens.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore& tween = *mTweens[i];
    if (tween.IsKilled() || tween.IsNested()) continue;
    if (!tween.Alive()) {
      tween.Expire();
      continue;
    }
    if (!tween.IsPlaying()) continue;
    // Made in this frame before this pass: it takes its start now and moves from the next.
    double delta = 0;
    if (tween.CreatedFrame() != pTime.frameCount)
      delta = tween.Unscaled() ? pTime.unscaledDeltaTime : pTime.frameDeltaTime;
    tween.Update(delta);
  }
  std::erase_if(mTweens, [](const std::shared_ptr<TweenCore>& pTween) {
    return pTween->IsKilled() || pTween->IsNested();
  });
}

namespace {

// Depth first over a tween and, for a sequence, its children. pVisit returns false to skip the
// children (the tween was ended, and they with it).
template <class Fn>
void Visit(const std::shared_ptr<TweenCore>& pTween, Fn& pVisit) {
  if (!pVisit(pTween)) return;
  if (SequenceCore* sequence = pTween->AsSequence())
    sequence->ForEachChild(
        [&](const std::shared_ptr<TweenCore>& pChild) { Visit(pChild, pVisit); });
}

// Calls pVisit on every tween of the runner (top level, pending, and inside sequences). By index
// and on a held copy: a completing tween's callbacks may add tweens.
template <class Fn>
void VisitAll(const std::vector<std::shared_ptr<TweenCore>>& pList, Fn& pVisit) {
  for (size_t i = 0; i < pList.size(); ++i) {
    std::shared_ptr<TweenCore> held = pList[i];
    if (held->IsNested()) continue;  // visited through its sequence
    Visit(held, pVisit);
  }
}

}  // namespace

int TweenRunner::Kill(const Object* pTarget, std::optional<TweenProperty> pProperty,
                      bool pComplete) {
  if (pTarget == nullptr) return 0;
  int killed = 0;
  auto visit = [&](const std::shared_ptr<TweenCore>& pTween) {
    if (pTween->IsKilled()) return false;
    if (pTween->Matches(pTarget) && (!pProperty || pTween->Property() == *pProperty)) {
      pTween->Kill(pComplete);
      ++killed;
      return false;
    }
    return true;
  };
  VisitAll(mTweens, visit);
  VisitAll(mPending, visit);
  return killed;
}

int TweenRunner::KillAll(bool pComplete) {
  int killed = 0;
  auto visit = [&](const std::shared_ptr<TweenCore>& pTween) {
    if (!pTween->IsKilled()) {
      pTween->Kill(pComplete);
      ++killed;
    }
    return false;
  };
  VisitAll(mTweens, visit);
  VisitAll(mPending, visit);
  return killed;
}

bool TweenRunner::IsTweening(const Object* pTarget, bool pPlayingOnly) const {
  if (pTarget == nullptr) return false;
  bool found = false;
  auto visit = [&](const std::shared_ptr<TweenCore>& pTween) {
    if (found || pTween->IsKilled()) return false;
    if (pTween->Matches(pTarget) && (!pPlayingOnly || pTween->IsPlaying())) found = true;
    return !found;
  };
  VisitAll(mTweens, visit);
  VisitAll(mPending, visit);
  return found;
}

int TweenRunner::LiveCount() const {
  int count = 0;
  for (const auto* list : {&mTweens, &mPending})
    for (const auto& tween : *list)
      if (!tween->IsNested() && !tween->IsKilled() && tween->Alive()) ++count;
  return count;
}

int TweenRunner::PlayingCount() const {
  int count = 0;
  for (const auto* list : {&mTweens, &mPending})
    for (const auto& tween : *list)
      if (!tween->IsNested() && tween->IsPlaying()) ++count;
  return count;
}

}  // namespace mf
