#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/tween/SequenceCore.h"

namespace mf::tween_detail {

TweenCore::TweenCore(TweenRunner& pRunner, TweenProperty pProperty, double pDuration)
    : mDuration(std::max(0.0, pDuration)), mRunner(&pRunner), mProperty(pProperty) {}

void TweenCore::SetTarget(Ref<Object> pTarget, Ref<Object> pComponent) {
  mTarget = std::move(pTarget);
  mComponent = std::move(pComponent);
}

void TweenCore::SetOwner(Ref<Object> pOwner, Ref<Object> pOwnerObject) {
  mOwner = std::make_unique<Owner>(Owner{std::move(pOwner), std::move(pOwnerObject)});
}

bool TweenCore::Matches(const Object* pTarget) const {
  if (pTarget == nullptr) return false;
  if (mTarget.Get() == pTarget || mComponent.Get() == pTarget) return true;
  return mOwner && (mOwner->owner.Get() == pTarget || mOwner->object.Get() == pTarget);
}

bool TweenCore::SetDelay(double pSeconds) {
  if (mCaptured || mNested) return false;
  mDelay = std::isfinite(pSeconds) ? std::max(0.0, pSeconds) : 0.0;
  return true;
}

bool TweenCore::SetLoops(int pLoops, LoopType pType) {
  if (mCaptured || mNested) return false;
  mLoops = pLoops < 0 ? -1 : std::max(1, pLoops);
  mLoopType = pType;
  return true;
}

bool TweenCore::SetRelative(bool pRelative) {
  if (mCaptured || !SupportsRelative()) return false;
  mRelative = pRelative;
  return true;
}

bool TweenCore::MakeFrom(bool pRelative) {
  if (mCaptured || mKilled) return false;
  return ApplyFrom(pRelative);
}

double TweenCore::PlayTotal() const {
  if (mDuration <= 0) return 0;
  if (mLoops < 0) return std::numeric_limits<double>::infinity();
  return mDuration * mLoops;
}

double TweenCore::Elapsed() const { return std::max(0.0, mTimeline - mDelay); }

bool TweenCore::IsPlaying() const {
  if (mKilled || mComplete) return false;
  if (mNested) return mParent != nullptr && mParent->IsPlaying();
  return mPlaying;
}

void TweenCore::Play() {
  if (!mKilled) mPlaying = true;
}

void TweenCore::Update(double pDelta) {
  if (mKilled || !mPlaying || mComplete) return;
  SeekTimeline(mTimeline + pDelta, true);
}

bool TweenCore::EnsureCaptured() {
  if (mCaptured) return true;
  if (!Alive() || !Capture()) {
    Expire();
    return false;
  }
  mCaptured = true;
  return true;
}

void TweenCore::SeekTimeline(double pTime, bool pFire) {
  if (mKilled) return;
  double t = std::isnan(pTime) ? 0.0 : std::max(0.0, pTime);
  const double total = PlayTotal();
  if (std::isfinite(total)) t = std::min(t, mDelay + total);
  if (!std::isfinite(t)) return;
  const double play = t - mDelay;
  if (play < 0) {
    // Waiting for the delay, or seeking back into it: the target shows the start values.
    if (mCaptured && (mTimeline >= mDelay || mComplete)) Jump(0);
    if (mKilled) return;
    mTimeline = t;
    mStartFired = false;
    return;
  }
  const bool forward = t >= mTimeline;
  if (forward && mComplete) return;
  // Not moved and already under way: nothing to write (a paused game, time scale 0).
  if (forward && pFire && t == mTimeline && mStartFired) return;
  const uint32_t generation = mGeneration;
  if (!EnsureCaptured()) return;
  if (pFire && forward) {
    if (!mStartFired) {
      mStartFired = true;
      if (!Fire(&Callbacks::onStart, generation)) return;
    }
    Advance(play, generation);
  } else {
    Jump(play);
  }
}

bool TweenCore::RenderAt(int pLoop, double pFraction, bool pFire, uint32_t pGeneration) {
  const bool backward = mLoopType == LoopType::Yoyo && pLoop % 2 == 1;
  double fraction = std::clamp(pFraction, 0.0, 1.0);
  if (backward) fraction = 1.0 - fraction;
  // The backward half of a yoyo plays its sequence's callbacks no second time. A control called
  // on a tween whose owner is gone (Restart, Goto) must not write either.
  if (!OwnerAlive() || !Render(pLoop, fraction, pFire && !backward)) {
    if (pGeneration == mGeneration) Expire();
    return false;
  }
  return pGeneration == mGeneration && !mKilled;
}

void TweenCore::Advance(double pPlay, uint32_t pGeneration) {
  if (mDuration <= 0) {
    // No time to pass: every loop at once, ending where the last one ends.
    mLoop = mLoops > 0 ? mLoops - 1 : 0;
    mTimeline = mDelay;
    if (!RenderAt(mLoop, 1.0, true, pGeneration)) return;
    mComplete = true;
    if (!Fire(&Callbacks::onUpdate, pGeneration)) return;
    if (!Fire(&Callbacks::onStepComplete, pGeneration)) return;
    Finish(pGeneration);
    return;
  }
  // A step that would cross a great many loops (a tiny duration) skips all but the last few
  // in silence, keeping the parity a yoyo needs, instead of stalling the frame.
  constexpr double kMaxLoopsPerStep = 10000;
  if (pPlay - mLoop * mDuration > kMaxLoopsPerStep * mDuration) {
    int target = static_cast<int>(std::min(std::floor(pPlay / mDuration), 2.0e9)) - 2;
    if (mLoops > 0) target = std::min(target, mLoops - 1);
    if ((target - mLoop) % 2 != 0) --target;
    if (target > mLoop) mLoop = target;
  }
  while (true) {
    const double loopStart = mLoop * mDuration;
    const double loopEnd = loopStart + mDuration;
    if (pPlay + kTimeEpsilon < loopEnd) {
      mTimeline = mDelay + pPlay;
      if (!RenderAt(mLoop, (pPlay - loopStart) / mDuration, true, pGeneration)) return;
      Fire(&Callbacks::onUpdate, pGeneration);
      return;
    }
    mTimeline = mDelay + loopEnd;
    if (!RenderAt(mLoop, 1.0, true, pGeneration)) return;
    const bool last = mLoops > 0 && mLoop + 1 >= mLoops;
    if (last) {
      mComplete = true;
      if (!Fire(&Callbacks::onUpdate, pGeneration)) return;
      if (!Fire(&Callbacks::onStepComplete, pGeneration)) return;
      Finish(pGeneration);
      return;
    }
    if (!Fire(&Callbacks::onStepComplete, pGeneration)) return;
    ++mLoop;
    BeginLoop();
    if (pGeneration != mGeneration || mKilled) return;
  }
}

void TweenCore::Jump(double pPlay) {
  // A seek moves the tween under whatever routine of it ran a callback (a child whose update
  // restarts its sequence): that routine must not go on.
  ++mGeneration;
  int loop = 0;
  double fraction = 1.0;
  if (pPlay <= 0) {
    // The very start, also of a tween of no duration (which shows its end once played).
    fraction = 0.0;
  } else if (mDuration > 0) {
    loop = static_cast<int>(std::min(std::floor(pPlay / mDuration), 2.0e9));
    if (mLoops > 0 && loop >= mLoops) {
      loop = mLoops - 1;
    } else {
      fraction = (pPlay - loop * mDuration) / mDuration;
    }
  } else if (mLoops > 0) {
    loop = mLoops - 1;
  }
  mLoop = loop;
  mTimeline = mDelay + pPlay;
  mComplete = false;
  if (!RenderAt(loop, fraction, false, mGeneration)) return;
  // Back at the very start: it sets off again (OnStart, a sequence's callbacks) when played.
  if (pPlay <= 0) {
    mStartFired = false;
    ResetPlayState();
  }
}

void TweenCore::Rewind() {
  if (mKilled || !mCaptured) return;
  Jump(0);
  if (mKilled) return;
  mTimeline = 0;
}

void TweenCore::Finish(uint32_t pGeneration) {
  if (!Fire(&Callbacks::onComplete, pGeneration)) return;
  if (!mNested && mAutoKill) KillNow(true);
}

TweenCore::Callbacks& TweenCore::GetCallbacks() {
  if (!mCallbacks) mCallbacks = std::make_unique<Callbacks>();
  return *mCallbacks;
}

bool TweenCore::Fire(Callback Callbacks::*pWhich, uint32_t pGeneration) {
  if (mCallbacks && (*mCallbacks).*pWhich) {
    // Moved out while it runs: a callback that replaces itself must not destroy the function
    // that is running. Moving never allocates, and the callbacks stay as long as the tween.
    Callback& slot = (*mCallbacks).*pWhich;
    Callback running = std::move(slot);
    running();
    if (!slot) slot = std::move(running);
  }
  return pGeneration == mGeneration && !mKilled;
}

void TweenCore::Restart() {
  if (mKilled) return;
  ++mGeneration;
  if (mCaptured && mTimeline >= mDelay) Jump(0);
  if (mKilled) return;
  mTimeline = 0;
  mLoop = 0;
  mComplete = false;
  mStartFired = false;
  mPlaying = true;
  ResetPlayState();
}

void TweenCore::Complete() {
  if (mKilled || mComplete) return;
  CompleteNow();
}

void TweenCore::CompleteNow() {
  if (mKilled || mComplete) return;
  // An endless tween ends with the loop it is in.
  if (mLoops < 0) mLoops = mLoop + 1;
  ++mGeneration;
  SeekTimeline(Span(), true);
}

void TweenCore::Kill(bool pComplete) {
  if (mKilled) return;
  if (pComplete) {
    CompleteNow();
    if (mKilled) return;
  }
  KillNow(true);
}

void TweenCore::KillNow(bool pRunCallbacks) {
  if (mKilled) return;
  mKilled = true;
  mPlaying = false;
  ++mGeneration;
  OnKilled(pRunCallbacks);
  if (pRunCallbacks && mCallbacks && mCallbacks->onKill) {
    Callback onKill = std::move(mCallbacks->onKill);
    onKill();
  }
}

void TweenCore::Goto(double pSeconds, bool pAndPlay) {
  if (mKilled) return;
  ++mGeneration;
  double play = std::isfinite(pSeconds) ? std::max(0.0, pSeconds) : 0.0;
  const double total = PlayTotal();
  if (std::isfinite(total)) play = std::min(play, total);
  if (!EnsureCaptured()) return;
  Jump(play);
  if (pAndPlay && !mKilled) mPlaying = true;
}

}  // namespace mf::tween_detail
