/*
 * Plays a list of child tweens and callbacks as one timeline. The Add methods place elements and
 * grow mDuration until the sequence starts, is nested or is killed; Capture then sorts the
 * elements and collects the times where playback must stop. Render turns a fraction into a
 * timeline time, and DriveTo walks there from mCursor, forward in steps through DriveForward or
 * back in one pass through DriveBackward. Callbacks can kill or restart the sequence in the middle
 * of a walk, so forward steps compare mGeneration before they go on.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"

namespace mf::tween_detail {

SequenceCore::SequenceCore(TweenRunner& pRunner, Ref<Object> pOwner, bool pOwned)
    : TweenCore(pRunner, TweenProperty::Sequence, 0), mOwner(std::move(pOwner)), mOwned(pOwned) {
  // A sequence runs at the pace its children set; an ease of its own is a choice.
  mEase = Ease::Linear;
  // Uses mOwner because pOwner has already been moved from.
  if (mOwned) SetTarget(mOwner, nullptr);
}

SequenceCore::~SequenceCore() {
  // Handles elsewhere may still hold a child, and mParent is a plain pointer, so it must not
  // outlive this object.
  for (Element& e : mElements)
    if (e.tween && e.tween->mParent == this) e.tween->mParent = nullptr;
}

bool SequenceCore::TargetAlive() const { return !mOwned || mOwner.Get() != nullptr; }

// Walks up the mParent chain. A cycle would make this loop endless and leave the shared pointers
// holding each other alive.
bool SequenceCore::IsAncestorOrSelf(const TweenCore* pCore) const {
  for (const TweenCore* p = this; p != nullptr; p = p->mParent)
    if (p == pCore) return true;
  return false;
}

namespace {
// Negative, infinite and NaN times become 0, so the sort and mDuration only see finite values.
double Seconds(double pSeconds) { return std::isfinite(pSeconds) ? std::max(0.0, pSeconds) : 0.0; }
}  // namespace

// Checks everything before changing anything, so a refusal leaves both sides as they were. With
// tweens of 2 s and 1 s appended, starts are 0 and 2; joining one of 4 s also starts it at 2 and
// raises mDuration from 3 to 6.
bool SequenceCore::AddTween(Place pPlace, double pSeconds, const std::shared_ptr<TweenCore>& pTween,
                            const char*& pWhy) {
  if (mKilled) {
    pWhy = "the sequence has ended";
  } else if (mCaptured) {
    pWhy = "the sequence has started";
  } else if (mNested) {
    pWhy = "the sequence is inside another sequence";
  } else if (!pTween || pTween->mKilled) {
    pWhy = "the tween has ended";
  } else if (&pTween->Runner() != &Runner()) {
    pWhy = "the tween belongs to another engine";
  } else if (IsAncestorOrSelf(pTween.get())) {
    pWhy = "a sequence cannot contain itself";
  } else if (pTween->mNested) {
    pWhy = "the tween is already in a sequence";
  } else if (pTween->mCaptured) {
    pWhy = "the tween has already started";
  } else {
    pWhy = nullptr;
  }
  if (pWhy != nullptr) return false;
  if (pTween->mLoops < 0) {
    // An endless child would leave no end for the rest of the timeline.
    Log::Warning("Sequence: a tween that loops for ever plays one loop inside a sequence");
    // Must precede the Span call below, which sizes the timeline.
    pTween->mLoops = 1;
  }
  double start = 0;
  switch (pPlace) {
    case Place::Append: start = mDuration; break;
    case Place::Join: start = mLastStart; break;
    case Place::Insert: start = Seconds(pSeconds); break;
  }
  pTween->mNested = true;
  pTween->mParent = this;
  mElements.push_back(Element{start, pTween, {}, false});
  mLastStart = start;
  mDuration = std::max(mDuration, start + pTween->Span());
  return true;
}

bool SequenceCore::AddCallback(Place pPlace, double pSeconds, Callback pCallback,
                               const char*& pWhy) {
  pWhy = mKilled     ? "the sequence has ended"
         : mCaptured ? "the sequence has started"
         : mNested   ? "the sequence is inside another sequence"
                     : nullptr;
  if (pWhy != nullptr) return false;
  // Only Insert uses pSeconds; Join behaves like Append here. A callback also moves mLastStart, so
  // a tween joined next starts together with it.
  const double start = pPlace == Place::Insert ? Seconds(pSeconds) : mDuration;
  mElements.push_back(Element{start, nullptr, std::move(pCallback), false});
  mLastStart = start;
  mDuration = std::max(mDuration, start);
  return true;
}

bool SequenceCore::AddInterval(bool pPrepend, double pSeconds, const char*& pWhy) {
  pWhy = mKilled     ? "the sequence has ended"
         : mCaptured ? "the sequence has started"
         : mNested   ? "the sequence is inside another sequence"
                     : nullptr;
  if (pWhy != nullptr) return false;
  const double s = Seconds(pSeconds);
  if (pPrepend) {
    // Prepending shifts all that is already placed: starts 0 and 2 become 0.5 and 2.5 for a 0.5 s
    // interval.
    for (Element& e : mElements) e.start += s;
    mLastStart += s;
  } else {
    // A tween joined after an appended interval starts where the gap begins, not where it ends.
    mLastStart = mDuration;
  }
  mDuration += s;
  return true;
}

bool SequenceCore::Capture() {
  if (!Alive()) return false;
  // DriveForward stops at the first later start, so it relies on this order. The sort is stable to
  // keep ties in the order they were added.
  std::stable_sort(mElements.begin(), mElements.end(),
                   [](const Element& a, const Element& b) { return a.start < b.start; });
  mBoundaries.clear();
  mBoundaries.reserve(mElements.size() * 2);
  for (const Element& e : mElements) {
    mBoundaries.push_back(e.start);
    if (e.tween) mBoundaries.push_back(e.start + e.tween->Span());
  }
  std::sort(mBoundaries.begin(), mBoundaries.end());
  // Times within kTimeEpsilon of the last kept one merge into it, so rounding differences cause no
  // extra step.
  mBoundaries.erase(std::unique(mBoundaries.begin(), mBoundaries.end(),
                                [](double a, double b) { return b - a <= kTimeEpsilon; }),
                    mBoundaries.end());
  mCursor = 0;
  return true;
}

bool SequenceCore::Render(int /*pLoop*/, double pFraction, bool pFire) {
  if (!Alive()) return false;
  double time = 0;
  // With no length the time stays 0, and callbacks at 0 are still reached.
  if (mDuration > 0) {
    const double eased =
        mEase == Ease::Linear ? pFraction : Evaluate(mEase, static_cast<float>(pFraction));
    time = eased * mDuration;
  }
  DriveTo(time, pFire);
  return true;
}

bool SequenceCore::DriveTo(double pTime, bool pFire) {
  // Remembered before any callback can run; a different value later means the play state was taken
  // over.
  const uint32_t generation = mGeneration;
  if (pTime + kTimeEpsilon < mCursor) {
    mCursor = pTime;
    DriveBackward(pTime);
    return true;
  }
  // Forward: stop at every start, end and callback on the way, in time order. The time only
  // grows, so every child's time only grows too.
  auto it = std::upper_bound(mBoundaries.begin(), mBoundaries.end(), mCursor + kTimeEpsilon);
  // With boundaries 0, 0.3 and 0.5, going from 0.25 to 0.6 drives the children to 0.3, 0.5 and
  // finally 0.6. After a false return neither the iterator nor mCursor may be touched, as both
  // belong to the interrupted walk.
  for (; it != mBoundaries.end() && *it + kTimeEpsilon < pTime; ++it) {
    mCursor = *it;
    if (!DriveForward(mCursor, pFire, generation)) return false;
  }
  // pTime may lie behind mCursor by up to kTimeEpsilon; the cursor holds still then.
  mCursor = std::max(mCursor, pTime);
  return DriveForward(mCursor, pFire, generation);
}

bool SequenceCore::DriveForward(double pTime, bool pFire, uint32_t pGeneration) {
  for (Element& e : mElements) {
    if (e.start > pTime + kTimeEpsilon) break;  // sorted by start: nothing later is reached
    if (e.tween) {
      TweenCore& child = *e.tween;
      if (child.mKilled) continue;
      child.SeekTimeline(std::max(0.0, pTime - e.start), pFire);
    } else if (!e.fired) {
      // Set before the call, so that a reset made by the callback is not overwritten. A silent
      // pass marks it too, and the callback does not run late.
      e.fired = true;
      if (pFire && e.callback) e.callback();
    }
    if (pGeneration != mGeneration || mKilled) return false;
  }
  return true;
}

void SequenceCore::DriveBackward(double pTime) {
  // Last start first: where two children write the same property, the earlier one writes last and
  // its value stands.
  for (auto it = mElements.rbegin(); it != mElements.rend(); ++it) {
    Element& e = *it;
    if (e.tween) {
      TweenCore& child = *e.tween;
      // A child that never captured has changed nothing that needs undoing.
      if (child.mKilled || !child.mCaptured) continue;
      const double local = pTime - e.start;
      if (local <= kTimeEpsilon) {
        // Back to (or before) where it begins: it begins anew when played forward again.
        if (child.mTimeline > 0 || child.mComplete || child.mStartFired) child.Rewind();
        continue;
      }
      if (child.mTimeline <= local) continue;
      child.SeekTimeline(local, false);
    } else if (e.fired && e.start > pTime + kTimeEpsilon) {
      e.fired = false;  // passed again when played forward again
    }
  }
}

void SequenceCore::BeginLoop() {
  if (mLoopType != LoopType::Yoyo) {
    // Every loop starts from the start values, restored in reverse order.
    mCursor = 0;
    // Callbacks at exactly 0 stay marked as fired here, because only starts after the given time
    // are cleared; ResetPlayState below clears those too.
    DriveBackward(0);
  }
  ResetPlayState();
}

void SequenceCore::ResetPlayState() {
  for (Element& e : mElements) e.fired = false;
}

void SequenceCore::OnKilled(bool pRunCallbacks) {
  // The runner does not see nested children, so their end has to be passed on from here.
  for (Element& e : mElements)
    if (e.tween) e.tween->KillNow(pRunCallbacks);
}

}  // namespace mf::tween_detail
